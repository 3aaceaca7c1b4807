/*
 * Answers message boxes and folder pickers either through real windows or from a "|"-separated
 * answer list, and logs each outcome. LoadAnswers splits the list once at construction. NextAnswer
 * hands the entries out in order under a mutex, so concurrent dialogs never receive the same
 * entry.
 */
#include "BXToolsDialogs.h"

#include "BXLog.h"
#include "BXToolsMessageBox.h"
#include "BXWindows.h"

#include <shlobj.h>

#include <cstdlib>

namespace {

struct AnswerNameEntry {
    int32_t code;
    const BXChar* name;
};

// Maps dialog result codes to the names used both when parsing list entries and when logging
// answers that have no button label.
constexpr AnswerNameEntry kAnswerNames[] = {
    {IDOK, u"OK"},       {IDCANCEL, u"Cancel"},      {IDABORT, u"Abort"},
    {IDRETRY, u"Retry"}, {IDIGNORE, u"Ignore"},      {IDYES, u"Yes"},
    {IDNO, u"No"},       {IDTRYAGAIN, u"Try Again"}, {IDCONTINUE, u"Continue"},
};

int CALLBACK SelectStartFolder(HWND window, UINT message, LPARAM, LPARAM start)
{
    // Once the browser window exists, it preselects start; the TRUE tells it that start is a path
    // string, not an item list.
    if (message == BFFM_INITIALIZED && start != 0)
        ::SendMessageW(window, BFFM_SETSELECTIONW, TRUE, start);
    return 0;
}

} // namespace

BXToolsDialogs::BXToolsDialogs(IBXLog* log, bool useAnswerList, const BXString& answers)
    : m_log(log), m_useAnswerList(useAnswerList)
{
    LoadAnswers(answers);
}

BXToolsDialogs::BXToolsDialogs(IBXLog* log) : m_log(log)
{
    // The variable only has to exist: when set to an empty value the list is active but empty, so
    // every box takes its default and every picker cancels.
    const wchar_t* value = _wgetenv(L"BXTOOLS_ANSWERS");
    m_useAnswerList = value != nullptr;
    if (m_useAnswerList)
        LoadAnswers(BXString(BXFromWide(value)));
}

void BXToolsDialogs::LoadAnswers(const BXString& answers)
{
    if (!m_useAnswerList || answers.IsEmpty())
        return;
    int32_t start = 0;
    for (;;) {
        const int32_t bar = answers.Find(u'|', start);
        // Empty pieces are kept, so "Yes||No" gives three answers, the middle one empty.
        BXString piece = answers.Mid(start, bar < 0 ? answers.GetLength() - start : bar - start);
        piece.Trim();
        m_answers.push_back(piece);
        if (bar < 0)
            break;
        start = bar + 1;
    }
}

int32_t BXToolsDialogs::ParseAnswer(const BXString& text)
{
    for (const AnswerNameEntry& entry : kAnswerNames) {
        if (text.CompareNoCase(entry.name) == 0)
            return entry.code;
    }
    // Text naming no entry goes through ToInt, and only a positive number is kept: "6" gives 6,
    // while "-1" gives 0.
    const int32_t number = text.ToInt();
    return number > 0 ? number : 0;
}

const BXChar* BXToolsDialogs::AnswerName(int32_t answer)
{
    for (const AnswerNameEntry& entry : kAnswerNames) {
        if (entry.code == answer)
            return entry.name;
    }
    return u"?";
}

bool BXToolsDialogs::NextAnswer(BXString& answer)
{
    const std::lock_guard<std::mutex> guard(m_lock);
    if (m_next >= m_answers.size())
        return false;
    answer = m_answers[m_next++];
    return true;
}

int32_t BXToolsDialogs::ShowMessageBox(const BXMessageBoxInfo* info)
{
    if (info == nullptr)
        return 0;
    const BXString title(info->title != nullptr ? info->title : u"");
    const BXString text(info->text != nullptr ? info->text : u"");
    int32_t answer = 0;
    const BXChar* how = u"user";
    if (m_useAnswerList) {
        BXString listed;
        // An entry is first matched against this box's own button labels, then as a standard name
        // or number. An entry matching neither is consumed and the box falls back to its default.
        if (NextAnswer(listed) &&
            ((answer = BXMessageBoxAnswerOfLabel(*info, listed)) != 0 || (answer = ParseAnswer(listed)) != 0)) {
            how = u"answer list";
        } else {
            answer = info->defaultAnswer;
            how = u"default, answer list used up";
        }
    } else {
        answer = BXShowSystemMessageBox(*info);
    }
    const BXString label = BXMessageBoxLabel(*info, answer);
    BXLogTo(m_log, BXLogId::DialogAnswered, title, text, label.IsEmpty() ? BXString(AnswerName(answer)) : label, answer,
            how);
    return answer;
}

bool BXToolsDialogs::PickFolder(void* owner, const BXChar* title, const BXChar* start, BXDllString* folder)
{
    BXString chosen;
    bool ok = false;
    if (m_useAnswerList) {
        // Any non-empty entry other than "Cancel" is taken as the chosen path without checking
        // that it exists.
        ok = NextAnswer(chosen) && !chosen.IsEmpty() && chosen.CompareNoCase(u"Cancel") != 0;
    } else {
        BROWSEINFOW browse{};
        browse.hwndOwner = static_cast<HWND>(owner);
        browse.lpszTitle = BXWide(title != nullptr ? title : u"");
        browse.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
        browse.lpfn = SelectStartFolder;
        browse.lParam = reinterpret_cast<LPARAM>(start);
        if (LPITEMIDLIST list = ::SHBrowseForFolderW(&browse)) {
            wchar_t path[MAX_PATH + 1] = {};
            // Folders with no file system path, such as virtual ones, make this fail, and the pick
            // counts as cancelled.
            ok = ::SHGetPathFromIDListW(list, path) != FALSE;
            ::CoTaskMemFree(list);
            chosen = BXString(BXFromWide(path));
        }
    }
    BXLogTo(m_log, BXLogId::FolderPicked, title != nullptr ? title : u"", ok ? chosen : BXString(u"(cancelled)"));
    if (ok && folder != nullptr)
        folder->SetString(chosen.GetString(), chosen.GetLength());
    return ok;
}
