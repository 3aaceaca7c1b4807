/*
 * Runs type-ahead search over the report data. Type appends a character, or starts a new text when
 * no search runs, resets the idle time to 0 and selects the match that FindMatch returns. Tick
 * adds kTickMs of idle time per call and ends the search once kIdleLimitMs is reached. An m_idleMs
 * of -1 marks that no search runs, so the next character starts a fresh text.
 */
#include "BXReportCtrlTypeAhead.h"

#include "IBXTools.h"

#include <algorithm>
#include <vector>

bool BXReportCtrlTypeAhead::Matches(const BXString& itemText, const BXString& typed)
{
    if (IBXTextTools* text = BXGetToolsService(&IBXToolsDLL::GetText))
        return text->MatchesTypedPrefix(itemText.GetString(), typed.GetString());
    // Without the tools service, the fallback is a case-insensitive prefix test; an item text
    // shorter than the typed text never matches.
    return itemText.GetLength() >= typed.GetLength() && itemText.Left(typed.GetLength()).CompareNoCase(typed) == 0;
}

BXReportCtrlItem* BXReportCtrlTypeAhead::FindMatch(BXReportCtrlData& data, const BXString& text)
{
    if (text.IsEmpty())
        return nullptr;
    std::vector<BXReportCtrlItem*> candidates;
    // expandWhileSearching searches every item in tree order, including those in collapsed
    // branches; otherwise only visible rows are searched.
    if (data.GetOptions().expandWhileSearching) {
        const BXReportCtrlItem* root = data.GetRoot();
        for (BXReportCtrlItem* item = root->GetFirstChild(); item != nullptr; item = item->GetNextInTree(root))
            candidates.push_back(item);
    } else {
        candidates = data.GetVisibleItems();
    }
    if (candidates.empty())
        return nullptr;
    BXReportCtrlItem* focused = data.GetFocusedItem();
    const auto at = std::find(candidates.begin(), candidates.end(), focused);
    const size_t start = at == candidates.end() ? 0 : size_t(at - candidates.begin());
    // With no focused item, or a focused item outside the candidates, the search starts at the
    // first candidate and prefers depth 0.
    const int32_t depth = at == candidates.end() ? 0 : focused->GetDepth();
    // A single letter moves on from the focused item, so typing it again finds the next one.
    const size_t first = at != candidates.end() && text.GetLength() == 1 ? start + 1 : start;
    BXReportCtrlItem* deeper = nullptr;
    BXReportCtrlItem* shallower = nullptr;
    // Visits each candidate once and wraps past the end. A match at the focused depth returns at
    // once. Otherwise the first deeper match wins, then the first shallower one.
    for (size_t step = 0; step < candidates.size(); ++step) {
        BXReportCtrlItem* item = candidates[(first + step) % candidates.size()];
        if (!Matches(item->GetText(), text))
            continue;
        const int32_t itemDepth = item->GetDepth();
        if (itemDepth == depth)
            return item;
        if (itemDepth > depth && deeper == nullptr)
            deeper = item;
        if (itemDepth < depth && shallower == nullptr)
            shallower = item;
    }
    return deeper != nullptr ? deeper : shallower;
}

BXReportCtrlItem* BXReportCtrlTypeAhead::Type(BXReportCtrlData& data, BXChar character)
{
    if (!IsRunning())
        m_text = BXString(character);
    else
        m_text.Append(character);
    m_idleMs = 0;
    BXReportCtrlItem* match = FindMatch(data, m_text);
    if (match != nullptr) {
        // Reveals the match first, so a match inside a collapsed branch is shown before it is
        // selected.
        data.RevealItem(match);
        data.Select(match, true, true);
    }
    return match;
}

bool BXReportCtrlTypeAhead::Tick()
{
    if (!IsRunning())
        return true;
    m_idleMs += kTickMs;
    // From a reset, 25 ticks of 50 ms reach the limit of 1250 and stop the search.
    if (m_idleMs < kIdleLimitMs)
        return false;
    Stop();
    return true;
}

void BXReportCtrlTypeAhead::Stop()
{
    m_idleMs = -1;
    m_text.Empty();
}
