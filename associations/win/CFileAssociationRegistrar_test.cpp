/*
 * Tests CFileAssociationRegistrar against the real registry. Each test builds a registrar from
 * TestMachine over a small file type database. It then drives the registrar through its flags or
 * RunRegistryScript, dumps HKEY_CLASSES_ROOT, HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE, and
 * compares them with the expectation scripts below. Flag-driven writes happen only when the
 * registrar goes out of scope, so those tests close a block before checking. RecordingFacts is
 * installed as the system facts for every test, so key creations can be inspected and WOW64 can be
 * switched on.
 */
#include "CFileAssociationRegistrar.h"

#include "BXLog.h"
#include "BXResourceFiles.h"
#include "BXScopedTempFolder.h"
#include "BXSystemFacts.h"
#include "BXTestRegistry.h"
#include "CAssociationsTestTools.h"
#include "BXRegistrySnapshot.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

// Answers WOW64 as told and records every key the registrar creates.
class RecordingFacts final : public BXOsSystemFacts {
public:
    // One key creation as RecordingFacts saw it. Calls are kept in order, so two passes can be
    // compared element by element.
    struct Call {
        HKEY root;
        std::u16string path;
        REGSAM access;
    };
    // Returned by IsWow64; a test sets it before the registrar runs its pass to trigger the second
    // 64-bit pass.
    bool m_wow64 = false;
    std::vector<Call> m_calls;

    bool IsWow64() override { return m_wow64; }
    // Records the call first and then forwards to the base class, so keys are really created and
    // the dumps still see them; a failed creation is recorded too.
    bool CreateRegistryKey(HKEY parent, const BXChar* subKey, REGSAM access, BXRegKey& key) override
    {
        m_calls.push_back({parent, subKey, access});
        return BXOsSystemFacts::CreateRegistryKey(parent, subKey, access, key);
    }
};

// notified and passDoneAtNotify are optional; when they are null the notification callback has no
// visible effect.
CRegistrarMachine TestMachine(CFileTypeDatabase* database, int* notified = nullptr, bool* passDoneAtNotify = nullptr)
{
    CRegistrarMachine machine;
    machine.database = database;
    machine.programFolder = u"C:\\P\\";
    machine.systemFolder = u"C:\\windows\\system32\\";
    machine.installerFolder = u"C:\\Package\\";
    // Only kArtAny yields a path under C:\Art\. Any other kind yields the text "wrong kind", which
    // would show up in the dumped DefaultIcon values and fail the comparison.
    machine.findResource = [](const BXString& name, int32_t kind) {
        return kind == kArtAny ? BXString(u"C:\\Art\\") + name : BXString(u"wrong kind");
    };
    // At the moment of notification, passDoneAtNotify records whether the PlayMedia command key
    // from the end of the built-in script already exists. This lets a test show that the shell is
    // told only after the script ran.
    machine.notifyAssociationsChanged = [notified, passDoneAtNotify] {
        if (notified != nullptr)
            ++*notified;
        if (passDoneAtNotify != nullptr)
            *passDoneAtNotify = KeyExists(HKEY_CLASSES_ROOT, L"Cantora.23.PlayMedia\\shell\\Start\\command");
    };
    return machine;
}

// Replaces every occurrence of from. The search resumes after the inserted text, so a replacement
// that contains from, such as "$" by "\"$\"", does not loop forever.
std::wstring Replace(std::wstring text, const std::wstring& from, const std::wstring& to)
{
    for (size_t at = text.find(from); at != std::wstring::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The built-in script as it must land for the product Cantora 23 with its
// launcher, "#" marking DWORD data, "@" the AutoPlay handlers key, "L" lines
// the launcher command prefix.
const wchar_t* const kClassesRoot = LR"(Cantora.23.File||Cantora file
Cantora.23.File\shell||Play
Cantora.23.File\shell\open\command||$ /Play "%L"
Cantora.23.File\shell\Play||&Play in Cantora
Cantora.23.File\shell\Play\command||$ /Play "%L"
Cantora.23.File\DefaultIcon||"C:\Art\fileimage.ico"
Applications\Cantora Launcher.exe||Cantora file
Applications\Cantora Launcher.exe\shell||Play
Applications\Cantora Launcher.exe\shell\open\command||$ /Play "%L"
Applications\Cantora Launcher.exe\shell\Play||&Play in Cantora
Applications\Cantora Launcher.exe\shell\Play\command||$ /Play "%L"
Cantora.23.Pack||Cantora.23.Pack
Cantora.23.Pack|BrowserFlags|#8
Cantora.23.Pack|EditFlags|#65536
Cantora.23.Pack|Content Type|application/x-vantune-vtp
Cantora.23.Pack\shell\open\command||"C:\P\PackageInstaller.exe" /Install "%L"
Cantora.23.Pack\DefaultIcon||"C:\P\PackageInstaller.exe",1
Cantora.23.Playlist||Cantora.23.Playlist
Cantora.23.Playlist|BrowserFlags|#8
Cantora.23.Playlist|EditFlags|#65536
Cantora.23.Playlist|Content Type|application/x-vantune-mpl
Cantora.23.Playlist\shell\open\command||$ /Play "%L"
Cantora.23.Playlist\DefaultIcon||"C:\Art\fileimage.ico"
Cantora.23.Subscribe||Cantora.23.Subscribe
Cantora.23.Subscribe|BrowserFlags|#8
Cantora.23.Subscribe|EditFlags|#65536
Cantora.23.Subscribe\shell\open\command||$ /Subscribe "%L"
Cantora.23.Subscribe\DefaultIcon||"C:\Art\fileimage.ico"
Cantora.23.Mime||Cantora.23.Mime
Cantora.23.Mime|BrowserFlags|#8
Cantora.23.Mime|EditFlags|#65536
Cantora.23.Mime\shell\open\command||$ /Mime "%L"
Cantora.23.Mime\DefaultIcon||"C:\Art\fileimage.ico"
MIME\Database\Content Type\application/podcast+xml|Extension|.podcast
MIME\Database\Content Type\application/rss+xml|Extension|.rss
.vtp||Cantora.23.Pack
.mpl||Cantora.23.Playlist
.vts||Cantora.23.Pack
MIME\Database\Content Type\application/x-vantune-vtp|Extension|.vtp
MIME\Database\Content Type\application/x-vantune-mpl|Extension|.mpl
MIME\Database\Content Type\application/x-vantune-vta|Extension|.vta
Cantora.23.BurnCD\DefaultIcon||"C:\P\Cantora.exe",1
Cantora.23.BurnCD\shell\Burn\command||$ /Burn "%L"
Cantora.23.Rip\DefaultIcon||"C:\P\Cantora.exe",1
Cantora.23.Rip\shell\Start\command||$ /Rip "%L"
Cantora.23.PlayAudioCD\DefaultIcon||"C:\P\Cantora.exe",1
Cantora.23.PlayAudioCD\shell\Play\command||$ /AudioCD "%L"
Cantora.23.PlayDVDVideo\DefaultIcon||"C:\P\Cantora.exe",1
Cantora.23.PlayDVDVideo\shell\Play\command||$ /DVDVideo "%L"
Cantora.23.PlayBluray\DefaultIcon||"C:\P\Cantora.exe",1
Cantora.23.PlayBluray\shell\Play\command||$ /Bluray "%L"
Cantora.23.Start\DefaultIcon||"C:\P\Cantora.exe",1
Cantora.23.Start\shell\Start\command||$ /Start
Cantora.23.PlayMedia\DefaultIcon||"C:\P\Cantora.exe",1
Cantora.23.PlayMedia\shell\Start\command||$ /Play "%L"
.vtm||Cantora.23.Mime
.vtm|PerceivedType|
.vtm|Content Type|
)";

// Expected values under HKEY_CURRENT_USER. The first line's value name is the launcher path
// itself, so that line has nothing to name when no launcher is configured.
const wchar_t* const kCurrentUser =
    LR"(Software\Netscape\Netscape Navigator\User Trusted External Applications|C:\P\Cantora Launcher.exe|Yes
Software\Microsoft\Keyboard\Native Media Players\Cantora|AppName|Cantora
Software\Microsoft\Keyboard\Native Media Players\Cantora|ExePath|C:\P\Cantora.exe
)";

// Expected autoplay values under HKEY_LOCAL_MACHINE, each "@" standing for kAutoplayKey; a
// trailing empty field means empty data. Three event handlers name BXPlayMediaOnArrival, and
// PlayCDAudioOnArrival names two handlers.
const wchar_t* const kLocalMachine = LR"(@\CancelAutoplay\CLSID|21369263-6C67-4a4d-9202-B34D2A5CBC85|
@\EventHandlers\MTPMediaPlayerArrival|BXMTPHandler|
@\Handlers\BXMTPHandler|Action|T:Synchronize media files to this device
@\Handlers\BXMTPHandler|DefaultIcon|"C:\Art\fileimage.ico"
@\Handlers\BXMTPHandler|ProgID|Shell.HWEventHandlerShellExecute
@\Handlers\BXMTPHandler|InvokeVerb|Start
@\Handlers\BXMTPHandler|Provider|Cantora
@\Handlers\BXMTPHandler|InitCmdLine|"C:\P\Cantora.exe"
@\EventHandlers\HandleCDBurningOnArrival|BXBurnCDOnArrival|
@\Handlers\BXBurnCDOnArrival|Action|T:Burn a CD or DVD
@\Handlers\BXBurnCDOnArrival|DefaultIcon|"C:\Art\fileimage.ico"
@\Handlers\BXBurnCDOnArrival|InvokeProgID|Cantora.23.BurnCD
@\Handlers\BXBurnCDOnArrival|InvokeVerb|Burn
@\Handlers\BXBurnCDOnArrival|Provider|Cantora
@\EventHandlers\PlayCDAudioOnArrival|BXCDAudioOnArrival|
@\Handlers\BXCDAudioOnArrival|Action|T:Play an audio CD
@\Handlers\BXCDAudioOnArrival|DefaultIcon|"C:\Art\fileimage.ico"
@\Handlers\BXCDAudioOnArrival|InvokeProgID|Cantora.23.PlayAudioCD
@\Handlers\BXCDAudioOnArrival|InvokeVerb|Play
@\Handlers\BXCDAudioOnArrival|Provider|Cantora
@\EventHandlers\PlayCDAudioOnArrival|BXRipCDOnArrival|
@\Handlers\BXRipCDOnArrival|Action|T:Rip an audio CD
@\Handlers\BXRipCDOnArrival|DefaultIcon|"C:\Art\fileimage.ico"
@\Handlers\BXRipCDOnArrival|InvokeProgID|Cantora.23.Rip
@\Handlers\BXRipCDOnArrival|InvokeVerb|Start
@\Handlers\BXRipCDOnArrival|Provider|Cantora
@\EventHandlers\PlayDVDMovieOnArrival|BXPlayDVDOnArrival|
@\Handlers\BXPlayDVDOnArrival|Action|T:Play DVD Video
@\Handlers\BXPlayDVDOnArrival|DefaultIcon|"C:\Art\fileimage.ico"
@\Handlers\BXPlayDVDOnArrival|InvokeProgID|Cantora.23.PlayDVDVideo
@\Handlers\BXPlayDVDOnArrival|InvokeVerb|Play
@\Handlers\BXPlayDVDOnArrival|Provider|Cantora
@\EventHandlers\PlayBluRayOnArrival|BXPlayBlurayOnArrival|
@\Handlers\BXPlayBlurayOnArrival|Action|T:Play Blu-ray
@\Handlers\BXPlayBlurayOnArrival|DefaultIcon|"C:\Art\fileimage.ico"
@\Handlers\BXPlayBlurayOnArrival|InvokeProgID|Cantora.23.PlayBluray
@\Handlers\BXPlayBlurayOnArrival|InvokeVerb|Play
@\Handlers\BXPlayBlurayOnArrival|Provider|Cantora
@\EventHandlers\PlayMusicFilesOnArrival|BXPlayMediaOnArrival|
@\EventHandlers\ShowPicturesOnArrival|BXPlayMediaOnArrival|
@\EventHandlers\PlayVideoFilesOnArrival|BXPlayMediaOnArrival|
@\Handlers\BXPlayMediaOnArrival|Action|T:Play Media
@\Handlers\BXPlayMediaOnArrival|DefaultIcon|"C:\Art\fileimage.ico"
@\Handlers\BXPlayMediaOnArrival|InvokeProgID|Cantora.23.PlayMedia
@\Handlers\BXPlayMediaOnArrival|InvokeVerb|Play
@\Handlers\BXPlayMediaOnArrival|Provider|Cantora
)";

// Default Programs values, also under HKEY_LOCAL_MACHINE, which the release test merges with
// kLocalMachine. The FileAssociations lines match the fixture's VTTypes mp3, mp2 and mpl, each
// mapped to the ProgID of its description group.
const wchar_t* const kDefaultPrograms = LR"(Software\Clients\Media\Cantora Media||Cantora Media
Software\Clients\Media\Cantora Media\shell\open\command||C:\P\Cantora.exe
Software\Clients\Media\Cantora Media\DefaultIcon||C:\Art\Application.ico
Software\Clients\Media\Cantora Media\Capabilities|ApplicationName|Cantora Media
Software\Clients\Media\Cantora Media\Capabilities|ApplicationDescription|Cantora Media
Software\Clients\Media\Cantora Media\Capabilities\FileAssociations|.mp3|Cantora.23.File
Software\Clients\Media\Cantora Media\Capabilities\FileAssociations|.mp2|Cantora.23.File
Software\Clients\Media\Cantora Media\Capabilities\FileAssociations|.mpl|Cantora.23.Playlist
Software\RegisteredApplications|Cantora Media|Software\Clients\Media\Cantora Media\Capabilities
)";

// Substituted for "@" by Expected; the WOW64 test uses the same path, with a trailing backslash,
// to pick out autoplay keys.
constexpr const wchar_t* kAutoplayKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\AutoplayHandlers";

// "$" is replaced before "@", and each "$" becomes the quoted launcher. For example, $ /Play "%L"
// becomes "C:\P\Cantora Launcher.exe" /Play "%L"; with an empty launcher it becomes "" /Play "%L".
std::map<std::wstring, std::wstring> Expected(const wchar_t* lines, const std::wstring& launcher)
{
    return ExpectedRegistryValues(Replace(Replace(lines, L"$", L"\"" + launcher + L"\""), L"@", kAutoplayKey));
}

// m_facts is declared before m_scopedFacts, which receives a reference to it, so m_facts is
// constructed earlier and destroyed later.
class CFileAssociationRegistrarTest : public testing::Test {
protected:
    CFileAssociationRegistrarTest()
    {
        // Lists mp3 and mp2 in the Audio group, plus an "Other (xyz)" entry, and mpl in the
        // Playlist group; VTTypes names the same three types.
        m_folder.WriteFile("FileAssociations.xml", R"(<VTFA version="1.0">
<DescriptionTypes><Audio>MPEG Audio (mp3,mp2);Other (xyz)</Audio><Playlist>mpl</Playlist></DescriptionTypes>
<VTTypes>mp3;mp2;mpl</VTTypes></VTFA>)");
        const BXString path(BXFromWide((m_folder.Path() / "FileAssociations.xml").c_str()));
        // The database reads this file only on its first query, which here comes from the
        // registrar.
        m_database = std::make_unique<CFileTypeDatabase>([path] { return path; });
    }
    BXScopedTempFolder m_folder;
    std::unique_ptr<CFileTypeDatabase> m_database;
    // The three roots the tests dump; they must start empty, as the first check in the release
    // test confirms.
    BXTestRegistry m_registry{HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE};
    CAssociationsTestTools m_tools;
    RecordingFacts m_facts;
    BXScopedSystemFacts m_scopedFacts{m_facts};
};

} // namespace

TEST_F(CFileAssociationRegistrarTest, FieldsComeFromTheProductInformation)
{
    // Name slot 2 feeds the ProgID stem: spaces are dropped and the version label follows a dot,
    // giving "CantoraMediaPlayer.23".
    m_tools.m_names[2] = u"Cantora Media Player";
    m_tools.m_items[IBXSettings::kVersionLabel] = u"23";
    CFileAssociationRegistrar registrar(TestMachine(m_database.get()));
    EXPECT_EQ(registrar.GetProgIdStem(), BXString(u"CantoraMediaPlayer.23"));
    // The launcher path is programFolder followed by the launcher name from settings; the
    // executable path is built from the same folder.
    EXPECT_EQ(registrar.GetLauncherPath(), BXString(u"C:\\P\\Cantora Launcher.exe"));
    EXPECT_EQ(registrar.GetLauncherName(), BXString(u"Cantora Launcher.exe"));
    EXPECT_EQ(registrar.GetExecutablePath(), BXString(u"C:\\P\\Cantora.exe"));
    // ".vtm" comes back before kHandOffExtension is set, so it is also what the registrar returns
    // with that setting absent.
    EXPECT_EQ(registrar.GetMimeHandOffExtension(), BXString(u".vtm"));
    // Both flags start off, so a registrar that is only created and destroyed neither writes nor
    // notifies.
    EXPECT_FALSE(registrar.GetRunPass());
    EXPECT_FALSE(registrar.GetNotify());

    m_tools.m_items[IBXSettings::kHandOffExtension] = u".vtm";
    // Removing the launcher name gives an empty launcher path rather than programFolder alone.
    m_tools.m_items.erase(IBXSettings::kLauncherName);
    CFileAssociationRegistrar other(TestMachine(m_database.get()));
    EXPECT_EQ(other.GetMimeHandOffExtension(), BXString(u".vtm"));
    EXPECT_TRUE(other.GetLauncherPath().IsEmpty());
}

TEST_F(CFileAssociationRegistrarTest, ReleaseRunsTheBuiltInScriptThenNotifiesTheShell)
{
    int notified = 0;
    bool passDoneAtNotify = false;
    {
        // The registrar lives only in this block; its destruction runs the script and then
        // notifies.
        CFileAssociationRegistrar registrar(TestMachine(m_database.get(), &notified, &passDoneAtNotify));
        registrar.SetRunPass(true);
        registrar.SetNotify(true);
        // Setting the flags writes nothing yet.
        EXPECT_TRUE(DumpRegistryValues(HKEY_CLASSES_ROOT).empty());
    }
    EXPECT_EQ(notified, 1);
    // True means the script's keys already existed when the shell was notified.
    EXPECT_TRUE(passDoneAtNotify);
    const std::wstring launcher = L"C:\\P\\Cantora Launcher.exe";
    EXPECT_EQ(DumpRegistryValues(HKEY_CLASSES_ROOT), Expected(kClassesRoot, launcher));
    EXPECT_EQ(DumpRegistryValues(HKEY_CURRENT_USER), Expected(kCurrentUser, launcher));
    std::map<std::wstring, std::wstring> machine = Expected(kLocalMachine, launcher);
    // The two scripts share no key, so merge yields their union.
    machine.merge(Expected(kDefaultPrograms, launcher));
    EXPECT_EQ(DumpRegistryValues(HKEY_LOCAL_MACHINE), machine);
    // Without WOW64, every key is created with this one access mask, and no second-pass entry is
    // logged.
    for (const RecordingFacts::Call& call : m_facts.m_calls)
        EXPECT_EQ(call.access, REGSAM(0x2001F));
    EXPECT_EQ(m_tools.CountOf(int32_t(BXLogId::AssocSecondPass64)), 0);
    EXPECT_EQ(m_tools.CountOf(int32_t(BXLogId::AssocShellNotified)), 1);
}

TEST_F(CFileAssociationRegistrarTest, WithoutALauncherTheLauncherKeysAndTheTrustedEntryAreLeftOut)
{
    m_tools.m_items.erase(IBXSettings::kLauncherName);
    {
        CFileAssociationRegistrar registrar(TestMachine(m_database.get()));
        registrar.SetRunPass(true);
    }
    // With an empty launcher, each "$" becomes an empty quoted string, as the check below
    // confirms.
    std::map<std::wstring, std::wstring> expected = Expected(kClassesRoot, L"");
    std::erase_if(expected, [](const auto& item) { return item.first.starts_with(L"Applications\\"); });
    EXPECT_EQ(DumpRegistryValues(HKEY_CLASSES_ROOT), expected);
    EXPECT_EQ(expected[L"Cantora.23.File\\shell\\open\\command|"], L"SZ:\"\" /Play \"%L\"");
    // The trusted-application line names its value by the launcher path: with none it would land on the
    // key's default value.
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, L"Software\\Netscape"));
    // Only the two Keyboard lines of kCurrentUser remain.
    EXPECT_EQ(DumpRegistryValues(HKEY_CURRENT_USER).size(), 2u);
}

TEST_F(CFileAssociationRegistrarTest, UnderWow64AutoplayLinesAreWrittenAgainInThe64BitView)
{
    // Set before the registrar is created, so its pass sees WOW64.
    m_facts.m_wow64 = true;
    {
        CFileAssociationRegistrar registrar(TestMachine(m_database.get()));
        registrar.SetRunPass(true);
    }
    std::vector<std::tuple<HKEY, std::u16string>> firstPass;
    std::vector<std::tuple<HKEY, std::u16string>> secondPass;
    // Sorts creations by access mask. The mask that differs from the usual one marks the second
    // pass; every other creation must use the usual mask, and of those only the autoplay keys are
    // kept for comparison.
    for (const RecordingFacts::Call& call : m_facts.m_calls) {
        const bool autoplay = call.path.starts_with(u"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\"
                                                    u"AutoplayHandlers\\");
        if (call.access == REGSAM(0x2011F)) {
            secondPass.emplace_back(call.root, call.path);
        } else {
            EXPECT_EQ(call.access, REGSAM(0x2001F));
            if (autoplay)
                firstPass.emplace_back(call.root, call.path);
        }
    }
    // Prevents two empty vectors from comparing equal and passing.
    ASSERT_FALSE(firstPass.empty());
    // The second pass repeats exactly the first pass's autoplay key creations, in the same order,
    // and nothing else.
    EXPECT_EQ(secondPass, firstPass);
    for (const auto& [root, path] : secondPass)
        EXPECT_EQ(root, HKEY_LOCAL_MACHINE);
    // One log entry is expected for each key created in the second pass.
    EXPECT_EQ(m_tools.CountOf(int32_t(BXLogId::AssocSecondPass64)), int(secondPass.size()));
    std::map<std::wstring, std::wstring> autoplay;
    // Filtering on Software\Microsoft leaves out the Default Programs values under
    // Software\Clients and Software\RegisteredApplications. The remaining autoplay values must
    // equal the single-pass expectation.
    for (const auto& [path, value] : DumpRegistryValues(HKEY_LOCAL_MACHINE))
        if (path.starts_with(L"Software\\Microsoft"))
            autoplay[path] = value;
    EXPECT_EQ(autoplay, Expected(kLocalMachine, L"C:\\P\\Cantora Launcher.exe"));
}

TEST_F(CFileAssociationRegistrarTest, ReleaseWithoutFlagsWritesNothing)
{
    int notified = 0;
    {
        // Neither flag is set.
        CFileAssociationRegistrar registrar(TestMachine(m_database.get(), &notified));
    }
    EXPECT_EQ(notified, 0);
    EXPECT_TRUE(DumpRegistryValues(HKEY_CLASSES_ROOT).empty());
    EXPECT_TRUE(DumpRegistryValues(HKEY_LOCAL_MACHINE).empty());
    {
        CFileAssociationRegistrar registrar(TestMachine(m_database.get(), &notified));
        // Notify alone calls the shell callback once without running the script.
        registrar.SetNotify(true);
    }
    EXPECT_EQ(notified, 1);
    EXPECT_TRUE(DumpRegistryValues(HKEY_CLASSES_ROOT).empty());
}

TEST_F(CFileAssociationRegistrarTest, ScriptModesTypesAndRoots)
{
    HKEY key = nullptr;
    // Existing values show how each mode treats data already present: a non-empty string, an empty
    // string, a DWORD, a string where the script asks for a number, and a value to delete.
    ASSERT_EQ(::RegCreateKeyExW(HKEY_CLASSES_ROOT, L"K", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr), 0);
    const wchar_t kept[] = L"theirs";
    const DWORD seven = 7;
    ::RegSetValueExW(key, L"KeepText", 0, REG_SZ, reinterpret_cast<const BYTE*>(kept), sizeof(kept));
    ::RegSetValueExW(key, L"EmptyText", 0, REG_SZ, reinterpret_cast<const BYTE*>(L""), sizeof(wchar_t));
    ::RegSetValueExW(key, L"KeepNumber", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&seven), sizeof(seven));
    ::RegSetValueExW(key, L"TextNotNumber", 0, REG_SZ, reinterpret_cast<const BYTE*>(kept), sizeof(kept));
    ::RegSetValueExW(key, L"Gone", 0, REG_SZ, reinterpret_cast<const BYTE*>(kept), sizeof(kept));
    ::RegCloseKey(key);

    // A script line has five fields: key, value name, data, type and mode. A bare root name
    // switches the root for the lines that follow.
    BXStringArray script;
    for (const BXChar* line :
         {u"K|Default|first|STRING|MODIFY", u"K|default|named|STRING|MODIFY", u"K|KeepText|new|STRING|CREATE",
          u"K|EmptyText|filled|STRING|CREATE", u"K|KeepNumber|9|DWORD|CREATE", u"K|TextNotNumber|12abc|WORD|CREATE",
          u"K|Gone||STRING|DELETE", u"K|Missing||STRING|DELETE", u"Fresh|Missing||STRING|DELETE",
          u"K|Number|abc|DWORD|MODIFY", u"K|Six|a|STRING|MODIFY|x", u"hkey_local_machine", u"HKEY_CURRENT_USER",
          u"U|V|user|STRING|", u"HKEY_LOCAL_MACHINE", u"M|V|machine|STRING|MODIFY"}) {
        script.Add(BXString(line));
    }
    CFileAssociationRegistrar registrar(TestMachine(m_database.get()));
    registrar.RunRegistryScript(script);

    // "Default" names the key's default value, while lowercase "default" is an ordinary value.
    // CREATE keeps existing non-empty data of the same type ("theirs", 7) but fills the empty
    // string. It also replaces the string "theirs" with the DWORD 12 read from "12abc". WORD data
    // is stored as a DWORD, "abc" read as a number gives 0, and DELETE removes Gone.
    EXPECT_EQ(DumpRegistryValues(HKEY_CLASSES_ROOT), ExpectedRegistryValues(LR"(K||first
K|default|named
K|KeepText|theirs
K|EmptyText|filled
K|KeepNumber|#7
K|TextNotNumber|#12
K|Number|#0
)"));
    // DELETE of a missing value still creates its key when the key does not exist.
    EXPECT_TRUE(KeyExists(HKEY_CLASSES_ROOT, L"Fresh"));
    // An empty mode field still writes the value.
    EXPECT_EQ(DumpRegistryValues(HKEY_CURRENT_USER), ExpectedRegistryValues(L"U|V|user"));
    EXPECT_EQ(DumpRegistryValues(HKEY_LOCAL_MACHINE), ExpectedRegistryValues(L"M|V|machine"));
    // The two skipped lines are the six-field line and the lowercase "hkey_local_machine", so root
    // names are matched with their case.
    EXPECT_EQ(m_tools.CountOf(int32_t(BXLogId::AssocScriptLineSkipped)), 2);
    // The two kept values are KeepText and KeepNumber.
    EXPECT_EQ(m_tools.CountOf(int32_t(BXLogId::AssocScriptValueKept)), 2);
}
