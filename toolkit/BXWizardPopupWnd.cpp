/*
 * Runs a paged wizard popup: a list of page windows, one shown at a time between a header band and
 * a Back, Next and Cancel row. GoToPage is the single path for page changes. It asks the leaving
 * page, may drop that page from the list, then steps in the travel direction past pages that
 * decline to show, and finishes when it runs off either end. Each call into page hooks or finish
 * and cancel code is followed by a delete-probe check, since any of them may destroy the wizard.
 * When the wizard is a child of an OK/Cancel popup, finish and cancel go to that parent instead of
 * ending its own modal loop.
 */
#include "BXWizardPopupWnd.h"

#include "BXAccessibleTree.h"
#include "BXOkCancelPopupWnd.h"
#include "BXSkinAccess.h"
#include "BXWndDeleteProbe.h"

#include <algorithm>

// Swaps the list out first so that detaching or deleting pages, which may reach OnChildDestroyed,
// cannot change the vector being walked; only pages added as owned are deleted.
BXWizardPopupWnd::~BXWizardPopupWnd()
{
    std::vector<BXWizardPageInfo> pages;
    pages.swap(m_pages);
    for (const BXWizardPageInfo& info : pages) {
        RemoveChild(info.m_page);
        if (info.m_page->GetParent() == this)
            info.m_page->DetachFromParent();
        if (info.m_owned)
            delete info.m_page;
    }
}

void BXWizardPopupWnd::AddPage(BXWizardPageWnd* page, bool owned)
{
    // Null pages are ignored; a page added twice appears twice, and IndexOfPage returns the first
    // match.
    if (page != nullptr)
        m_pages.push_back(BXWizardPageInfo{page, owned});
}

BXWizardPageWnd* BXWizardPopupWnd::GetPage(int32_t index) const
{
    if (index == -1)
        index = m_currentIndex;
    return index >= 0 && index < GetPageCount() ? m_pages[size_t(index)].m_page : nullptr;
}

int32_t BXWizardPopupWnd::IndexOfPage(const BXWizardPageWnd* page) const
{
    for (size_t i = 0; i < m_pages.size(); ++i) {
        if (m_pages[i].m_page == page)
            return int32_t(i);
    }
    return -1;
}

void BXWizardPopupWnd::OnCreate()
{
    BXPopupWnd::OnCreate();
    // Reset on every creation so a wizard shown again does not read as already ended inside its
    // parent.
    m_endedInParent = false;
    // A second creation (the popup ended and is shown again) keeps its parts.
    if (m_buttonRow.Get() == nullptr) {
        m_header = CreateChild<BXDialogHeaderCtrl>(BXString(), BXString());
        m_buttonRow = CreateChild<BXPopupBottomButtonsWnd>();
        m_buttonRow->SetOwner(this);
        // Back and Next start with empty text; UpdateButtons sets them from the current page,
        // while Cancel's text is fixed here.
        m_backButton = m_buttonRow->AddButton(BXString());
        m_nextButton = m_buttonRow->AddButton(BXString());
        m_cancelButton = m_buttonRow->AddButton(BXString());
        m_cancelButton->SetText(BXString(u"Cancel"));
        m_backButton->OnEvent<&BXWizardPopupWnd::OnBackClicked>(kClickEvent, this);
        m_nextButton->OnEvent<&BXWizardPopupWnd::OnNextClicked>(kClickEvent, this);
        m_cancelButton->OnEvent<&BXWizardPopupWnd::OnCancelClicked>(kClickEvent, this);
        m_separator = CreateStatic(BXString());
        m_separator->SetStyle(BXStatic::kStyleSeparator);
    }
    // Next takes the first focus; KeepFocusReachable keeps it there as long as it stays available.
    HostSetFocus(m_nextButton.Get());
    const SIZE page = GetDefaultPageSize();
    SetMinTrackSize(GetMinimumSize(page.cx, page.cy));
    // m_currentIndex is -1 here, so index 0 differs, no page is left, and the first page willing
    // to show becomes current.
    GoToPage(0, false);
}

SIZE BXWizardPopupWnd::GetMinimumSize(int32_t pageWidth, int32_t pageHeight)
{
    // At 100% with the default 500 by 300 page and a standard control height of 25, this gives 516
    // by 300 + 60 + 25 + 2 + 24 = 411.
    const int32_t width = BXScale(pageWidth) + 2 * BXScale(kMargin);
    const int32_t height = BXScale(pageHeight) + BXScale(kHeaderHeight) + BXGetStandardControlHeight() +
                           BXScale(kSeparatorHeight) + 3 * BXScale(kGap);
    return SIZE{width, height};
}

SIZE BXWizardPopupWnd::GetInitialClientSize() const
{
    // const_cast because GetDefaultPageSize and GetMinimumSize are non-const virtuals.
    auto* self = const_cast<BXWizardPopupWnd*>(this);
    const SIZE page = self->GetDefaultPageSize();
    return self->GetMinimumSize(page.cx, page.cy);
}

namespace {

// Clears the navigation flag on the way out unless the wizard went meanwhile.
class CNavigationScope {
public:
    // Sets the flag on entry; on exit it leaves the flag alone if the wizard was deleted, because
    // the flag is a member of the deleted object.
    CNavigationScope(bool& flag, const BXWndDeleteProbe& probe) : m_flag(flag), m_probe(probe) { m_flag = true; }
    ~CNavigationScope()
    {
        if (!m_probe.IsDeleted())
            m_flag = false;
    }
    CNavigationScope(const CNavigationScope&) = delete;
    CNavigationScope& operator=(const CNavigationScope&) = delete;

private:
    bool& m_flag;
    const BXWndDeleteProbe& m_probe;
};

} // namespace

bool BXWizardPopupWnd::GoToPage(int32_t target, bool relayout)
{
    // A nested request, a negative target or the current index does nothing; a target past the end
    // is accepted and finishes the wizard.
    if (m_navigating || target < 0 || target == m_currentIndex)
        return false;
    BXWndDeleteProbe probe(*this);
    const CNavigationScope scope(m_navigating, probe);
    const int32_t before = m_currentIndex;
    // The leaving page may veto through OnNext or OnBack, chosen only by the direction of travel.
    if (BXWizardPageWnd* page = GetPage(m_currentIndex)) {
        const bool forward = target > m_currentIndex;
        const bool leave = forward ? page->OnNext() : page->OnBack();
        if (probe.IsDeleted() || !leave)
            return false;
        // The page is hidden and taken out of the child list before OnPageLeft, so it is out of
        // view even if the wizard then stops.
        RemoveChild(page);
        page->Show(false);
        page->OnPageLeft();
        if (probe.IsDeleted())
            return false;
        const bool remove = page->RemoveAfterLeaving();
        if (probe.IsDeleted())
            return false;
        if (remove) {
            // Copied before the erase, which invalidates the element.
            const BXWizardPageInfo info = m_pages[size_t(m_currentIndex)];
            m_pages.erase(m_pages.begin() + m_currentIndex);
            // Out of the list, out of the wizard: the page must not point back to it.
            info.m_page->DetachFromParent();
            if (info.m_owned)
                delete info.m_page;
            // Indices shift after the erase. Forward from 2 in a,b,c,d: c goes, current becomes 1
            // and target 2, which is now d. Backward from 2: current stays 2 and target 1 is still
            // b.
            if (forward) {
                m_currentIndex -= 1;
                target = before;
            } else {
                target = before - 1;
            }
        }
    }

    // Taken from the adjusted indices, before the loop overwrites m_currentIndex.
    const int32_t direction = target > m_currentIndex ? 1 : -1;
    bool result = false;
    for (;;) {
        // The candidate is made current while its hooks run, so GetPage(-1) from inside them
        // returns it.
        m_currentIndex = target;
        // Running off either end finishes: with page 0 hidden, Back from page 1 reaches -1 and
        // finishes too.
        if (target < 0 || target >= GetPageCount()) {
            OnFinish();
            if (probe.IsDeleted())
                return true;
            // OnFinish may leave the wizard running, for instance when an override does not end
            // it; the old page is shown again and false is returned.
            if (!HasEnded()) {
                // Still running: back to the page that was current, in view again.
                m_currentIndex = before;
                if (BXWizardPageWnd* page = GetPage(m_currentIndex)) {
                    AddChild(page, false);
                    page->Show(true);
                }
                result = false;
            } else {
                result = true;
            }
            break;
        }
        BXWizardPageWnd* page = m_pages[size_t(target)].m_page;
        // Pages are created on their first visit, hidden first; later visits reuse the window.
        if (!page->IsCreated()) {
            page->Show(false);
            page->Create(this);
            if (probe.IsDeleted())
                return false;
        }
        const bool show = page->ShouldShowPage();
        if (probe.IsDeleted())
            return false;
        // Restarted for each page considered, before its show check; the click debounce measures
        // from here.
        m_pageTimer.Restart();
        if (show) {
            AddChild(page, false);
            page->Show(true);
            result = true;
            break;
        }
        // A declining page is passed over; it stays created but hidden.
        target += direction;
    }

    // Skipped once the window is gone, as after a finish that destroyed it.
    if (m_hwnd != nullptr) {
        UpdateButtons();
        if (probe.IsDeleted())
            return result;
        // m_hwnd is checked again because UpdateButtons runs page hooks.
        if (relayout && m_hwnd != nullptr)
            Layout(GetRect());
        KeepFocusReachable();
    }
    return result;
}

void BXWizardPopupWnd::KeepFocusReachable()
{
    // Focus left on a control of the page that went would take keys nowhere.
    BXWnd* focus = HostGetFocus();
    // Focus is kept when it lies inside the wizard and is still reachable, such as on a row
    // button.
    if (focus != nullptr && IsAncestorOf(focus) && BXAccessibleTree::IsAvailable(this, focus))
        return;
    std::vector<BXWnd*> stops;
    if (BXWizardPageWnd* page = GetPage(-1))
        page->CollectTabStops(stops);
    if (!stops.empty())
        HostSetFocus(stops.front());
    else if (BXButton* next = m_nextButton.Get(); next != nullptr && BXAccessibleTree::IsAvailable(this, next))
        HostSetFocus(next);
}

bool BXWizardPopupWnd::GoBack()
{
    if (m_navigating)
        return false;
    BXWizardPageWnd* page = GetPage(-1);
    // The page's IsBackEnabled gates clicks and the private message alike; a disabled Back never
    // reaches GoToPage.
    if (page == nullptr || !page->IsBackEnabled())
        return false;
    return GoToPage(m_currentIndex - 1, true);
}

bool BXWizardPopupWnd::GoNext()
{
    if (m_navigating)
        return false;
    BXWizardPageWnd* page = GetPage(-1);
    // Next on the last page reaches GoToPage with an index past the end, which finishes.
    if (page == nullptr || !page->IsNextEnabled())
        return false;
    return GoToPage(m_currentIndex + 1, true);
}

void BXWizardPopupWnd::UpdateButtons()
{
    BXWizardPageWnd* page = GetPage(-1);
    if (page == nullptr || m_buttonRow.Get() == nullptr)
        return;
    BXWndDeleteProbe probe(*this);
    // Every page value is read first and the probe checked once, so no control is touched after a
    // hook destroyed the wizard.
    const BXString backText = page->GetBackText();
    const bool backEnabled = page->IsBackEnabled();
    const BXString nextText = page->GetNextText();
    const bool nextEnabled = page->IsNextEnabled();
    const bool cancelEnabled = page->IsCancelEnabled();
    const BXString caption = page->GetCaption();
    const BXString heading = page->GetHeading();
    const BXString description = page->GetDescription();
    if (probe.IsDeleted())
        return;

    if (BXButton* back = m_backButton.Get()) {
        back->SetText(backText);
        back->Enable(backEnabled);
        // Back is hidden while the list holds fewer than two pages, whatever the page reports for
        // enabling it.
        m_buttonRow->SetButtonVisible(back, GetPageCount() >= 2);
    }
    if (BXButton* next = m_nextButton.Get()) {
        next->SetText(nextText);
        next->Enable(nextEnabled);
    }
    if (BXButton* cancel = m_cancelButton.Get())
        cancel->Enable(cancelEnabled);
    m_caption = caption;
    SetText(m_caption);
    m_heading = heading;
    m_description = description;
    // Rich markup for the header: bold heading, then the description on an indented second line
    // when present, e.g. "<b>Heading a</b>\r\n\tfirst".
    BXString header = BXString(u"<b>") + m_heading + u"</b>";
    if (!m_description.IsEmpty())
        header += BXString(u"\r\n\t") + m_description;
    if (BXDialogHeaderCtrl* headerCtrl = m_header.Get())
        headerCtrl->SetText(header);
    Layout(GetRect());
    Invalidate();
}

void BXWizardPopupWnd::Layout(const RECT& client)
{
    RECT r = client;
    const int32_t margin = BXScale(kMargin);
    ::InflateRect(&r, -margin, -margin);
    // Bands inside the margin: header from the top; button row from the bottom, then a gap and the
    // separator above it; the page takes what lies between, never a negative height.
    const RECT header{r.left, r.top, r.right, r.top + BXScale(kHeaderHeight)};
    const RECT row{r.left, r.bottom - BXGetStandardControlHeight(), r.right, r.bottom};
    const LONG separatorBottom = row.top - BXScale(kGap);
    const RECT separator{r.left, separatorBottom - BXScale(kSeparatorHeight), r.right, separatorBottom};
    const RECT pageRect{r.left, header.bottom, r.right, std::max(header.bottom, separator.top)};
    if (BXDialogHeaderCtrl* headerCtrl = m_header.Get())
        headerCtrl->SetWindowPos(header, 0);
    if (BXPopupBottomButtonsWnd* buttonRow = m_buttonRow.Get()) {
        // The row lays its buttons out again when their texts changed.
        buttonRow->SetWindowPos(row, 0);
        buttonRow->Layout(row);
    }
    if (BXStatic* line = m_separator.Get())
        line->SetWindowPos(separator, 0);
    BXWizardPageWnd* current = GetPage(-1);
    for (const BXWizardPageInfo& info : m_pages) {
        // Only the current page is shown; other created pages are hidden in place, and pages not
        // yet created are left alone.
        if (info.m_page == current)
            info.m_page->SetWindowPos(pageRect, SWP_SHOWWINDOW);
        else if (info.m_page->IsCreated())
            info.m_page->SetWindowPos(info.m_page->GetRect(), SWP_HIDEWINDOW);
    }
}

void BXWizardPopupWnd::OnBackClicked()
{
    // A click within kButtonDebounceMs of the last page change is dropped: 299 ms after it is
    // ignored, 300 ms is accepted.
    if (m_pageTimer.GetElapsedMs() < kButtonDebounceMs)
        return;
    GoBack();
}

void BXWizardPopupWnd::OnNextClicked()
{
    if (m_pageTimer.GetElapsedMs() < kButtonDebounceMs)
        return;
    GoNext();
}

void BXWizardPopupWnd::OnCancelClicked()
{
    // Goes straight to OnCancel; the Cancel button does not consult OnQueryCancel.
    OnCancel();
}

bool BXWizardPopupWnd::OnCommand(uint32_t command)
{
    if (command != IDCANCEL)
        return BXPopupWnd::OnCommand(command);
    BXWndDeleteProbe probe(*this);
    BXWizardPageWnd* page = GetPage(-1);
    // With no current page, cancelling counts as enabled.
    const bool cancelEnabled = page == nullptr || page->IsCancelEnabled();
    if (probe.IsDeleted())
        return true;
    const bool cancel = OnQueryCancel(cancelEnabled);
    if (!probe.IsDeleted() && cancel)
        OnCancel();
    // The cancel command is reported handled whether or not the wizard ended.
    return true;
}

namespace {

BXOkCancelPopupWnd* EmbeddingPopup(HWND window)
{
    // Only a child window counts as embedded; a top-level wizard ends its own modal loop.
    if (window == nullptr || (::GetWindowLongW(window, GWL_STYLE) & WS_CHILD) == 0)
        return nullptr;
    return dynamic_cast<BXOkCancelPopupWnd*>(BXBasicWnd::FromHandle(::GetParent(window)));
}

} // namespace

void BXWizardPopupWnd::OnFinish()
{
    BXOkCancelPopupWnd* parent = EmbeddingPopup(m_hwnd);
    if (parent == nullptr) {
        EndModal(kResultFinish);
        return;
    }
    BXWndDeleteProbe probe(*this);
    // watch becomes null if the parent's OnOK destroys it.
    BXTypedWndPtr<BXOkCancelPopupWnd> watch(parent);
    parent->OnOK();
    if (!probe.IsDeleted())
        m_endedInParent = watch.Get() == nullptr || watch->GetEndResult() != -1;
}

bool BXWizardPopupWnd::HasEnded() const
{
    return GetEndResult() != -1 || m_endedInParent;
}

void BXWizardPopupWnd::OnCancel()
{
    BXWndDeleteProbe probe(*this);
    if (BXWizardPageWnd* page = GetPage(-1)) {
        // The page hears the cancel, then that it was left, each followed by a deletion check.
        page->OnWizardCancel();
        if (probe.IsDeleted())
            return;
        page->OnPageLeft();
        if (probe.IsDeleted())
            return;
    }
    if (BXOkCancelPopupWnd* parent = EmbeddingPopup(m_hwnd))
        parent->OnCancel();
    else
        EndModal(kResultCancel);
}

bool BXWizardPopupWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    switch (message) {
    case BXWM_WIZARDBACK:
        GoBack();
        return true;
    case BXWM_WIZARDNEXT:
        GoNext();
        return true;
    default:
        return BXPopupWnd::OnMessage(message, wParam, lParam, result);
    }
}

// Keeps m_currentIndex on the same page: removing an earlier page shifts it down, and removing the
// current page leaves none current.
void BXWizardPopupWnd::OnChildDestroyed(BXWnd* child)
{
    for (size_t i = 0; i < m_pages.size(); ++i) {
        if (m_pages[i].m_page != child)
            continue;
        m_pages.erase(m_pages.begin() + ptrdiff_t(i));
        if (int32_t(i) < m_currentIndex)
            --m_currentIndex;
        else if (int32_t(i) == m_currentIndex)
            m_currentIndex = -1;
        break;
    }
    BXPopupWnd::OnChildDestroyed(child);
}
