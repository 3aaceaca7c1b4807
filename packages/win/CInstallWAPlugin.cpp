/*
 * Recognises a plug-in library by its exports and records it in the product's settings. Install
 * loads it once and tries, in a fixed order, the product's input-source interface, the
 * audio-effect entry (checked in a second load by CheckEffect), a foreign input module, a foreign
 * DSP header and a visualisation header, stopping at the first kind that records. Every call into
 * the library, and every read of its memory, goes through CallPlugin, which turns a fault into a
 * logged false and sets the shared m_faulted flag; once that flag is set, no later kind is tried
 * and the library stays loaded. Keys are written through CPackageSettingsKey, each new key path is
 * collected for the uninstall list written at the end, and a running product is then told to
 * reload its plug-ins.
 */
#include "CInstallWAPlugin.h"

#include "BXFileSystem.h"
#include "BXGuardedCall.h"
#include "BXLog.h"
#include "BXWindows.h"
#include "CMessages.h"
#include "CPackageSettingsKey.h"
#include "PluginInterfaces.h"

#include <vector>

namespace {

// The window message and its wParam that NotifyProductOfPlugins sends; the product test looks for
// the command's value, 80f3, in the product's journal.
constexpr UINT kReloadPluginsMessage = WM_APP + 1000;
constexpr WPARAM kReloadPluginsCommand = 0x80F3;
// A foreign extension list is a run of strings in the plug-in's memory; a list
// longer than this is not one.
constexpr size_t kMaxForeignListBytes = 64 * 1024;

// Resolves an export by name and casts it to the caller's function type. A missing export gives a
// null Function, which each caller checks before calling, except InstallInputModule and
// InstallDsp, because Install has already seen their exports.
template <typename Function> Function Lookup(const BXLibrary& library, const BXChar* name)
{
    return reinterpret_cast<Function>(reinterpret_cast<void*>(BXGetProcedure(library, name)));
}

// Runs a call into the plug-in; a fault in it is logged, sets faulted and
// answers false.
template <typename Call> bool CallPlugin(const BXString& path, const BXChar* what, bool& faulted, Call&& call)
{
    uint32_t code = 0;
    // BXGuardedCall answers true when call returned normally; otherwise code holds the fault's
    // code for the log line.
    if (BXGuardedCall(call, &code))
        return true;
    // CallPlugin only ever sets faulted and never clears it, so one fault in a sequence of calls
    // stays visible to the caller after later calls succeed.
    faulted = true;
    BXLog(BXLogId::PluginCallFaulted, path, what, code);
    return false;
}

// Reads one information item with two calls. The first, with no buffer, answers the text's length;
// the second fills a buffer of length + 1 and must answer the same length. For a 17-character
// description the buffer holds 18 characters. A negative length, a different second answer or a
// fault gives fallback instead.
BXString InfoText(IBXInputSource* source, int32_t item, const BXChar* fallback, const BXString& path, bool& faulted)
{
    int32_t length = -1;
    std::vector<BXChar> buffer;
    bool complete = false;
    CallPlugin(path, u"input source information", faulted, [&] {
        length = source->GetInfoText(item, nullptr, 0);
        if (length < 0)
            return;
        buffer.assign(size_t(length) + 1, 0);
        complete = source->GetInfoText(item, buffer.data(), length + 1) == length;
    });
    return complete ? BXString(buffer.data(), length) : BXString(fallback);
}

// Takes the part of path after its last separator and drops the last extension:
// ...\plugins\in_effect.dll gives in_effect. A name with no dot, or whose only dot is its first
// character, is kept whole.
BXString FileNameWithoutExtension(const BXString& path)
{
    BXString name = path.RightOfLast(u"\\/");
    const int32_t dot = name.ReverseFind(u'.');
    return dot > 0 ? name.Left(dot) : name;
}

// A restorer of the process's current folder.
class CCurrentFolder {
public:
    // Records the current folder, then makes folder current for as long as the object lives.
    explicit CCurrentFolder(const BXString& folder) : m_previous(GetCurrentFolder())
    {
        ::SetCurrentDirectoryW(folder.W());
    }
    ~CCurrentFolder()
    {
        // With no saved folder, the current folder is left as the destructor finds it.
        if (!m_previous.IsEmpty())
            ::SetCurrentDirectoryW(m_previous.W());
    }
    CCurrentFolder(const CCurrentFolder&) = delete;
    CCurrentFolder& operator=(const CCurrentFolder&) = delete;

private:
    BXString m_previous;
};

// The host callback handed to the effect's entry function; every argument but the opcode is
// ignored.
intptr_t BX_PLUGIN_CALL EffectHost(BXEffectRecord*, int32_t opcode, int32_t, intptr_t, void*, float)
{
    // Opcode 1 asks the host's version; the host answers nothing else at install time.
    return opcode == 1 ? EffectContract::kHostVersion : 0;
}

} // namespace

// uninstallEntries is kept as a pointer, so it must outlive every Install call; the caller's list
// gains one entry per key written.
CInstallWAPlugin::CInstallWAPlugin(const BXString& name, BXStringArray* uninstallEntries)
    : m_name(name), m_entries(uninstallEntries)
{
}

bool CInstallWAPlugin::Install(const BXString& path, bool silent)
{
    // Cleared on each call, so the flag reflects only this library.
    m_faulted = false;
    BXLibrary library;
    // LOAD_WITH_ALTERED_SEARCH_PATH makes the loader search for the library's dependencies from
    // its own folder. A file that is missing or is not a library fails here, logs the system error
    // and shows the one message box.
    if (!BXLoadLibrary(library, path, LOAD_WITH_ALTERED_SEARCH_PATH)) {
        BXLog(BXLogId::PluginLoadFailed, path, int32_t(::GetLastError()));
        Inform(silent, BXString::Formatted(Translate(u"Cannot load plug-in.\r\n\r\n%s").GetString(), path));
        return false;
    }
    // The product's own interface comes first, so a library exporting both it and the foreign
    // input module is recorded only as an input source.
    bool recorded = InstallInputSource(library, path, silent);
    // Also reached when the input source was refused, for instance for a wrong interface version,
    // so such a library can still be recorded as an effect. CheckEffect loads the same file again
    // with its folder current and shares m_faulted.
    if (!recorded && !m_faulted && CheckEffect(path, m_faulted)) {
        // At this point the effect has no name of its own, so the file name is used: in_effect.dll
        // gives the key DSP\in_effect and a description of that name with a suffix.
        if (m_name.IsEmpty())
            m_name = FileNameWithoutExtension(path);
        BXLog(BXLogId::PluginRecognised, path, u"audio effect", m_name);
        WriteDspEntry(BXString::Formatted(u"%s (VST Plugin)", m_name), path);
        recorded = true;
    }
    // A foreign input module is tried only when the library lacks the product's export; a library
    // with both exports whose input source was refused is not reconsidered as a module.
    if (!recorded && !m_faulted && BXGetProcedure(library, PluginExports::kInputModule) != nullptr &&
        BXGetProcedure(library, PluginExports::kInputSource) == nullptr)
        recorded = InstallInputModule(library, path);
    // These kinds need only their header export. A visualisation header is refused but answers
    // true with nothing written, while a library with none of the exports returns here without
    // notifying the product.
    if (!recorded && !m_faulted) {
        if (BXGetProcedure(library, PluginExports::kDspHeader) != nullptr) {
            recorded = InstallDsp(library, path);
        } else if (BXGetProcedure(library, PluginExports::kVisualisationHeader) != nullptr) {
            BXLog(BXLogId::PluginRefused, path, u"visualisation plug-in: not supported, nothing recorded");
            Inform(silent, Translate(u"Winamp 2.x visualization plug-ins are not supported."));
            recorded = true;
        } else {
            BXLog(BXLogId::PluginRefused, path, u"no known plug-in export");
            Inform(silent, Translate(u"Unsupported plugin type.  The plugin can not be installed."));
            return false;
        }
    }
    // A fault in any earlier step lands here, whatever was recorded before it; no uninstall list
    // is written and no product is notified.
    if (m_faulted) {
        // Its unload code could fault again where nothing guards it.
        library.Release();
        BXLog(BXLogId::PluginKeptLoaded, path);
        return false;
    }
    // Written under the package name with the last key as value 0. With no caller's list nothing
    // is collected, so nothing is written.
    if (!Entries().IsEmpty())
        WriteUninstallEntries(m_name, Entries());
    // Also reached for a visualisation, which recorded nothing.
    NotifyProductOfPlugins();
    return recorded;
}

// Asks the input-source export for an object and reads its description, interface version and file
// types. Keys are written only when the version equals the supported one, and either way the
// object is released before returning.
bool CInstallWAPlugin::InstallInputSource(const BXLibrary& library, const BXString& path, bool silent)
{
    const auto getSource = Lookup<BXGetInputSourceFunction>(library, PluginExports::kInputSource);
    if (getSource == nullptr)
        return false;
    IBXInputSource* source = nullptr;
    // The export receives the tools interface. A fault or a null object both answer false; after a
    // null object Install goes on to the other kinds, after a fault it stops.
    if (!CallPlugin(path, u"input source export", m_faulted, [&] { source = getSource(BXGetTools()); }))
        return false;
    if (source == nullptr) {
        BXLog(BXLogId::PluginRefused, path, u"input source export returned no object");
        return false;
    }
    const BXString description =
        InfoText(source, IBXInputSource::kItemDescription, u"Unknown input plug-in", path, m_faulted);
    // The version arrives as text; the fallback "0" makes a source that cannot report it fail the
    // version test.
    const int32_t version = InfoText(source, IBXInputSource::kItemInterfaceVersion, u"0", path, m_faulted).ToInt();
    const BXString fileTypes = InfoText(source, IBXInputSource::kItemFileTypes, u"", path, m_faulted);
    // A source that faulted once is not asked anything again, not even to go.
    if (m_faulted)
        return false;
    // The installer's own name, when given, wins over the plug-in's description.
    if (m_name.IsEmpty())
        m_name = description;
    bool result = false;
    if (version == IBXInputSource::kSupportedInterfaceVersion) {
        BXLog(BXLogId::PluginRecognised, path, u"product input source", description);
        BXStringArray pairs;
        // For "tis;Test Source File;tis2;Second Source Type" the loop writes Input\tis and
        // Input\tis2 with their type texts. A trailing unpaired item is skipped, and an empty list
        // leaves result false, so Install goes on to the other kinds.
        pairs.Split(fileTypes, u";");
        // Pairs of (extension list, type description); an extension list holds
        // one extension, so each item pairs with the one after it.
        for (int32_t i = 0; i + 1 < pairs.GetCount(); i += 2)
            result = WriteInputEntries(pairs[i], description, pairs[i + 1], path);
    } else {
        BXLog(BXLogId::PluginRefused, path,
              BXString::Formatted(u"input source interface %d, not %d", version,
                                  IBXInputSource::kSupportedInterfaceVersion));
        // The message shows m_name, so a package name given to the constructor appears there
        // instead of the description.
        Inform(silent, BXString::Formatted(Translate(u"The input plugin '%s' is not the correct version.\r\n\r\n"
                                                     u"Plugin version: %d\r\nRequired version: %d")
                                               .GetString(),
                                           m_name, version, IBXInputSource::kSupportedInterfaceVersion));
    }
    // Released after a refused version too; only the early return on a fault skips it.
    CallPlugin(path, u"input source release", m_faulted, [&] { source->Release(); });
    // A fault in the release itself still turns a recorded source into false, and Install then
    // keeps the library loaded.
    return result && !m_faulted;
}

// Reads the foreign module's header record: an ANSI description and a list of nul-terminated
// strings that alternate between an extension group and its type text, ended by an empty string.
bool CInstallWAPlugin::InstallInputModule(const BXLibrary& library, const BXString& path)
{
    const auto getModule = Lookup<BXInputModuleFunction>(library, PluginExports::kInputModule);
    const BXInputModuleHeadNative* module = nullptr;
    BXString description;
    std::vector<std::pair<BXString, BXString>> pairs;
    // The record and its texts live in the plug-in's memory, so reading them
    // is as unsafe as calling it.
    const bool read = CallPlugin(path, u"input module export", m_faulted, [&] {
        module = getModule();
        if (module == nullptr)
            return;
        const char* descriptionText = reinterpret_cast<const char*>(module->description);
        if (descriptionText != nullptr)
            description = BXString::FromAnsi(descriptionText);
        const char* list = reinterpret_cast<const char*>(module->fileExtensions);
        size_t consumed = 0;
        // For abc;abd\0ABC Audio File\0xyz\0XYZ Audio File\0\0 the loop yields two pairs, and
        // WriteInputEntries later splits the first group into abc and abd. Reading stops at an
        // empty group, after an empty type text, or once 64 KiB have been consumed.
        while (list != nullptr && *list != 0 && consumed < kMaxForeignListBytes) {
            // The + 1 counts the terminator, so list + extensionsBytes is the start of the next
            // string.
            const size_t extensionsBytes = ::strnlen(list, kMaxForeignListBytes) + 1;
            const char* typeText = list + extensionsBytes;
            const size_t typeBytes = ::strnlen(typeText, kMaxForeignListBytes) + 1;
            pairs.emplace_back(BXString::FromAnsi(list), BXString::FromAnsi(typeText));
            consumed += extensionsBytes + typeBytes;
            // After an empty type text there is no further pair to read.
            list = *typeText != 0 ? typeText + typeBytes : nullptr;
        }
    });
    // A fault in any read leaves the pairs collected so far unused.
    if (!read)
        return false;
    // Install then still tries the DSP and visualisation headers.
    if (module == nullptr) {
        BXLog(BXLogId::PluginRefused, path, u"input module export returned no record");
        return false;
    }
    if (m_name.IsEmpty())
        m_name = description;
    BXLog(BXLogId::PluginRecognised, path, u"foreign input plug-in", description);
    // Every pair is written even if some keys fail; the answer is true once the record was read,
    // even when it has no pairs.
    for (const auto& [extensions, typeDescription] : pairs)
        WriteInputEntries(extensions, description, typeDescription, path);
    return true;
}

// Records a library with a foreign DSP header under its ANSI description, which also becomes the
// key name when no name was given.
bool CInstallWAPlugin::InstallDsp(const BXLibrary& library, const BXString& path)
{
    const auto getHeader = Lookup<BXDspHeaderFunction>(library, PluginExports::kDspHeader);
    BXString description;
    const bool read = CallPlugin(path, u"DSP header export", m_faulted, [&] {
        const BXDspHeadNative* header = getHeader();
        // A null header or description leaves the description empty.
        const char* text = header != nullptr ? reinterpret_cast<const char*>(header->description) : nullptr;
        if (text != nullptr)
            description = BXString::FromAnsi(text);
    });
    if (!read)
        return false;
    if (m_name.IsEmpty())
        m_name = description;
    BXLog(BXLogId::PluginRecognised, path, u"foreign DSP plug-in", description);
    WriteDspEntry(description, path);
    return true;
}

// Creates one key Plugins\Input\<extension> for each non-empty item of a ;-separated list, so
// "abc;abd" gives two keys with the same texts. An empty item, as from ";;" or a trailing ";", is
// skipped.
bool CInstallWAPlugin::WriteInputEntries(const BXString& extensions, const BXString& description,
                                         const BXString& typeDescription, const BXString& path)
{
    BXStringArray list;
    list.Split(extensions, u";");
    for (int32_t i = 0; i < list.GetCount(); ++i) {
        if (list[i].IsEmpty())
            continue;
        const BXString subKey = BXString(u"Plugins\\Input\\") + list[i];
        CPackageSettingsKey key(subKey, true);
        // The uninstall entry is added before the writes, so a key whose values fail to write is
        // still listed for removal.
        if (m_entries != nullptr)
            m_entries->Add(BXString(u"K") + CPackageSettingsKey::FullPath(subKey));
        // The && chain stops at the first failed write. The outcome is only logged and the method
        // answers true regardless, so one bad key does not stop the others.
        const bool ok = key.WriteString(u"Path", path) && key.WriteString(u"Plugin Description", description) &&
                        key.WriteString(u"File Description", typeDescription) && key.WriteString(u"Name", m_name) &&
                        key.WriteInt(u"IVersion", 4);
        // Removes a "strPath" value left in the key by an earlier record; the module test seeds
        // one and expects it gone.
        key.DeleteValue(u"strPath");
        BXLog(BXLogId::PluginKeyWritten, subKey, path, ok ? u"written" : u"failed");
    }
    return true;
}

// The key is named after m_name, not the description, and IVersion is 1 here against 4 for input
// keys; the answer is whether all three values were written.
bool CInstallWAPlugin::WriteDspEntry(const BXString& description, const BXString& path)
{
    const BXString subKey = BXString(u"Plugins\\DSP\\") + m_name;
    CPackageSettingsKey key(subKey, true);
    if (m_entries != nullptr)
        m_entries->Add(BXString(u"K") + CPackageSettingsKey::FullPath(subKey));
    const bool ok =
        key.WriteString(u"Path", path) && key.WriteString(u"Description", description) && key.WriteInt(u"IVersion", 1);
    BXLog(BXLogId::PluginKeyWritten, subKey, path, ok ? u"written" : u"failed");
    return ok;
}

void CInstallWAPlugin::Inform(bool silent, const BXString& text)
{
    // Every box is titled with the translated "Information"; silent suppresses the box only, and
    // the callers' logging still happens.
    if (!silent)
        ShowMessage(nullptr, text, Translate(u"Information"));
}

// Discards the fault flag, so a faulting effect only answers false here.
bool CInstallWAPlugin::EffectCheck(const BXString& path)
{
    bool faulted = false;
    return CheckEffect(path, faulted);
}

bool CInstallWAPlugin::CheckEffect(const BXString& path, bool& faulted)
{
    // The folder part of path becomes current for the load. CCurrentFolder is declared before
    // library, so the library is released first and the folder restored after.
    BXString folder = path;
    folder.StripFileName();
    CCurrentFolder current(folder);
    BXLibrary library;
    if (!BXLoadLibrary(library, path, LOAD_WITH_ALTERED_SEARCH_PATH))
        return false;
    // The newer entry name is preferred; the older one is used only when the newer is missing.
    auto main = Lookup<BXEffectMainFunction>(library, PluginExports::kEffectMain);
    if (main == nullptr)
        main = Lookup<BXEffectMainFunction>(library, PluginExports::kEffectMainOld);
    if (main == nullptr)
        return false;
    BXEffectRecord* effect = nullptr;
    int32_t magic = 0;
    // -1 and 0 mark steps not reached; the log shows -1 for both unless the effect was usable.
    intptr_t open = -1;
    intptr_t version = 0;
    bool usable = false;
    const bool returned = CallPlugin(path, u"audio effect entry", faulted, [&] {
        effect = main(EffectHost);
        magic = effect != nullptr ? effect->magic : 0;
        // A record is usable only with the contract's magic and a dispatcher; otherwise nothing
        // more is called.
        usable = effect != nullptr && magic == EffectContract::kMagic && effect->dispatcher != nullptr;
        if (!usable)
            return;
        open = effect->dispatcher(effect, EffectContract::kOpcodeOpen, 0, 0, nullptr, 0.0f);
        // The version is asked only after an open that answered 0, and close is sent whenever open
        // was sent, whatever it answered.
        version = open == 0 ? effect->dispatcher(effect, EffectContract::kOpcodeVersion, 0, 0, nullptr, 0.0f) : 0;
        effect->dispatcher(effect, EffectContract::kOpcodeClose, 0, 0, nullptr, 0.0f);
    });
    // A fault leaves this load mapped for the same reason as in Install; the caller's faulted flag
    // is already set.
    if (!returned) {
        library.Release();
        BXLog(BXLogId::PluginKeptLoaded, path);
        return false;
    }
    // Both an open answering 0 and a version no higher than the contract's limit are needed, so an
    // effect reporting a higher version is refused.
    const bool accepted = usable && open == 0 && version <= EffectContract::kHighestVersion;
    BXLog(BXLogId::PluginEffectChecked, path, magic, usable ? int32_t(open) : -1, usable ? int32_t(version) : -1,
          accepted ? u"accepted" : u"refused");
    return accepted;
}

// Finds the product's main window by its class; when none is running this does nothing.
void NotifyProductOfPlugins()
{
    HWND product = ::FindWindowW(L"VTFrame", nullptr);
    if (product == nullptr)
        return;
    DWORD_PTR answer = 0;
    // Sent rather than posted, so the call returns once the window has handled the message, unless
    // the window is hung or 5 seconds pass; the window's answer is not used.
    const bool delivered = ::SendMessageTimeoutW(product, kReloadPluginsMessage, kReloadPluginsCommand, 0,
                                                 SMTO_ABORTIFHUNG | SMTO_BLOCK, 5000, &answer) != 0;
    BXLog(BXLogId::PluginProductNotified, delivered ? u"delivered" : u"not delivered");
}
