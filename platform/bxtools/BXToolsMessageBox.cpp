/*
 * Shows MessageBoxW with the service's extras. A thread-local state is published and a CBT hook is
 * installed for the calling thread only. When the box first activates, the hook sets the custom
 * captions and subclasses the box. BoxProc then turns an Escape press into the configured Escape
 * answer and passes everything else to the box's own procedure. The outer state is saved and
 * restored, so a box opened while another is showing on the same thread restores the first one's
 * state when it closes.
 */
#include "BXToolsMessageBox.h"

#include "BXWindows.h"

namespace {

// One box at a time per thread: the hook finds the box it was set for.
struct CBoxState {
    // Points at the caller's info, which must outlive the box.
    const BXMessageBoxInfo* info = nullptr;
    std::vector<int32_t> answers;
    HHOOK hook = nullptr;
    HWND box = nullptr;
    // The box's own window procedure, to which BoxProc passes every other message.
    WNDPROC boxProc = nullptr;
};
// The hook and window procedure have no context parameter; this per-thread pointer is how they
// find the box's state.
thread_local CBoxState* t_state = nullptr;

LRESULT CALLBACK BoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    CBoxState* state = t_state;
    if (state == nullptr || state->box != window)
        return ::DefWindowProcW(window, message, wParam, lParam);
    // Escape arrives as IDCANCEL with no control behind it; a click on a Cancel button names the button.
    if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL && lParam == 0) {
        ::EndDialog(window, state->info->escapeAnswer);
        return 0;
    }
    return ::CallWindowProcW(state->boxProc, window, message, wParam, lParam);
}

LRESULT CALLBACK CbtHook(int code, WPARAM wParam, LPARAM lParam)
{
    CBoxState* state = t_state;
    if (state == nullptr)
        return 0;
    // Only the first activation is handled: the box is labelled and subclassed once, and a later
    // activation of another window is left alone.
    if (code == HCBT_ACTIVATE && state->box == nullptr) {
        HWND box = reinterpret_cast<HWND>(wParam);
        state->box = box;
        const BXMessageBoxInfo& info = *state->info;
        // Labels are matched to buttons by position. When labelCount is positive, labels must
        // point at that many entries. A null or empty label keeps the system caption.
        for (size_t i = 0; i < state->answers.size() && int32_t(i) < info.labelCount; ++i) {
            if (info.labels[i] != nullptr && info.labels[i][0] != 0)
                ::SetDlgItemTextW(box, state->answers[i], BXWide(info.labels[i]));
        }
        state->boxProc =
            reinterpret_cast<WNDPROC>(::SetWindowLongPtrW(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&BoxProc)));
    }
    return ::CallNextHookEx(state->hook, code, wParam, lParam);
}

} // namespace

std::vector<int32_t> BXMessageBoxAnswers(int32_t buttons)
{
    // MB_OK and any type not listed give a single IDOK button.
    switch (buttons & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE:
        return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL:
        return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO:
        return {IDYES, IDNO};
    case MB_RETRYCANCEL:
        return {IDRETRY, IDCANCEL};
    case MB_CANCELTRYCONTINUE:
        return {IDCANCEL, IDTRYAGAIN, IDCONTINUE};
    default:
        return {IDOK};
    }
}

BXString BXMessageBoxLabel(const BXMessageBoxInfo& info, int32_t answer)
{
    const std::vector<int32_t> answers = BXMessageBoxAnswers(info.buttons);
    for (size_t i = 0; i < answers.size() && int32_t(i) < info.labelCount; ++i) {
        // Returns the first button whose answer matches; an answer with no button or no label
        // gives an empty string.
        if (answers[i] == answer && info.labels != nullptr && info.labels[i] != nullptr)
            return BXString(info.labels[i]);
    }
    return BXString();
}

int32_t BXMessageBoxAnswerOfLabel(const BXMessageBoxInfo& info, const BXString& text)
{
    const std::vector<int32_t> answers = BXMessageBoxAnswers(info.buttons);
    for (size_t i = 0; i < answers.size() && int32_t(i) < info.labelCount; ++i) {
        // The first label that matches wins; no match gives 0.
        if (info.labels != nullptr && info.labels[i] != nullptr && text.CompareNoCase(info.labels[i]) == 0)
            return answers[i];
    }
    return 0;
}

int32_t BXShowSystemMessageBox(const BXMessageBoxInfo& info)
{
    CBoxState state;
    state.info = &info;
    state.answers = BXMessageBoxAnswers(info.buttons);
    UINT style = UINT(info.buttons) | UINT(info.icon) | MB_SETFOREGROUND;
    // Button index i shifted by 8 is MB_DEFBUTTON1 to MB_DEFBUTTON4. For example, IDCANCEL on
    // MB_OKCANCEL is index 1, which gives MB_DEFBUTTON2. A default answer that no button gives
    // leaves the style's own default bits in place.
    for (size_t i = 0; i < state.answers.size() && i < 4; ++i) {
        if (state.answers[i] == info.defaultAnswer)
            style = (style & ~MB_DEFMASK) | UINT(i << 8);
    }
    // Without an owner, task-modal disables the thread's top-level windows while the box is up.
    if (info.owner == nullptr)
        style |= MB_TASKMODAL;
    CBoxState* outer = t_state;
    t_state = &state;
    // If the hook cannot be set, the box still shows, but with system captions and without the
    // Escape rule.
    state.hook = ::SetWindowsHookExW(WH_CBT, &CbtHook, nullptr, ::GetCurrentThreadId());
    const BXString title(info.title != nullptr ? info.title : u"");
    const BXString text(info.text != nullptr ? info.text : u"");
    int answer = ::MessageBoxW(static_cast<HWND>(info.owner), text.W(), title.W(), style);
    if (state.hook != nullptr)
        ::UnhookWindowsHookEx(state.hook);
    t_state = outer;
    // MessageBoxW returns 0 when the box could not be shown; that counts as Escape.
    if (answer == 0)
        answer = info.escapeAnswer;
    return answer;
}
