/*
 * Loads the media file type database from its XML file on first use and answers list queries from
 * it. Every public query takes m_lock and calls LoadLocked. LoadLocked parses the file once, adds
 * the accepted input plug-ins from the product settings, and finishes the lists with two product
 * keys. An unusable file is logged, leaves the content empty and goes to the fatal handler, which
 * sits in a process-wide slot behind its own mutex. Without a handler, the message is shown and
 * the process ends.
 */
#include "CFileTypeDatabase.h"

#include "BXComPtr.h"

#include "BXLog.h"
#include "BXRegKey.h"
#include "BXResourceFiles.h"
#include "BXTextFile.h"
#include "IBXTools.h"

#include <memory>

namespace {

constexpr const BXChar* kFileName = u"FileAssociations.xml";

// Function-local statics, so the lock and the handler exist from their first use.
std::mutex& HandlerLock()
{
    static std::mutex lock;
    return lock;
}

CFileTypeDatabase::FatalHandler& Handler()
{
    static CFileTypeDatabase::FatalHandler handler;
    return handler;
}

// Returns the text untranslated when there is no language service.
BXString Translated(const BXChar* text)
{
    BXString result(text);
    if (IBXLanguage* language = BXGetToolsService(&IBXToolsDLL::GetLanguage)) {
        BXDllStringRef out(result);
        language->Translate(&out);
    }
    return result;
}

// The log is flushed first because ExitProcess does not return; it ends the process with code 0,
// whether or not the box could be shown.
void ShowAndExit(const BXString& title, const BXString& text)
{
    if (IBXDialogs* dialogs = BXGetToolsService(&IBXToolsDLL::GetDialogs)) {
        BXMessageBoxInfo info{
            nullptr, title.GetString(), text.GetString(), MB_OK, MB_ICONINFORMATION, IDOK, IDOK, nullptr, 0};
        dialogs->ShowMessageBox(&info);
    }
    BXLogFlush();
    ::ExitProcess(0);
}

// Gives empty text when there is no settings service; the default passed for the key is also
// empty.
BXString ProductKey(const BXChar* key)
{
    BXString text;
    if (IBXSettings* settings = BXGetToolsService(&IBXToolsDLL::GetSettings)) {
        BXDllStringRef out(text);
        settings->GetKeyText(key, u"", &out);
    }
    return text;
}

using ProductKeyPtr = BXComPtr<IBXRegistryKey>;

// The plug-in's interface version: its settings entry first, then the machine's; -1 when neither says 4.
bool AcceptsPlugIn(IBXSettings* settings, const BXString& name)
{
    // Accepts a plug-in only when an IVersion of exactly 4 is read. The product settings key is
    // tried first, and any other result there falls through to the machine key, where a missing
    // key or value rejects.
    BXString path(u"Plugins\\Input\\");
    path.Append(name);
    if (ProductKeyPtr key{settings->OpenProductKey(path.GetString(), false)}) {
        int32_t version = -1;
        if (key->ReadInt(u"IVersion", &version) && version == 4)
            return true;
    }
    BXString machinePath(u"SOFTWARE\\Brenix\\Vantune\\Plugins\\Input\\");
    machinePath.Append(name);
    BXRegKey machineKey;
    DWORD version = 0;
    return machineKey.Open(HKEY_LOCAL_MACHINE, machinePath.GetString()) && machineKey.ReadDword(u"IVersion", version) &&
           version == 4;
}

// None maps to the empty string; LoadLocked logs this text only when a load has failed.
const BXChar* ErrorText(CFileTypeDatabaseError error)
{
    switch (error) {
    case CFileTypeDatabaseError::NotWellFormed:
        return u"not readable as XML";
    case CFileTypeDatabaseError::WrongRoot:
        return u"root element is not VTFA";
    case CFileTypeDatabaseError::OldVersion:
        return u"version below 1.0";
    case CFileTypeDatabaseError::None:
        break;
    }
    return u"";
}

} // namespace

// Stores only the finder; nothing is read until the first query.
CFileTypeDatabase::CFileTypeDatabase(std::function<BXString()> findFile) : m_findFile(std::move(findFile)) {}

CFileTypeDatabase& CFileTypeDatabase::Get()
{
    // Built on the first call; C++ guarantees this initialisation runs once, even across threads.
    static CFileTypeDatabase database([] { return FindResourceFile(kFileName, kResourceAny); });
    return database;
}

CFileTypeDatabase::FatalHandler CFileTypeDatabase::SetFatalHandler(FatalHandler handler)
{
    std::lock_guard<std::mutex> guard(HandlerLock());
    // Swapped under the handler lock. LoadLocked copies the handler under the same lock and calls
    // it outside, so a handler may itself call SetFatalHandler.
    return std::exchange(Handler(), std::move(handler));
}

void CFileTypeDatabase::LoadLocked()
{
    if (m_loaded)
        return;
    // Set before any work, so a failed load is never retried and its fatal message appears once
    // per database.
    m_loaded = true;
    const BXString path = m_findFile ? m_findFile() : BXString();
    BXString text;
    // An empty path or an unreadable file keeps NotWellFormed. The content is still parsed from an
    // empty string, so its version text is defined; the tests expect "Unknown" for this case.
    CFileTypeDatabaseError error = CFileTypeDatabaseError::NotWellFormed;
    if (!path.IsEmpty() && BXTextFile::ReadTextFile(path, text))
        error = m_content.Parse(text);
    else
        m_content.Parse(BXString());
    if (error != CFileTypeDatabaseError::None) {
        BXLog(BXLogId::AssocDatabaseFailed, path.IsEmpty() ? BXString(kFileName) : path, ErrorText(error),
              m_content.GetVersionText());
        // Taken before the content is reset to empty, so the message reports the parsed version,
        // for example "0.9".
        const BXString version = m_content.GetVersionText();
        m_content = CFileTypeDatabaseContent();
        BXString message = Translated(u"Failed to load file associations file.");
        message += Translated(u"This is a fatal error, so the program must close.\r\n\r\n");
        message += Translated(u"Please reinstall the latest version of the program to fix this problem.\r\n\r\n");
        BXString details;
        details.Format(Translated(u"Path: %s\r\nVersion: %s").GetString(), path, version);
        message += details;
        // Copied under the lock and called outside it.
        FatalHandler handler;
        {
            std::lock_guard<std::mutex> guard(HandlerLock());
            handler = Handler();
        }
        if (handler)
            handler(Translated(u"Information"), message);
        else
            ShowAndExit(Translated(u"Information"), message);
        // If the handler returns, every query from then on sees the empty content.
        return;
    }
    // Plug-ins are added before Finish applies the two product keys; the count is used only in the
    // log.
    const int32_t plugIns = AddInputPlugIns();
    m_content.Finish(ProductKey(u"/*/Product/DefaultFileTypes"), ProductKey(u"/*/Product/DefaultAssocFileTypes"));
    BXLog(BXLogId::AssocDatabaseLoaded, path, m_content.GetVersionText(), m_content.List(0).GetCount(),
          int32_t(m_content.MimeTable().size()), plugIns);
}

int32_t CFileTypeDatabase::AddInputPlugIns()
{
    IBXSettings* settings = BXGetToolsService(&IBXToolsDLL::GetSettings);
    if (settings == nullptr)
        return 0;
    ProductKeyPtr key{settings->OpenProductKey(u"Plugins\\Input", false)};
    if (!key)
        return 0;
    std::vector<BXString> names;
    BXString name;
    // Enumeration stops at the first index that fails. All names are collected before any plug-in
    // is checked.
    for (int32_t i = 0;; ++i) {
        BXDllStringRef out(name);
        if (!key->EnumSubKey(i, &out))
            break;
        names.push_back(name);
    }
    int32_t added = 0;
    for (const BXString& plugIn : names)
        if (AcceptsPlugIn(settings, plugIn) && m_content.AddInputPlugIn(plugIn))
            ++added;
    return added;
}

BXStringArray CFileTypeDatabase::AllEntries()
{
    // m_lock is not recursive, so LoadLocked and its helpers must never call the public queries.
    std::lock_guard<std::mutex> guard(m_lock);
    LoadLocked();
    return m_content.List(0);
}

BXStringArray CFileTypeDatabase::SupportedEntries()
{
    std::lock_guard<std::mutex> guard(m_lock);
    LoadLocked();
    return m_content.SupportedEntries();
}

BXStringArray CFileTypeDatabase::SupportedExtensions()
{
    std::lock_guard<std::mutex> guard(m_lock);
    LoadLocked();
    return m_content.SupportedExtensions();
}

BXStringArray CFileTypeDatabase::DefaultAssociationSet()
{
    std::lock_guard<std::mutex> guard(m_lock);
    LoadLocked();
    // List 8 is the default association set, while AllEntries returns list 0.
    return m_content.List(8);
}

BXStringArray CFileTypeDatabase::ListByIndex(int index, bool checkAvailability)
{
    std::lock_guard<std::mutex> guard(m_lock);
    LoadLocked();
    // An out-of-range index gives an empty list before any feature is checked.
    if (index < 0 || index >= CFileTypeDatabaseContent::kListCount)
        return BXStringArray();
    if (checkAvailability) {
        // Lists 2 and 10 need feature 18, list 3 needs 19, list 4 needs 20 and list 14 needs 2;
        // the other lists need no feature. With only 18 on, lists 2 and 10 are returned and 3, 4
        // and 14 come back empty.
        int feature = 0;
        if (index == 2 || index == 10)
            feature = 18;
        else if (index == 3)
            feature = 19;
        else if (index == 4)
            feature = 20;
        else if (index == 14)
            feature = 2;
        IBXSettings* settings = BXGetToolsService(&IBXToolsDLL::GetSettings);
        // A missing settings service counts as the feature being off.
        if (feature != 0 && (settings == nullptr || !settings->IsFeatureOn(feature)))
            return BXStringArray();
    }
    return m_content.List(index);
}

BXStringArray CFileTypeDatabase::MimeTypesFor(const BXString& extension, bool wildcard)
{
    std::lock_guard<std::mutex> guard(m_lock);
    LoadLocked();
    return m_content.MimeTypesFor(extension, wildcard);
}
