/*
 * Sets up the registrar from the machine's folders and callbacks and from the product information
 * in the tools settings, then drives the registry script. The constructor derives the launcher and
 * executable paths, the ProgID stem and the hand-off extension once; Tokens hands them to the
 * script parser. RunRegistryScript parses each line, tracks the current root and passes value
 * lines to RunValueLine, which creates, keeps, writes or deletes one value in one registry view.
 * At release, the destructor runs RegistrationPass (built-in script, product types,
 * default-programs entry) when asked, then notifies the shell. Each outcome is logged; nothing is
 * returned as an error.
 */
#include "CFileAssociationRegistrar.h"

#include "BXLog.h"
#include "BXProcessPaths.h"
#include "BXResourceFiles.h"
#include "BXSystemFacts.h"
#include "BuiltInRegistryScript.h"
#include "IBXTools.h"

#include <shlobj.h>

#include <utility>

namespace {

// Read and write on each script key; RunValueLine adds the registry-view access.
constexpr REGSAM kScriptAccess = KEY_READ | KEY_WRITE;

// A member-function pointer lets one helper read both product names and product items; without a
// settings service the text stays empty.
BXString ProductText(void (IBXSettings::*getter)(int32_t, BXDllString*), int32_t which)
{
    BXString text;
    if (IBXSettings* settings = BXGetToolsService(&IBXToolsDLL::GetSettings)) {
        BXDllStringRef out(text);
        (settings->*getter)(which, &out);
    }
    return text;
}

// "C:\Prog" becomes "C:\Prog\"; an empty folder stays empty rather than turning into a lone
// backslash.
BXString WithBackslash(BXString folder)
{
    if (!folder.IsEmpty() && !folder.HasTrailingBackslash())
        folder.Append(u'\\');
    return folder;
}

// Gives the log a readable reason for a skipped script line; None maps to an empty string.
const BXChar* ErrorName(CRegistryScriptError error)
{
    switch (error) {
    case CRegistryScriptError::FieldCount:
        return u"not five fields";
    case CRegistryScriptError::EmptyKeyPath:
        return u"empty key path";
    case CRegistryScriptError::EmptyKeyComponent:
        return u"empty key name in the path";
    case CRegistryScriptError::EmptyValueName:
        return u"empty value name";
    case CRegistryScriptError::UnterminatedCustomArt:
        return u"art file name without closing quote";
    case CRegistryScriptError::None:
        break;
    }
    return u"";
}

} // namespace

CRegistrarMachine CRegistrarMachine::FromSystem()
{
    CRegistrarMachine machine;
    machine.programFolder = WithBackslash(GetProcessPaths().GetProgramPath());
    wchar_t buffer[MAX_PATH + 1] = {};
    // GetSystemDirectoryW returns the length without the terminator on success, the needed size
    // when the buffer is too small, and 0 on failure, so only 0 < length < MAX_PATH is taken;
    // otherwise systemFolder stays empty.
    const UINT length = ::GetSystemDirectoryW(buffer, MAX_PATH);
    if (length > 0 && length < MAX_PATH)
        machine.systemFolder = WithBackslash(BXString(BXFromWide(buffer)));
    BXString module = GetProcessPaths().GetExecutablePath();
    // When the file name cannot be stripped, installerFolder stays empty.
    if (module.StripFileName())
        machine.installerFolder = module;
    machine.findResource = [](const BXString& name, int32_t kind) { return FindResourceFile(name, kind); };
    // SHCNE_ASSOCCHANGED with null items tells the shell that associations changed in general, so
    // it refreshes icons and handlers.
    machine.notifyAssociationsChanged = [] { ::SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr); };
    return machine;
}

CFileAssociationRegistrar::CFileAssociationRegistrar() : CFileAssociationRegistrar(CRegistrarMachine::FromSystem()) {}

CFileAssociationRegistrar::CFileAssociationRegistrar(CRegistrarMachine machine) : m_machine(std::move(machine))
{
    // With the test tools this gives the path programFolder + "Cantora Launcher.exe"; an empty
    // name leaves the launcher path empty, and the script and protocol commands then use the
    // executable.
    m_launcherName = ProductText(&IBXSettings::GetProductItem, IBXSettings::kLauncherName);
    // The product information names the launcher only; it lies in the program folder.
    if (!m_launcherName.IsEmpty())
        m_launcherPath = m_machine.programFolder + m_launcherName;
    // An empty program-file item leaves just the program folder.
    m_executablePath = m_machine.programFolder + ProductText(&IBXSettings::GetProductItem, IBXSettings::kProgramFile);
    m_productName = ProductText(&IBXSettings::GetProductName, 2);
    // Spaces are removed and the version label appended: "My Player" with label "7" gives
    // "MyPlayer.7".
    m_progIdStem = m_productName;
    m_progIdStem.Remove(u' ');
    m_progIdStem.AppendMany(u".", ProductText(&IBXSettings::GetProductItem, IBXSettings::kVersionLabel));
    m_mimeHandOffExtension = ProductText(&IBXSettings::GetProductItem, IBXSettings::kHandOffExtension);
    // "vtm" becomes ".vtm"; ".vtm" is left as is.
    if (m_mimeHandOffExtension.GetAt(0) != u'.')
        m_mimeHandOffExtension.Insert(0, u'.');
}

CFileAssociationRegistrar::~CFileAssociationRegistrar()
{
    // The pass runs before the notification, so the shell is told only after the values are
    // written; both flags start false, so a plain registrar does nothing at release.
    if (m_runPass)
        RegistrationPass();
    if (m_notify && m_machine.notifyAssociationsChanged) {
        m_machine.notifyAssociationsChanged();
        BXLog(BXLogId::AssocShellNotified);
    }
}

CRegistryScriptTokens CFileAssociationRegistrar::Tokens() const
{
    CRegistryScriptTokens tokens;
    tokens.installDir = m_machine.programFolder;
    tokens.systemDir = m_machine.systemFolder;
    tokens.currentDir = m_machine.installerFolder;
    tokens.productName = m_productName;
    tokens.progIdStem = m_progIdStem;
    tokens.exePath = m_executablePath;
    tokens.launcherPath = m_launcherPath;
    tokens.launcherName = m_launcherName;
    const auto find = m_machine.findResource;
    // Captures a copy of the finder, not this, so the token callback does not depend on the
    // registrar; without a finder every art name resolves to empty.
    tokens.customArt = [find](const BXString& name) { return find ? find(name, kArtAny) : BXString(); };
    return tokens;
}

void CFileAssociationRegistrar::RunRegistryScript(const BXStringArray& script)
{
    const CRegistryScriptTokens tokens = Tokens();
    const bool wow64 = BXSystemFacts().IsWow64();
    // The root persists from line to line: lines before the first Root line go to
    // HKEY_CLASSES_ROOT, and each Root line switches it for all lines that follow.
    HKEY root = HKEY_CLASSES_ROOT;
    const BXChar* rootName = u"HKEY_CLASSES_ROOT";
    for (int i = 0; i < script.GetCount(); ++i) {
        // The WOW64 flag lets the parser decide whether a value line needs a second pass.
        const CRegistryScriptLine line = CRegistryScriptLine::Parse(script[i], tokens, wow64);
        switch (line.kind) {
        case CRegistryScriptLineKind::Empty:
            break;
        case CRegistryScriptLineKind::Root:
            switch (line.root) {
            case CRegistryScriptRoot::ClassesRoot:
                root = HKEY_CLASSES_ROOT;
                rootName = u"HKEY_CLASSES_ROOT";
                break;
            case CRegistryScriptRoot::CurrentUser:
                root = HKEY_CURRENT_USER;
                rootName = u"HKEY_CURRENT_USER";
                break;
            case CRegistryScriptRoot::LocalMachine:
                root = HKEY_LOCAL_MACHINE;
                rootName = u"HKEY_LOCAL_MACHINE";
                break;
            }
            break;
        case CRegistryScriptLineKind::Skipped:
            // i + 1 gives the one-based script line number in the log.
            BXLog(BXLogId::AssocScriptLineSkipped, i + 1, ErrorName(line.error), script[i]);
            break;
        case CRegistryScriptLineKind::Value:
            RunValueLine(root, rootName, line, false);
            // On a second pass the same line is written again in the 64-bit view, after the
            // default-view write.
            if (line.passes == 2) {
                BXLog(BXLogId::AssocSecondPass64, i + 1);
                RunValueLine(root, rootName, line, true);
            }
            break;
        }
    }
}

void CFileAssociationRegistrar::RunValueLine(HKEY root, const BXChar* rootName, const CRegistryScriptLine& line,
                                             bool view64)
{
    const BXChar* viewName = view64 ? u"64-bit view" : u"default view";
    BXRegKey key;
    // The key is created when missing; when that fails, the line is logged and skipped without
    // touching any value.
    if (!BXSystemFacts().CreateRegistryKey(
            root, line.keyPath.GetString(),
            kScriptAccess | BXRegViewAccess(view64 ? BXRegView::Registry64 : BXRegView::Default), key)) {
        BXLog(BXLogId::AssocScriptKeyFailed, rootName, line.keyPath, viewName);
        return;
    }
    const BXChar* name = line.valueName.GetString();
    if (line.mode == CRegistryScriptMode::Delete) {
        // The status is logged whether or not the value existed.
        const LSTATUS status = ::RegDeleteValueW(key.Get(), BXWide(name));
        BXLog(BXLogId::AssocScriptValueDeleted, rootName, line.keyPath, viewName, line.valueName, int32_t(status));
        return;
    }
    // Create mode keeps an existing value: a string only when it reads back non-empty, so an empty
    // string is overwritten; a DWORD whenever it reads back. Other modes always write.
    if (line.mode == CRegistryScriptMode::Create) {
        BXString current;
        DWORD number = 0;
        const bool keep =
            line.isString ? (key.ReadString(name, current) && !current.IsEmpty()) : key.ReadDword(name, number);
        if (keep) {
            BXLog(BXLogId::AssocScriptValueKept, rootName, line.keyPath, viewName, line.valueName);
            return;
        }
    }
    const bool written =
        line.isString ? key.WriteString(name, line.data) : key.WriteDword(name, DWORD(line.dwordValue));
    // A DWORD is logged as its decimal text.
    BXLog(BXLogId::AssocScriptValueWritten, rootName, line.keyPath, viewName, line.valueName,
          line.isString ? line.data : BXString::Formatted(u"%d", line.dwordValue), written ? u"written" : u"failed");
}

void CFileAssociationRegistrar::RegistrationPass()
{
    BXLog(BXLogId::AssocPassStart, m_progIdStem);
    // Without a language service the text comes back untranslated; with the test tools "Open"
    // becomes "T:Open".
    const auto translate = [](const BXChar* text) {
        BXString translated(text);
        if (IBXLanguage* language = BXGetToolsService(&IBXToolsDLL::GetLanguage)) {
            BXDllStringRef out(translated);
            language->Translate(&out);
        }
        return translated;
    };
    // Whether a launcher path exists decides which built-in script is built; the script runs
    // before the product types and the default-programs entry.
    RunRegistryScript(BuildBuiltInRegistryScript(!m_launcherPath.IsEmpty(), translate));
    RegisterProductTypes(true);
    RegisterDefaultProgramsEntry();
}
