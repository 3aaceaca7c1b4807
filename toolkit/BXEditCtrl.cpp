/*
 * Single- or multi-line text box drawn into its host without a window of its own: BXEditCtrlData
 * keeps the text, caret, selection and undo, and this code adds layout, scrolling, painting,
 * input, clipboard and accessibility on top of it. Every edit or caret move reaches
 * OnEditDataChanged, which re-breaks the lines through UpdateLayout only when the text differs
 * from the copy last laid out, and otherwise just scrolls the caret into view. UpdateLayout wraps
 * the lines, chooses which scrollbars show, places the text rectangle, both scrollbars and their
 * corner stump, then clamps the scroll offsets. Mouse and key handlers turn points into text
 * positions with PositionFromPoint and edit through the model, while the caret blinks on a control
 * timer only while the control has the focus.
 */
#include "BXEditCtrl.h"

#include "BXAccessibleInfo.h"
#include "BXScrollbarStumpWnd.h"
#include "BXSkinAccess.h"
#include "BXTranslate.h"
#include "BXWndDeleteProbe.h"

#include <algorithm>
#include <oleacc.h>

namespace {
// Every use goes through BXScale, so the frame keeps its proportion at any DPI.
constexpr int32_t kInset = 3; // frame and padding around the text, device-independent pixels
// Measuring and drawing share this format, so measured prefix widths match the drawn glyphs; each
// wrapped line is drawn on its own, hence single line.
constexpr uint32_t kTextFormat = DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX | DT_EXPANDTABS;
// One WHEEL_DELTA of wheel movement scrolls this many line heights.
constexpr int32_t kWheelLines = 3;

int32_t MeasureUnits(const BXChar* text, int32_t length)
{
    // An empty or negative prefix is 0 wide without asking the skin.
    if (length <= 0)
        return 0;
    return BXMeasureSkinText(BXString(text, length), -1, kTextFormat, IBXSkin::kFontNormal).cx;
}

// A double click selects a run of these: path separators and punctuation end a word too.
bool IsWordUnit(BXChar c)
{
    return std::u16string_view(u" \t\r\n\\/:.,;()[]\"'").find(c) == std::u16string_view::npos;
}

bool KeyDown(int key)
{
    // GetKeyState is negative while the key is down, as of the message being handled.
    return ::GetKeyState(key) < 0;
}
} // namespace

BXEditCtrl::BXEditCtrl()
{
    // Puts the scrollbar show modes in the state SetMultiLine(false) would give.
    m_modes.Reset(false);
}

void BXEditCtrl::OnCreate()
{
    BXControlWnd::OnCreate();
    // Scrollbars already made mean the children exist; returning keeps a repeated OnCreate from
    // adding a second set.
    if (m_vertical.Get() != nullptr)
        return;
    m_vertical = CreateChild<BXScrollbar>(true).Get();
    m_horizontal = CreateChild<BXScrollbar>(false).Get();
    m_stump = CreateChild<BXScrollbarStumpWnd>().Get();
    // Thumb moves come back through OnScrollbarPosChanged.
    m_vertical->SetOwnerCallback(this);
    m_horizontal->SetOwnerCallback(this);
    // Hidden until UpdateLayout decides what the content needs.
    m_vertical->Show(false);
    m_horizontal->Show(false);
    m_stump->Show(false);
    UpdateLayout();
}

void BXEditCtrl::SetText(const BXString& text)
{
    // The model tells OnEditDataChanged, which lays the new text out.
    BXEditCtrlData::SetText(text);
}

void BXEditCtrl::SetMultiLine(bool multiLine)
{
    BXEditCtrlData::SetMultiLine(multiLine);
    // Show modes depend on the line mode, so they are reset before the text is rewrapped.
    m_modes.Reset(multiLine);
    UpdateLayout();
}

int32_t BXEditCtrl::LineHeight() const
{
    // Never below 1, so the divisions by line height in PositionFromPoint, OnPaint and paging
    // cannot divide by zero.
    return std::max<int32_t>(BXGetLineHeight(IBXSkin::kFontNormal), 1);
}

int32_t BXEditCtrl::MeasurePrefix(int32_t lineStart, int32_t length) const
{
    // The prefix is read from the whole text; lineStart plus length must stay inside it.
    return MeasureUnits(BXEditCtrlData::GetText().GetString() + lineStart, length);
}

void BXEditCtrl::Layout(const RECT& rect)
{
    (void)rect;
    // Works from m_rect, not from the argument.
    UpdateLayout();
}

void BXEditCtrl::UpdateLayout()
{
    // Child placement, caret scrolling and model callbacks can lead back here or into
    // OnEditDataChanged; the flag makes those nested calls do nothing until this pass ends.
    if (m_inLayout)
        return;
    m_inLayout = true;
    const int32_t inset = BXScale(kInset);
    const int32_t width = m_rect.right - m_rect.left;
    const int32_t height = m_rect.bottom - m_rect.top;
    const int32_t bar = BXScrollbar::GetThickness(true);
    const int32_t innerWidth = std::max(width - 2 * inset, 0);
    // Before the control is placed there is no width to wrap at: only the line breaks count then.
    auto layoutFor = [&](int32_t textWidth) {
        BreakLines(IsMultiLine() && textWidth > 0 ? textWidth : -1, MeasureUnits);
        // Content height for the wrap; 4 lines of 16 px with a 3 px inset give 70.
        return int32_t(GetLines().size()) * LineHeight() + 2 * inset;
    };
    int32_t contentHeight = layoutFor(innerWidth);
    const BXScrollbarVisibility shown =
        BXComputeScrollbarVisibility(m_modes.Horizontal(), m_modes.Vertical(), width, height, 0, contentHeight, bar);
    // A vertical bar narrows the text, so the lines are wrapped again: width 200 and inset 3 give
    // 194, and a 17 px bar rewraps at 177; visibility is not recomputed after that second pass.
    if (shown.vertical)
        contentHeight = layoutFor(std::max(innerWidth - bar, 0));
    // Lets OnEditDataChanged tell a new text from a caret or selection move and skip re-breaking.
    m_laidOutText = BXEditCtrlData::GetText();

    const int32_t barHeight = BXScrollbar::GetThickness(false);
    m_textRect = RECT{m_rect.left + inset, m_rect.top + inset, m_rect.right - inset - (shown.vertical ? bar : 0),
                      m_rect.bottom - inset - (shown.horizontal ? barHeight : 0)};
    // A control smaller than its insets and bars gets an empty text rectangle rather than an
    // inverted one.
    if (m_textRect.right < m_textRect.left)
        m_textRect.right = m_textRect.left;
    if (m_textRect.bottom < m_textRect.top)
        m_textRect.bottom = m_textRect.top;
    // Before OnCreate there are no scrollbars; only the text geometry is updated.
    if (m_vertical.Get() != nullptr) {
        const RECT vertical{m_rect.right - bar, m_rect.top, m_rect.right,
                            m_rect.bottom - (shown.horizontal ? barHeight : 0)};
        m_vertical->SetWindowPos(vertical, shown.vertical ? SWP_SHOWWINDOW : SWP_HIDEWINDOW);
        // The horizontal bar stops short of the vertical one, and the stump fills the corner
        // between them.
        const RECT horizontal{m_rect.left, m_rect.bottom - barHeight, m_rect.right - (shown.vertical ? bar : 0),
                              m_rect.bottom};
        m_horizontal->SetWindowPos(horizontal, shown.horizontal ? SWP_SHOWWINDOW : SWP_HIDEWINDOW);
        const RECT stump{m_rect.right - bar, m_rect.bottom - barHeight, m_rect.right, m_rect.bottom};
        m_stump->SetWindowPos(stump, shown.stump ? SWP_SHOWWINDOW : SWP_HIDEWINDOW);
    }
    UpdateScrollRange();
    EnsureCaretVisible();
    m_inLayout = false;
    // Repaints once the guard is cleared.
    Invalidate();
}

void BXEditCtrl::UpdateScrollRange()
{
    const int32_t total = int32_t(GetLines().size()) * LineHeight();
    const int32_t page = m_textRect.bottom - m_textRect.top;
    // Keeps the offset in 0 to total minus page: 10 lines of 16 px in a 100 px page allow 0 to 60,
    // and text that fits forces 0.
    m_scrollY = std::clamp(m_scrollY, 0, std::max(total - page, 0));
    if (m_vertical.Get() != nullptr) {
        m_vertical->SetScrollInfo(total, page, m_scrollY);
        m_vertical->SetLineStep(LineHeight());
        // The modes are told after the new range is set, and their result then goes to both bars.
        m_modes.OnScrollRangeUpdated();
        m_vertical->SetShowMode(m_modes.Vertical());
        m_horizontal->SetShowMode(m_modes.Horizontal());
    }
}

void BXEditCtrl::EnsureCaretVisible()
{
    const int32_t lineHeight = LineHeight();
    const int32_t line = LineOfPosition(GetCaret());
    const int32_t top = line * lineHeight;
    const int32_t viewHeight = m_textRect.bottom - m_textRect.top;
    int32_t scrollY = m_scrollY;
    if (top < scrollY)
        scrollY = top;
    else if (top + lineHeight > scrollY + viewHeight)
        scrollY = top + lineHeight - viewHeight;
    const int32_t total = int32_t(GetLines().size()) * lineHeight;
    scrollY = std::clamp(scrollY, 0, std::max(total - viewHeight, 0));
    if (scrollY != m_scrollY) {
        m_scrollY = scrollY;
        // The scrollbar is only told when the offset actually changed.
        if (m_vertical.Get() != nullptr)
            m_vertical->SetScrollInfo(total, viewHeight, m_scrollY);
    }
    // One line scrolls sideways to keep the caret in view; several lines wrap instead.
    if (IsMultiLine()) {
        // Wrapped text never needs sideways scrolling.
        m_scrollX = 0;
        return;
    }
    // LineOfPosition must return a valid index here, as it is used unchecked.
    const BXEditLine& current = GetLines()[size_t(line)];
    const int32_t x = MeasurePrefix(current.start, GetCaret() - current.start);
    const int32_t viewWidth = m_textRect.right - m_textRect.left;
    if (x < m_scrollX)
        m_scrollX = x;
    else if (x + 1 > m_scrollX + viewWidth)
        m_scrollX = x + 1 - viewWidth;
    m_scrollX = std::max(m_scrollX, 0);
}

void BXEditCtrl::OnEditDataChanged()
{
    // During layout UpdateLayout calls EnsureCaretVisible itself, so nothing is done here then.
    if (!m_inLayout) {
        if (!(BXEditCtrlData::GetText() == m_laidOutText))
            UpdateLayout();
        else
            EnsureCaretVisible();
    }
    if (HasFocus()) {
        // Moving or typing shows the caret at once and restarts its blink.
        m_caretOn = true;
        SetTimer(kCaretTimer, uint32_t(m_caretPeriod));
    }
    Invalidate();
    // Caret and selection moves come here too; only a new text is a new value.
    if (!(BXEditCtrlData::GetText() == m_announcedText)) {
        m_announcedText = BXEditCtrlData::GetText();
        NotifyAccessibleEvent(EVENT_OBJECT_VALUECHANGE);
    }
}

void BXEditCtrl::GetAccessibleInfo(BXAccessibleInfo& info) const
{
    info.m_role = ROLE_SYSTEM_TEXT;
    info.m_value = BXEditCtrlData::GetText();
    // Adds to the states already in info rather than replacing them.
    if (IsReadOnly())
        info.m_states |= STATE_SYSTEM_READONLY;
}

void BXEditCtrl::OnScrollbarPosChanged(BXScrollbar* scrollbar, int32_t pos)
{
    // Anything but the vertical bar is taken as the horizontal one; only these two bars get this
    // callback.
    if (scrollbar == m_vertical.Get())
        m_scrollY = pos;
    else
        m_scrollX = pos;
    Invalidate();
}

int32_t BXEditCtrl::PositionFromPoint(POINT point) const
{
    const std::vector<BXEditLine>& lines = GetLines();
    const int32_t lineHeight = LineHeight();
    const int32_t y = point.y - m_textRect.top + m_scrollY;
    const int32_t index = std::clamp(y >= 0 ? y / lineHeight : 0, 0, int32_t(lines.size()) - 1);
    const BXEditLine& line = lines[size_t(index)];
    const int32_t x = point.x - m_textRect.left + m_scrollX;
    // Prefix widths grow with the length: find the first boundary at or past x, then the nearer one.
    int32_t low = 0;
    int32_t high = line.length;
    // Finds the fewest units whose width reaches x: with prefix widths 0, 7, 14, 21 and x 10 the
    // search ends at 2, then 10-7=3 is nearer than 14-10=4, so the result is 1.
    while (low < high) {
        const int32_t middle = (low + high) / 2;
        if (MeasurePrefix(line.start, middle) < x)
            low = middle + 1;
        else
            high = middle;
    }
    int32_t units = low;
    if (units > 0 && x - MeasurePrefix(line.start, units - 1) < MeasurePrefix(line.start, units) - x)
        --units;
    // A wrapped line is followed directly by the next with no break in between, so the position
    // past its end is the next line's start; a click past the end steps one unit back.
    const bool wrapped = size_t(index) + 1 < lines.size() && lines[size_t(index) + 1].start == line.start + line.length;
    if (wrapped && units == line.length && units > 0)
        --units;
    return line.start + units;
}

void BXEditCtrl::OnPaint(HDC dc)
{
    if (BXGetSkin() != nullptr) {
        // Skin frame state: focused 1, enabled 0, disabled 3.
        BXDrawSkinImage(dc, kSection, u"Frame", m_rect, IsEnabled() ? (HasFocus() ? 1 : 0) : 3);
    } else {
        RECT frame = m_rect;
        ::FillRect(dc, &frame, ::GetSysColorBrush(IsEnabled() ? COLOR_WINDOW : COLOR_BTNFACE));
        ::DrawEdge(dc, &frame, EDGE_SUNKEN, BF_RECT);
    }
    const uint32_t color = BXGetSkinColor(kSection, u"TextColor", ::GetSysColor(COLOR_WINDOWTEXT));
    // The clip to the text rectangle is undone by RestoreDC, so later drawing in this DC is not
    // clipped.
    const int32_t saved = ::SaveDC(dc);
    ::IntersectClipRect(dc, m_textRect.left, m_textRect.top, m_textRect.right, m_textRect.bottom);
    const BXString& text = BXEditCtrlData::GetText();
    const std::vector<BXEditLine>& lines = GetLines();
    const int32_t lineHeight = LineHeight();
    const int32_t selectionStart = GetSelectionStart();
    const int32_t selectionEnd = GetSelectionEnd();
    const int32_t left = m_textRect.left - m_scrollX;
    for (size_t i = size_t(m_scrollY / lineHeight); i < lines.size(); ++i) {
        const int32_t top = m_textRect.top + int32_t(i) * lineHeight - m_scrollY;
        if (top >= m_textRect.bottom)
            break;
        const BXEditLine& line = lines[i];
        // The right edge lies far past the text rectangle so DrawText never trims the line; the
        // clip does the cutting.
        const RECT lineRect{left, top, m_textRect.right + m_scrollX + 0x4000, top + lineHeight};
        BXDrawSkinText(dc, text.Mid(line.start, line.length), lineRect, kTextFormat, color, IBXSkin::kFontNormal);
        const int32_t from = std::max(selectionStart, line.start);
        const int32_t to = std::min(selectionEnd, line.start + line.length);
        // The selected part of this line is filled and drawn again in highlight colours over the
        // plain text.
        if (from < to) {
            const RECT selected{left + MeasurePrefix(line.start, from - line.start), top,
                                left + MeasurePrefix(line.start, to - line.start), top + lineHeight};
            ::FillRect(dc, &selected, ::GetSysColorBrush(COLOR_HIGHLIGHT));
            RECT selectedText = selected;
            selectedText.right += 0x4000;
            BXDrawSkinText(dc, text.Mid(from, to - from), selectedText, kTextFormat, ::GetSysColor(COLOR_HIGHLIGHTTEXT),
                           IBXSkin::kFontNormal);
        }
    }
    if (HasFocus() && m_caretOn) {
        const int32_t line = LineOfPosition(GetCaret());
        const BXEditLine& current = lines[size_t(line)];
        const int32_t x = left + MeasurePrefix(current.start, GetCaret() - current.start);
        const int32_t top = m_textRect.top + line * lineHeight - m_scrollY;
        // The caret is at least one device pixel wide.
        const RECT caret{x, top, x + std::max(BXScale(1), 1), top + lineHeight};
        HBRUSH brush = ::CreateSolidBrush(color);
        ::FillRect(dc, &caret, brush);
        ::DeleteObject(brush);
    }
    ::RestoreDC(dc, saved);
}

SIZE BXEditCtrl::GetPreferredSize(int32_t width)
{
    (void)width;
    const int32_t inset = BXScale(kInset);
    // Single-line height is at least the standard control height; multi-line height follows the
    // current line count; the width is -1 in both cases.
    if (!IsMultiLine())
        return SIZE{-1, std::max(BXGetStandardControlHeight(), LineHeight() + 2 * inset)};
    return SIZE{-1, int32_t(GetLines().size()) * LineHeight() + 2 * inset};
}

void BXEditCtrl::StartCaret()
{
    // Read again on each focus gain.
    m_caretPeriod = BXReadCaretPeriod();
    m_caretOn = true;
    SetTimer(kCaretTimer, uint32_t(m_caretPeriod));
    Invalidate();
}

void BXEditCtrl::StopCaret()
{
    KillTimer(kCaretTimer);
    m_caretOn = false;
    Invalidate();
}

void BXEditCtrl::OnSetFocus()
{
    StartCaret();
}

void BXEditCtrl::OnKillFocus()
{
    StopCaret();
}

void BXEditCtrl::OnTimer(uint32_t timerId)
{
    // Other timers belong to no one here and are ignored.
    if (timerId != kCaretTimer)
        return;
    m_caretOn = !m_caretOn;
    Invalidate();
}

bool BXEditCtrl::OnKeyDown(UINT virtualKey)
{
    // Ctrl held with Alt does not count as Ctrl for shortcuts.
    const bool control = KeyDown(VK_CONTROL) && !KeyDown(VK_MENU);
    const bool shift = KeyDown(VK_SHIFT);
    switch (virtualKey) {
    case VK_LEFT:
        MoveCaret(Move::Left, shift);
        return true;
    case VK_RIGHT:
        MoveCaret(Move::Right, shift);
        return true;
    case VK_UP:
        MoveCaret(Move::Up, shift);
        return true;
    case VK_DOWN:
        MoveCaret(Move::Down, shift);
        return true;
    case VK_HOME:
        MoveCaret(control ? Move::TextStart : Move::LineStart, shift);
        return true;
    case VK_END:
        MoveCaret(control ? Move::TextEnd : Move::LineEnd, shift);
        return true;
    case VK_PRIOR:
    case VK_NEXT: {
        // Pages by whole visible lines, at least one: a 100 px view with 16 px lines moves 6
        // lines.
        const int32_t lines = std::max<int32_t>((m_textRect.bottom - m_textRect.top) / LineHeight(), 1);
        for (int32_t i = 0; i < lines; ++i)
            MoveCaret(virtualKey == VK_PRIOR ? Move::Up : Move::Down, shift);
        return true;
    }
    case VK_DELETE:
        // Shift+Delete cuts; Ctrl+Insert copies and Shift+Insert pastes below.
        if (shift)
            Cut();
        else
            DeleteForward();
        return true;
    case VK_BACK:
        Backspace();
        return true;
    case VK_INSERT:
        if (control)
            Copy();
        else if (shift)
            Paste();
        return true;
    case VK_APPS: {
        const int32_t line = LineOfPosition(GetCaret());
        const BXEditLine& current = GetLines()[size_t(line)];
        // Opens the menu at the caret's x and the bottom of its line, in the coordinates of
        // m_textRect.
        ShowContextMenu(POINT{m_textRect.left - m_scrollX + MeasurePrefix(current.start, GetCaret() - current.start),
                              m_textRect.top + (line + 1) * LineHeight() - m_scrollY});
        return true;
    }
    default:
        break;
    }
    // Letter keys count only with Ctrl; otherwise the key is reported unhandled.
    if (!control)
        return false;
    switch (virtualKey) {
    case 'A':
        // The comma operator runs the command and reports the key handled whatever the command
        // returned.
        return ExecuteCommand(kBXEditCommandSelectAll), true;
    case 'C':
        return Copy(), true;
    case 'X':
        return Cut(), true;
    case 'V':
        return Paste(), true;
    case 'Z':
        return Undo(), true;
    case 'Y':
        return Redo(), true;
    default:
        return false;
    }
}

bool BXEditCtrl::OnChar(UINT character)
{
    if (character == '\r') {
        // A single-line control reports Enter unhandled instead of inserting a line break.
        if (!IsMultiLine())
            return false;
        InsertText(BXString(u"\r\n"));
        return true;
    }
    // Control characters (Backspace, Ctrl+letter) are handled as keys; Ctrl without Alt types nothing.
    if (character < 0x20 || character == 0x7F || (KeyDown(VK_CONTROL) && !KeyDown(VK_MENU)))
        return false;
    InsertText(BXString(BXChar(character)), true);
    return true;
}

void BXEditCtrl::OnMouseDown(POINT point)
{
    const int32_t position = PositionFromPoint(point);
    // Shift extends the selection from the current anchor; a plain click collapses it at the
    // click, and capture keeps moves arriving outside the control.
    SetSelection(KeyDown(VK_SHIFT) ? GetAnchor() : position, position);
    m_selecting = true;
    HostSetCapture(this);
}

void BXEditCtrl::OnMouseMove(POINT point)
{
    if (m_selecting)
        SetSelection(GetAnchor(), PositionFromPoint(point));
}

void BXEditCtrl::OnMouseUp(POINT point)
{
    (void)point;
    m_selecting = false;
    HostReleaseCapture(this);
}

void BXEditCtrl::OnDoubleClick(POINT point)
{
    const BXString& text = BXEditCtrlData::GetText();
    const int32_t position = PositionFromPoint(point);
    int32_t start = position;
    int32_t end = position;
    // Grows both ways while units belong to a word, so a click inside the "dir" part of a path
    // selects just that part.
    while (start > 0 && IsWordUnit(text[start - 1]))
        --start;
    while (end < text.GetLength() && IsWordUnit(text[end]))
        ++end;
    SetSelection(start, end);
}

bool BXEditCtrl::OnMouseWheel(int32_t delta)
{
    const int32_t total = int32_t(GetLines().size()) * LineHeight();
    const int32_t page = m_textRect.bottom - m_textRect.top;
    // Unconsumed when single-line or when all lines fit.
    if (!IsMultiLine() || total <= page)
        return false;
    const int32_t scrollY =
        std::clamp(m_scrollY - delta * kWheelLines * LineHeight() / WHEEL_DELTA, 0, std::max(total - page, 0));
    if (scrollY != m_scrollY) {
        m_scrollY = scrollY;
        if (m_vertical.Get() != nullptr)
            m_vertical->SetScrollInfo(total, page, m_scrollY);
        Invalidate();
    }
    return true;
}

HCURSOR BXEditCtrl::GetCursor(POINT point) const
{
    // I-beam over the text only; nullptr elsewhere, such as over the frame.
    return ::PtInRect(&m_textRect, point) ? ::LoadCursorW(nullptr, IDC_IBEAM) : nullptr;
}

bool BXEditCtrl::SetClipboardText(const BXString& text)
{
    if (!::OpenClipboard(GetHostHwnd()))
        return false;
    bool done = false;
    if (::EmptyClipboard()) {
        // Room for the terminating null, which copy_n also copies, so GetString must be
        // null-terminated.
        const size_t bytes = (size_t(text.GetLength()) + 1) * sizeof(wchar_t);
        if (HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, bytes)) {
            if (void* target = ::GlobalLock(memory)) {
                std::copy_n(text.GetString(), text.GetLength() + 1, static_cast<BXChar*>(target));
                ::GlobalUnlock(memory);
                done = ::SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
            }
            // Once SetClipboardData succeeds the system owns the memory; it is freed here only on
            // failure.
            if (!done)
                ::GlobalFree(memory);
        }
    }
    ::CloseClipboard();
    return done;
}

bool BXEditCtrl::Copy()
{
    return HasSelection() && SetClipboardText(GetSelectedText());
}

bool BXEditCtrl::Cut()
{
    if (IsReadOnly() || !HasSelection())
        return false;
    return Copy() && DeleteSelection();
}

bool BXEditCtrl::Paste()
{
    if (IsReadOnly() || !::OpenClipboard(GetHostHwnd()))
        return false;
    BXString text;
    if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
        if (const void* source = ::GlobalLock(data)) {
            text = BXString(static_cast<const BXChar*>(source));
            ::GlobalUnlock(data);
        }
    }
    ::CloseClipboard();
    // Empty clipboard text, or none at all, returns false without editing.
    return !text.IsEmpty() && InsertText(text);
}

BXEditMenuState BXEditCtrl::GetMenuState() const
{
    BXEditMenuState state;
    state.readOnly = IsReadOnly();
    state.hasSelection = HasSelection();
    state.hasText = !BXEditCtrlData::GetText().IsEmpty();
    // Asks without opening the clipboard.
    state.clipboardHasText = ::IsClipboardFormatAvailable(CF_UNICODETEXT) != FALSE;
    state.canUndo = CanUndo();
    state.canRedo = CanRedo();
    return state;
}

bool BXEditCtrl::ExecuteCommand(int32_t command)
{
    switch (command) {
    case kBXEditCommandCut:
        return Cut();
    case kBXEditCommandCopy:
        return Copy();
    case kBXEditCommandPaste:
        return Paste();
    case kBXEditCommandDelete:
        return DeleteSelection();
    case kBXEditCommandUndo:
        return Undo();
    case kBXEditCommandRedo:
        return Redo();
    case kBXEditCommandSelectAll:
        SelectAll();
        return true;
    default:
        return false;
    }
}

bool BXEditCtrl::OnContextMenu(POINT point)
{
    ShowContextMenu(point);
    return true;
}

void BXEditCtrl::ShowContextMenu(POINT point)
{
    HWND host = GetHostHwnd();
    HMENU menu = ::CreatePopupMenu();
    if (menu == nullptr)
        return;
    for (const BXEditMenuItem& item : BXBuildEditContextMenu(GetMenuState(), BXTranslate)) {
        // Entries with command 0 become separators.
        if (item.command == 0)
            ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        else
            ::AppendMenuW(menu, MF_STRING | (item.enabled ? MF_ENABLED : MF_GRAYED), UINT_PTR(item.command),
                          item.text.W());
    }
    if (host != nullptr)
        ::ClientToScreen(host, &point);
    // TrackPopupMenu runs a modal loop in which this control may be destroyed; the probe is
    // checked before the chosen command touches it.
    BXWndDeleteProbe probe(*this);
    const int32_t command = int32_t(
        ::TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, point.x, point.y, 0, host, nullptr));
    ::DestroyMenu(menu);
    if (!probe.IsDeleted() && command != 0)
        ExecuteCommand(command);
}
