/*
 * Keeps an ordered list of callback records and one watch per distinct target window. Add fills in
 * the source and kind, then Watch puts a delete watch on the target; when that target dies, its
 * watch erases every record naming it. Fire walks a copy of the list but runs a record only while
 * an equal one is still in the live list, and it stops once a handler has deleted this object.
 * Query answers from the first matching query handler only.
 */
#include "BXCallbackWnd.h"

#include "BXWndDeleteProbe.h"

#include <algorithm>

BXCallbackWnd::~BXCallbackWnd()
{
    // The watches stop before the callbacks go, so no notice finds them half gone.
    m_targetWatches.clear();
}

void BXCallbackWnd::CTargetWatch::OnWindowDeleted(BXWnd* window)
{
    // The base clears its pointer first, and that is what lets UnregisterCallbacks pick out this
    // watch by its null Get.
    BXWndPtr::OnWindowDeleted(window);
    // Last statement: this watch is deleted in there.
    m_source.UnregisterCallbacks(window);
}

void BXCallbackWnd::Add(BXCallbackInformation info)
{
    if (info.m_source == nullptr)
        info.m_source = this;
    // A negative event marks a by-source record; Matches then ignores the event number, so
    // registering -1 receives every event this object fires.
    info.m_kind = info.m_event < 0 ? BXCallbackInformation::kBySource : BXCallbackInformation::kByEvent;
    m_callbacks.push_back(info);
    Watch(info.m_target);
}

void BXCallbackWnd::Watch(BXWndEvents* target)
{
    auto* window = dynamic_cast<BXWnd*>(target);
    // Targets that are not windows, or whose IsForeignWrapper is true, get no watch, so their
    // records stay until UnregisterCallbacks is called.
    if (window == nullptr || window->IsForeignWrapper())
        return;
    // Only one watch per target window, however many records name it.
    for (const std::unique_ptr<CTargetWatch>& watch : m_targetWatches) {
        if (watch->Get() == window)
            return;
    }
    m_targetWatches.push_back(std::make_unique<CTargetWatch>(*this, window));
}

void BXCallbackWnd::RegisterCallback(BXWnd* source, BXWndEvents* target, int32_t event, BXCallbackSimple handler)
{
    Add(BXCallbackInformation{0, source, event, target, handler, nullptr, nullptr});
}

void BXCallbackWnd::RegisterCallback(BXWnd* source, BXWndEvents* target, int32_t event, BXCallbackWithEvent handler)
{
    Add(BXCallbackInformation{0, source, event, target, nullptr, handler, nullptr});
}

void BXCallbackWnd::RegisterCallback(BXWnd* source, BXWndEvents* target, int32_t event, BXCallbackQuery handler)
{
    Add(BXCallbackInformation{0, source, event, target, nullptr, nullptr, handler});
}

void BXCallbackWnd::UnregisterCallbacks(BXWndEvents* target)
{
    m_callbacks.erase(std::remove_if(m_callbacks.begin(), m_callbacks.end(),
                                     [target](const BXCallbackInformation& info) { return info.m_target == target; }),
                      m_callbacks.end());
    // A watch whose window went has already let go of it and reads null.
    m_targetWatches.erase(std::remove_if(m_targetWatches.begin(), m_targetWatches.end(),
                                         [target](const std::unique_ptr<CTargetWatch>& watch) {
                                             BXWndEvents* watched = watch->Get();
                                             return watched == nullptr || watched == target;
                                         }),
                          m_targetWatches.end());
}

bool BXCallbackWnd::IsRegistered(const BXCallbackInformation& info) const
{
    return std::any_of(m_callbacks.begin(), m_callbacks.end(), [&info](const BXCallbackInformation& other) {
        // Records compare by every field except the kind, so a snapshot record still runs only
        // while an equal record remains registered. A target deleted by an earlier handler has
        // already lost its records and is skipped.
        return other.m_target == info.m_target && other.m_source == info.m_source && other.m_event == info.m_event &&
               other.m_simple == info.m_simple && other.m_withEvent == info.m_withEvent &&
               other.m_query == info.m_query;
    });
}

bool BXCallbackWnd::Matches(const BXCallbackInformation& info, int32_t event) const
{
    // Both kinds require the record's source to be this object; a null source was turned into this
    // object when the record was added.
    if (info.m_kind == BXCallbackInformation::kBySource)
        return info.m_source == this;
    return info.m_event == event && info.m_source == this;
}

bool BXCallbackWnd::Fire(int32_t event, intptr_t arg1, intptr_t arg2)
{
    BXWndDeleteProbe probe(*this);
    // Handlers may register or unregister: walk a snapshot.
    const std::vector<BXCallbackInformation> callbacks(m_callbacks);
    const BXWndEvent record{this, event, arg1, arg2};
    for (const BXCallbackInformation& info : callbacks) {
        if (!Matches(info, event) || !IsRegistered(info))
            continue;
        if (info.m_simple != nullptr)
            info.m_simple(info.m_target);
        else if (info.m_withEvent != nullptr)
            info.m_withEvent(info.m_target, record);
        else if (info.m_query != nullptr)
            info.m_query(info.m_target, arg1, arg2);
        // Checked after every handler: once this object is deleted no member may be touched, so
        // the loop returns false at once.
        if (probe.IsDeleted())
            return false;
    }
    return true;
}

bool BXCallbackWnd::Query(int32_t event, intptr_t arg1, intptr_t arg2, intptr_t* result)
{
    const std::vector<BXCallbackInformation> callbacks(m_callbacks);
    for (const BXCallbackInformation& info : callbacks) {
        // Only query handlers count. The first match in registration order answers and later ones
        // never run; result may be null when only the yes/no answer is wanted.
        if (info.m_query != nullptr && Matches(info, event)) {
            const intptr_t answer = info.m_query(info.m_target, arg1, arg2);
            if (result != nullptr)
                *result = answer;
            return true;
        }
    }
    return false;
}
