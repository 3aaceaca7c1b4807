/*
 * Wraps text translation and message boxes for the installer. Translate passes a literal through
 * the language service. ShowMessage, ShowQuestion and ShowCriticalError all build on ShowBox,
 * which prefers the dialog service and falls back to the system message box.
 */
#include "CMessages.h"

#include "IBXTools.h"

#if defined(_WIN32)
#include "BXWindows.h"
#endif

namespace {

// buttons takes the Windows message-box style value: 0 for OK only, 4 for Yes/No. When MessageBoxW
// fails it returns 0, which is reported as the escape answer. Without Windows the default answer
// is returned unasked.
int32_t ShowBox(void* owner, const BXString& text, const BXString& title, int32_t buttons, int32_t defaultAnswer,
                int32_t escapeAnswer)
{
    if (IBXDialogs* dialogs = BXGetToolsService(&IBXToolsDLL::GetDialogs)) {
        BXMessageBoxInfo info{owner,         title.GetString(), text.GetString(), buttons, 0,
                              defaultAnswer, escapeAnswer,      nullptr,          0};
        return dialogs->ShowMessageBox(&info);
    }
#if defined(_WIN32)
    const int answer = ::MessageBoxW(static_cast<HWND>(owner), text.W(), title.W(), UINT(buttons));
    return answer != 0 ? answer : escapeAnswer;
#else
    (void)owner;
    return defaultAnswer;
#endif
}

} // namespace

BXString Translate(const BXChar* literal)
{
    // A null literal becomes empty, and empty text is returned without asking the language
    // service. The service writes its translation into text through the reference.
    BXString text(literal != nullptr ? literal : u"");
    if (!text.IsEmpty()) {
        if (IBXLanguage* language = BXGetToolsService(&IBXToolsDLL::GetLanguage)) {
            BXDllStringRef out(text);
            language->Translate(&out);
        }
    }
    return text;
}

int32_t ShowMessage(void* owner, const BXString& text, const BXString& title)
{
    return ShowBox(owner, text, title, 0, kAnswerOK, kAnswerOK);
}

int32_t ShowQuestion(void* owner, const BXString& text, const BXString& title)
{
    return ShowBox(owner, text, title, 4, kAnswerYes, kAnswerNo);
}

void ShowCriticalError()
{
    BXString text = Translate(u"Install Wizard encountered a critical error and must close.\r\n\r\n");
    text.Append(Translate(u"It is recommended that you reboot your computer and install again.\r\n\r\n"));
    text.Append(Translate(u"If this error persists, please uninstall and then install again."));
    ShowMessage(nullptr, text, Translate(u"Install Error"));
}
