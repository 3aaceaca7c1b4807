/*
 * Keeps a group of radios created under one parent, each with an optional description static, and
 * routes all checking through a shared group state. AddRadio creates and links a radio and gives
 * the state one more slot, so a radio's position in the entry list is what the state works on,
 * while GetIndex is the caller's choice value. Check asks the state which positions changed,
 * copies the new flags into those radios, repaints them and raises state-change events, then fires
 * the click event when the state asks for it.
 */
#include "BXRadioArray.h"

#include "BXCompositeWnd.h"
#include "BXRadio.h"
#include "BXStatic.h"
#include "BXWndDeleteProbe.h"

BXRadioArray::~BXRadioArray()
{
    // Radios that outlive the group are unlinked so they no longer reach it; entries whose radio
    // is already gone yield null and are skipped.
    for (Entry& entry : m_entries) {
        if (BXRadio* radio = entry.m_radio.Get())
            radio->m_group = nullptr;
    }
}

BXRadio* BXRadioArray::AddRadio(const BXString& text, int32_t index, const BXString& description)
{
    // Without a parent there is nowhere to create the radio, so nothing is added and null is
    // returned.
    if (m_parent == nullptr)
        return nullptr;
    BXTypedWndPtr<BXRadio> radio = m_parent->CreateChild<BXRadio>(text);
    radio->m_group = this;
    radio->m_index = index;
    Entry entry;
    entry.m_radio = radio.Get();
    if (!description.IsEmpty())
        entry.m_description = m_parent->CreateStatic(description).Get();
    m_entries.push_back(entry);
    // One state slot per entry keeps the state's positions in step with m_entries.
    m_state.Add();
    return radio.Get();
}

int32_t BXRadioArray::PositionOf(const BXRadio* radio) const
{
    // Linear search by pointer; for example the third radio added gives 2, and a radio not in the
    // group gives -1.
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].m_radio.Get() == radio)
            return int32_t(i);
    }
    return -1;
}

BXRadio* BXRadioArray::GetRadio(int32_t position) const
{
    return position >= 0 && position < GetCount() ? m_entries[size_t(position)].m_radio.Get() : nullptr;
}

BXStatic* BXRadioArray::GetDescription(int32_t position) const
{
    return position >= 0 && position < GetCount() ? m_entries[size_t(position)].m_description.Get() : nullptr;
}

void BXRadioArray::Select(int32_t index)
{
    // Matches the caller's choice index, not the position; the first match is checked through
    // SetChecked, and no match leaves the group as it is.
    for (const Entry& entry : m_entries) {
        if (BXRadio* radio = entry.m_radio.Get(); radio != nullptr && radio->GetIndex() == index) {
            radio->SetChecked(true);
            return;
        }
    }
}

int32_t BXRadioArray::GetSelectedIndex() const
{
    const BXRadio* radio = GetRadio(m_state.GetSelected());
    return radio != nullptr ? radio->GetIndex() : -1;
}

bool BXRadioArray::Check(BXRadio* radio, bool checked)
{
    // The state reports every position whose flag changed, including radios it unchecked as a side
    // effect, and whether a click is due.
    const BXRadioGroupState::Change change = m_state.SetChecked(PositionOf(radio), checked);
    for (int32_t position : change.changed) {
        if (BXRadio* changed = GetRadio(position)) {
            // The flag is copied from the state rather than from checked, so radios that were
            // unchecked by this call get false too.
            changed->m_checked = m_state.IsChecked(position);
            changed->Invalidate();
            changed->NotifyAccessibleEvent(EVENT_OBJECT_STATECHANGE);
        }
    }
    // Returns the Fire result when a click is due, true otherwise.
    return !change.fireClick || radio->Fire(BXCallbackWnd::kClickEvent);
}

void BXRadioArray::OnRadioDestroyed(BXRadio* radio)
{
    // The entry stays (positions do not move); a checked radio that goes leaves the group unchecked.
    const int32_t position = PositionOf(radio);
    if (position >= 0)
        m_state.SetChecked(position, false);
}
