/*
 * Implements the tool services for language, text, file system, window and miscellaneous requests
 * by handing each one to a Win32 call, with null text pointers mostly treated as empty strings.
 * The language name is always English, Translate leaves text unchanged, and a language selection
 * request is only logged. The window methods pass main-thread messaging to the shared
 * m_mainThreadMessages member. CreateNamedLock hands out a heap-allocated lock object whose
 * Release call both unlocks it and deletes it.
 */
#include "BXToolsServices.h"

#include "BXHandle.h"
#include "BXLog.h"
#include "BXMessagePump.h"
#include "BXWindows.h"

#include <memory>

void BXToolsLanguage::Translate(BXDllString*) {}

void BXToolsLanguage::ShowLanguageSelection(void*)
{
    BXLogTo(m_log, BXLogId::OnlyEnglish);
}

void BXToolsLanguage::GetLanguageName(BXDllString* name)
{
    if (name != nullptr)
        name->SetString(u"English", -1);
}

void BXToolsLanguage::GetDateTimeText(BXDllString* text)
{
    if (text == nullptr)
        return;
    // Both buffers hold 128 wide characters and start zeroed, so a failed format call leaves that
    // part empty; the result is the user's short date, one space, then the time.
    wchar_t date[128] = {};
    wchar_t time[128] = {};
    ::GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, nullptr, nullptr, date, 128);
    ::GetTimeFormatW(LOCALE_USER_DEFAULT, 0, nullptr, nullptr, time, 128);
    const BXString both = BXString(BXFromWide(date)) + u" " + BXString(BXFromWide(time));
    text->SetString(both.GetString(), both.GetLength());
}

int32_t BXToolsText::FindText(const BXChar* haystack, const BXChar* needle, int32_t mode)
{
    if (haystack == nullptr || needle == nullptr)
        return -1;
    const BXString text(haystack);
    const int32_t needleLength = BXString(needle).GetLength();
    // An empty needle counts as found at index 0, even in an empty haystack.
    if (needleLength == 0)
        return 0;
    // Any mode other than kNoCase compares ordinally with case.
    const BOOL ignoreCase = mode == IBXTextService::kNoCase ? TRUE : FALSE;
    // Slides the needle across every start position that leaves room for it and returns the first
    // match as an index in BXChar units; "abcabc" with needle "CA" in kNoCase mode fails at 0 and
    // 1 and matches at 2.
    for (int32_t i = 0; i + needleLength <= text.GetLength(); ++i) {
        if (::CompareStringOrdinal(BXWide(haystack + i), needleLength, BXWide(needle), needleLength, ignoreCase) ==
            CSTR_EQUAL)
            return i;
    }
    return -1;
}

int32_t BXToolsText::CompareText(const BXChar* a, const BXChar* b, int32_t flags)
{
    // Null strings compare as empty, and case is ignored whatever flags the caller passes.
    const int result = ::CompareStringW(LOCALE_USER_DEFAULT, DWORD(flags) | NORM_IGNORECASE,
                                        BXWide(a != nullptr ? a : u""), -1, BXWide(b != nullptr ? b : u""), -1);
    // CompareStringW answers 1, 2 or 3 for less, equal and greater; subtracting CSTR_EQUAL turns
    // these into -1, 0 or 1.
    return result == 0 ? 0 : result - CSTR_EQUAL;
}

bool BXToolsText::MatchesTypedPrefix(const BXChar* text, const BXChar* prefix)
{
    const BXString whole(text != nullptr ? text : u"");
    const BXString start(prefix != nullptr ? prefix : u"");
    // The prefix is matched ordinally and case-insensitively over its own length only, so an empty
    // prefix matches any text and a prefix longer than the text never matches.
    return start.GetLength() <= whole.GetLength() &&
           ::CompareStringOrdinal(whole.W(), start.GetLength(), start.W(), start.GetLength(), TRUE) == CSTR_EQUAL;
}

bool BXToolsFileSystem::FolderExists(const BXChar* path)
{
    const DWORD attributes = ::GetFileAttributesW(BXWide(path != nullptr ? path : u""));
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool BXToolsFileSystem::FileExists(const BXChar* path)
{
    const DWORD attributes = ::GetFileAttributesW(BXWide(path != nullptr ? path : u""));
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool BXToolsFileSystem::CanCreateFolder(const BXChar* path)
{
    // Creatable when the nearest existing ancestor is a folder.
    BXString folder(path != nullptr ? path : u"");
    folder.TrimTrailingBackslashes();
    // Walks up one backslash-separated component per pass, and the first path that exists decides;
    // if that path is a file, the answer is no.
    while (!folder.IsEmpty()) {
        const DWORD attributes = ::GetFileAttributesW(folder.W());
        if (attributes != INVALID_FILE_ATTRIBUTES)
            return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        const int32_t slash = folder.ReverseFind(u'\\');
        // No backslash past the first character means no existing ancestor was found.
        if (slash <= 0)
            return false;
        folder = folder.Left(slash);
    }
    return false;
}

bool BXToolsWindow::PumpMessages()
{
    return BXDispatchPendingMessages();
}

void BXToolsWindow::RunMessageLoop()
{
    MSG message;
    // GetMessageW returns 0 for WM_QUIT and -1 on failure, and the loop ends on either.
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

void BXToolsWindow::RequestFocus(void* window)
{
    if (window != nullptr)
        ::SetForegroundWindow(static_cast<HWND>(window));
}

bool BXToolsWindow::RegisterMainThreadCallback(IMainThreadMessageManagerCallback* callback)
{
    return m_mainThreadMessages.Register(callback);
}

bool BXToolsWindow::PostMainThreadMessage(IMainThreadMessageManagerCallback* callback, intptr_t first, intptr_t second)
{
    return m_mainThreadMessages.Post(callback, first, second);
}

void BXToolsWindow::UnregisterMainThreadCallback(IMainThreadMessageManagerCallback* callback, bool flush)
{
    m_mainThreadMessages.Unregister(callback, flush);
}

namespace {

class BXToolsNamedLock final : public IBXNamedLock {
public:
    explicit BXToolsNamedLock(HANDLE mutex) : m_mutex(mutex) {}
    // A timeout or failed wait leaves m_held false, so a later Unlock does not call ReleaseMutex.
    bool Lock(uint32_t timeoutMs) override
    {
        const DWORD result = ::WaitForSingleObject(m_mutex.Get(), timeoutMs);
        // An owner that died still hands the lock on.
        m_held = result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
        return m_held;
    }
    void Unlock() override
    {
        // Releasing only while held makes repeated Unlock calls harmless.
        if (m_held)
            ::ReleaseMutex(m_mutex.Get());
        m_held = false;
    }
    // Release is the only way to destroy the lock, because the destructor is private; it unlocks
    // first so the mutex is not left owned by this thread.
    void Release() override
    {
        Unlock();
        delete this;
    }

private:
    ~BXToolsNamedLock() = default;
    BXHandle m_mutex;
    bool m_held = false;
};

} // namespace

IBXNamedLock* BXToolsMisc::CreateNamedLock(const BXChar* name)
{
    // A mutex of the same name that already exists is opened and shared; bInitialOwner FALSE means
    // the caller holds nothing until Lock.
    HANDLE mutex = ::CreateMutexW(nullptr, FALSE, BXWide(name != nullptr ? name : u""));
    if (mutex == nullptr)
        return nullptr;
    return new BXToolsNamedLock(mutex);
}

void BXToolsMisc::OnPathsChanged()
{
    BXLogTo(m_log, BXLogId::ProductPathsChanged);
}
