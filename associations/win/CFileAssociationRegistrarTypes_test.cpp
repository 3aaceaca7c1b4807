/*
 * Exercises per-type registration: extension class keys with the per-user Progid, MIME database
 * keys including the hand-off type, disc play commands, backup purging and default ProgIDs. Each
 * test seeds values another program might have left, registers and unregisters, and compares
 * registry dumps. Snapshot joins the classes and current-user roots under prefixes, so one
 * comparison covers both. Because the database maps mp3 to audio/mpeg, registering mp3 also
 * changes that MIME key.
 */
#include "CFileAssociationRegistrar.h"

#include "BXScopedTempFolder.h"
#include "BXTestRegistry.h"
#include "CAssociationsTestTools.h"
#include "BXRegistrySnapshot.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Only mp3 carries a MIME type, so registering wav or mpl touches no MIME key.
const char* const kDatabase = R"(<VTFA version="1.0">
  <DescriptionTypes><Audio>MPEG Audio (mp3,mp2);Wave (wav)</Audio><Playlist>mpl</Playlist></DescriptionTypes>
  <VTTypes>mp3;mp2;wav;mpl;vtm</VTTypes>
  <MimeAssociations><Audio><Item Name="mp3">audio/mpeg</Item></Audio></MimeAssociations>
</VTFA>)";

// The type parameter lets tests seed REG_EXPAND_SZ values and check that their type survives
// backup and restore.
void SetString(HKEY root, const wchar_t* path, const wchar_t* name, const std::wstring& text, DWORD type = REG_SZ)
{
    HKEY key = nullptr;
    ASSERT_EQ(::RegCreateKeyExW(root, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr), 0);
    ::RegSetValueExW(key, name, 0, type, reinterpret_cast<const BYTE*>(text.c_str()),
                     DWORD((text.size() + 1) * sizeof(wchar_t)));
    ::RegCloseKey(key);
}

// The prefixes keep equal paths under the two roots apart in one map.
std::map<std::wstring, std::wstring> Snapshot()
{
    std::map<std::wstring, std::wstring> all;
    for (const auto& [root, name] : {std::pair{HKEY_CLASSES_ROOT, L"HKCR\\"}, std::pair{HKEY_CURRENT_USER, L"HKCU\\"}})
        for (const auto& [path, value] : DumpRegistryValues(root))
            all[name + path] = value;
    return all;
}

class RegistrarTypesTest : public testing::Test {
protected:
    RegistrarTypesTest()
    {
        m_folder.WriteFile("FileAssociations.xml", kDatabase);
        const BXString path = BXString(BXFromWide((m_folder.Path() / "FileAssociations.xml").c_str()));
        m_database = std::make_unique<CFileTypeDatabase>([path] { return path; });
    }
    CRegistrarMachine Machine()
    {
        CRegistrarMachine machine;
        machine.programFolder = u"C:\\P\\";
        machine.database = m_database.get();
        return machine;
    }

    BXTestRegistry m_registry{HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE};
    CAssociationsTestTools m_tools;
    BXScopedTempFolder m_folder;
    std::unique_ptr<CFileTypeDatabase> m_database;
};

constexpr const wchar_t* kUserMp3 = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.mp3";

} // namespace

TEST_F(RegistrarTypesTest, ForeignMp3AndMimeRegistrationAreBackedUpAndRestoredExactly)
{
    SetString(HKEY_CLASSES_ROOT, L".mp3", L"", L"OtherApp.mp3");
    SetString(HKEY_CLASSES_ROOT, L".mp3", L"PerceivedType", L"audio");
    SetString(HKEY_CLASSES_ROOT, L".mp3", L"Content Type", L"audio/mpeg");
    // The registrar never touches this value, so it must appear unchanged in every snapshot.
    SetString(HKEY_CLASSES_ROOT, L".mp3\\OpenWithProgids", L"OtherApp.mp3", L"");
    SetString(HKEY_CLASSES_ROOT, L"Mime\\Database\\Content Type\\audio/mpeg", L"Extension", L".mp3");
    SetString(HKEY_CLASSES_ROOT, L"Mime\\Database\\Content Type\\audio/mpeg", L"CLSID", L"{0000-other}");
    SetString(HKEY_CURRENT_USER, kUserMp3, L"Progid", L"OtherApp.mp3");
    const auto before = Snapshot();

    // Starts from the foreign state and overlays what registration adds. The Extension backup is
    // expected even though the saved value equals the .mp3 that is written back.
    std::map<std::wstring, std::wstring> registered = before;
    for (const auto& [path, value] : ExpectedRegistryValues(LR"(HKCR\.mp3||Cantora.23.File
HKCR\.mp3|PerceivedType|
HKCR\.mp3|Content Type|
HKCR\.mp3|Cantora.23.Default.BAK|OtherApp.mp3
HKCR\.mp3|Cantora.23.PerceivedType.BAK|audio
HKCR\.mp3|Cantora.23.ContentType.BAK|audio/mpeg
HKCR\Mime\Database\Content Type\audio/mpeg|Cantora.23.CLSID.BAK|{0000-other}
HKCR\Mime\Database\Content Type\audio/mpeg|Cantora.23.Extension.BAK|.mp3
HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\FileExts\.mp3|Progid|Cantora.23.File
HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\FileExts\.mp3|Cantora.23.Progid.BAK|OtherApp.mp3)"))
        registered[path] = value;
    // Registration backs up the foreign CLSID and then deletes it.
    registered.erase(L"HKCR\\Mime\\Database\\Content Type\\audio/mpeg|CLSID");

    CFileAssociationRegistrar registrar(Machine());
    EXPECT_FALSE(registrar.IsTypeAssociated(u"mp3"));
    ASSERT_TRUE(registrar.RegisterFileType(u"mp3", true, BXString()));
    EXPECT_TRUE(registrar.GetRunPass());
    EXPECT_TRUE(registrar.GetNotify());
    EXPECT_EQ(Snapshot(), registered);
    // Asked with the dot this time; both spellings reach the same keys.
    EXPECT_TRUE(registrar.IsTypeAssociated(u".mp3"));

    // Again: the backups keep the other program's values, not ours.
    ASSERT_TRUE(registrar.RegisterFileType(u".mp3", true, BXString()));
    EXPECT_EQ(Snapshot(), registered);

    registrar.SetRunPass(false);
    // Unregistering leaves the run pass as it was, since only registering sets it.
    ASSERT_TRUE(registrar.RegisterFileType(u"mp3", false, BXString()));
    EXPECT_FALSE(registrar.GetRunPass());
    EXPECT_EQ(Snapshot(), before);
    EXPECT_FALSE(registrar.IsTypeAssociated(u"mp3"));
}

TEST_F(RegistrarTypesTest, OnACleanSystemUnregisteringRemovesOurValuesAndNeverCreatesFileExts)
{
    CFileAssociationRegistrar registrar(Machine());
    ASSERT_TRUE(registrar.RegisterFileType(u"wav", true, BXString()));
    EXPECT_EQ(DumpRegistryValues(HKEY_CLASSES_ROOT, L".wav"),
              ExpectedRegistryValues(L"||Cantora.23.File\n|PerceivedType|\n|Content Type|"));
    // FileExts is only opened, never created, so nothing appears under Explorer.
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer"));
    ASSERT_TRUE(registrar.RegisterFileType(u"wav", false, BXString()));
    EXPECT_TRUE(DumpRegistryValues(HKEY_CLASSES_ROOT, L".wav").empty());
}

TEST_F(RegistrarTypesTest, OnlyAnotherProgramsValueIsBackedUp)
{
    // A value under an older stem is foreign and must be backed up.
    SetString(HKEY_CLASSES_ROOT, L".mpl", L"", L"Cantora.22.File");
    // A lower-case current stem still counts as ours, so this value is replaced without a backup.
    SetString(HKEY_CLASSES_ROOT, L".xml", L"", L"cantora.23.Playlist");
    CFileAssociationRegistrar registrar(Machine());
    ASSERT_TRUE(registrar.RegisterFileType(u"mpl", true, BXString()));
    ASSERT_TRUE(registrar.RegisterFileType(u"xml", true, BXString()));
    const auto mpl = DumpRegistryValues(HKEY_CLASSES_ROOT, L".mpl");
    EXPECT_EQ(mpl.at(L"|"), L"SZ:Cantora.23.Playlist");
    EXPECT_EQ(mpl.at(L"|Cantora.23.Default.BAK"), L"SZ:Cantora.22.File");
    EXPECT_EQ(DumpRegistryValues(HKEY_CLASSES_ROOT, L".xml"),
              ExpectedRegistryValues(L"||Cantora.23.Subscribe\n|PerceivedType|\n|Content Type|"));
}

TEST_F(RegistrarTypesTest, DatIsRefusedOnlyWhenRegistering)
{
    SetString(HKEY_CLASSES_ROOT, L".dat", L"", L"Cantora.23.File");
    CFileAssociationRegistrar registrar(Machine());
    // Refused before any key is touched, so the notify flag stays unset.
    EXPECT_FALSE(registrar.RegisterFileType(u"dat", true, BXString()));
    EXPECT_FALSE(registrar.GetNotify());
    EXPECT_FALSE(registrar.RegisterFileType(BXString(), true, BXString()));
    // When unregistering, the refusal does not apply. The value is ours and has no backup, so it
    // is deleted.
    EXPECT_TRUE(registrar.RegisterFileType(u"DAT", false, BXString()));
    EXPECT_TRUE(DumpRegistryValues(HKEY_CLASSES_ROOT, L".dat").empty());
}

TEST_F(RegistrarTypesTest, DefaultProgIds)
{
    CFileAssociationRegistrar registrar(Machine());
    // Upper-case .MPL and .XML show that case is ignored; the expected Mime result shows .vtm is
    // the hand-off extension here.
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u".MPL", u"Cantora.23.Playlist"},      {u".wsz", u"Cantora.23.Pack"},
        {u".feed", u"Cantora.23.Subscribe"},    {u".itpc", u"Cantora.23.Subscribe"},
        {u".opml", u"Cantora.23.Subscribe"},    {u".pcast", u"Cantora.23.Subscribe"},
        {u".podcast", u"Cantora.23.Subscribe"}, {u".rss", u"Cantora.23.Subscribe"},
        {u".XML", u"Cantora.23.Subscribe"},     {u".vtm", u"Cantora.23.Mime"},
        {u".mp3", u"Cantora.23.File"},
    };
    for (const auto& [extension, progId] : cases)
        EXPECT_EQ(std::u16string(registrar.DefaultProgId(extension).View()), progId);
}

TEST_F(RegistrarTypesTest, ForeignExpandableValuesComeBackExpandable)
{
    SetString(HKEY_CLASSES_ROOT, L".wav", L"", L"%OTHER%.wav", REG_EXPAND_SZ);
    SetString(HKEY_CLASSES_ROOT, L"DVD\\shell\\play\\command", L"", L"\"%ProgramFiles%\\Other\\dvd.exe\" %1",
              REG_EXPAND_SZ);
    const auto before = Snapshot();
    CFileAssociationRegistrar registrar(Machine());
    ASSERT_TRUE(registrar.RegisterFileType(u"wav", true, BXString()));
    bool ours = false;
    ASSERT_TRUE(registrar.RegisterDiscHandler(u"dvdvideodisc", true, ours));
    // The found command lacks the launcher path, so isOurs is false even though our command is now
    // written.
    EXPECT_FALSE(ours);
    const auto dvd = DumpRegistryValues(HKEY_CLASSES_ROOT, L"DVD\\shell\\play\\command");
    EXPECT_EQ(dvd.at(L"|"), L"SZ:\"C:\\P\\Cantora Launcher.exe\" /DVDVideo \"%L\"");
    // The backup keeps the EXPAND type under the name with no dot after the stem.
    EXPECT_EQ(dvd.at(L"|Cantora.23FileAssoc.BAK"), L"EXPAND:\"%ProgramFiles%\\Other\\dvd.exe\" %1");
    EXPECT_TRUE(registrar.IsTypeAssociated(u"dvdvideodisc"));
    ASSERT_TRUE(registrar.RegisterFileType(u"wav", false, BXString()));
    ASSERT_TRUE(registrar.RegisterDiscHandler(u"dvdvideodisc", false, ours));
    // isOurs reflects the command read before it was restored.
    EXPECT_TRUE(ours);
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(RegistrarTypesTest, DiscHandlersGiveBackOnlyTheirOwnCommand)
{
    CFileAssociationRegistrar registrar(Machine());
    bool ours = true;
    // For an unknown type the call returns false and resets isOurs, which came in true.
    EXPECT_FALSE(registrar.RegisterDiscHandler(u"hddvd", true, ours));
    EXPECT_FALSE(ours);

    // Clean system: the command goes away instead of becoming empty.
    ASSERT_TRUE(registrar.RegisterDiscHandler(u"cdaudiodisc", true, ours));
    EXPECT_EQ(DumpRegistryValues(HKEY_CLASSES_ROOT, L"AudioCD"),
              ExpectedRegistryValues(L"shell\\play\\command||\"C:\\P\\Cantora Launcher.exe\" /AudioCD \"%L\""));
    // With no backup, the default value is deleted and the key dump is empty.
    ASSERT_TRUE(registrar.RegisterDiscHandler(u"cdaudiodisc", false, ours));
    EXPECT_TRUE(DumpRegistryValues(HKEY_CLASSES_ROOT, L"AudioCD").empty());

    // Another program took Blu-ray over after us: unregistering leaves its command alone.
    ASSERT_TRUE(registrar.RegisterDiscHandler(u"bluraydisc", true, ours));
    SetString(HKEY_CLASSES_ROOT, L"Bluray\\shell\\play\\command", L"", L"other.exe %1");
    registrar.SetNotify(false);
    // A query only reads and must not set the notify flag.
    EXPECT_FALSE(registrar.IsTypeAssociated(u"bluraydisc"));
    EXPECT_FALSE(registrar.GetNotify());
    ASSERT_TRUE(registrar.RegisterDiscHandler(u"bluraydisc", false, ours));
    EXPECT_FALSE(ours);
    EXPECT_EQ(DumpRegistryValues(HKEY_CLASSES_ROOT, L"Bluray"),
              ExpectedRegistryValues(L"shell\\play\\command||other.exe %1"));

    m_tools.m_items.erase(IBXSettings::kLauncherName);
    CFileAssociationRegistrar noLauncher(Machine());
    // Without a launcher name there is no launcher path, so disc handlers are refused.
    EXPECT_FALSE(noLauncher.RegisterDiscHandler(u"cdaudiodisc", true, ours));
}

TEST_F(RegistrarTypesTest, PurgeRemovesEveryBackupValue)
{
    // Five names start with the current stem in some letter case, one without a dot after it;
    // Other and the older-stem name do not.
    for (const wchar_t* name : {L"Cantora.23.Default.BAK", L"cantora.23.ContentType.BAK", L"Cantora.23FileAssoc.BAK",
                                L"Cantora.23.PerceivedType.BAK", L"Cantora.23.Progid.BAK", L"Other", L"Cantora.22.X"})
        SetString(HKEY_CLASSES_ROOT, L".ogg", name, L"x");
    CFileAssociationRegistrar registrar(Machine());
    BXRegKey key;
    ASSERT_TRUE(key.Open(HKEY_CLASSES_ROOT, u".ogg", KEY_READ | KEY_WRITE));
    registrar.PurgeBackupValues(key);
    EXPECT_EQ(DumpRegistryValues(HKEY_CLASSES_ROOT, L".ogg"), ExpectedRegistryValues(L"|Other|x\n|Cantora.22.X|x"));
}

TEST_F(RegistrarTypesTest, MimeTypesNeedASlashAndTakeTheHandOffExtension)
{
    CFileAssociationRegistrar registrar(Machine());
    EXPECT_FALSE(registrar.RegisterMimeType(u"audio", true, BXString()));
    EXPECT_FALSE(registrar.RegisterMimeType(BXString(), true, BXString()));
    ASSERT_TRUE(registrar.RegisterMimeType(u"application/x-cantora", true, BXString()));
    ASSERT_TRUE(registrar.RegisterMimeType(u"audio/x-test", true, u".MP3"));
    EXPECT_EQ(DumpRegistryValues(HKEY_CLASSES_ROOT),
              ExpectedRegistryValues(LR"(Mime\Database\Content Type\application/x-cantora|Extension|.vtm
Mime\Database\Content Type\audio/x-test|Extension|.mp3)"));
    // Taken over by another program since: its value stays.
    SetString(HKEY_CLASSES_ROOT, L"Mime\\Database\\Content Type\\audio/x-test", L"Extension", L".other");
    // The stored .other does not match .mp3, so unregistering leaves it alone and only purges
    // backups.
    ASSERT_TRUE(registrar.RegisterMimeType(u"audio/x-test", false, u".mp3"));
    EXPECT_EQ(DumpRegistryValues(HKEY_CLASSES_ROOT, L"Mime\\Database\\Content Type\\audio/x-test"),
              ExpectedRegistryValues(L"|Extension|.other"));
}

TEST_F(RegistrarTypesTest, HandOffMimeRegistrationGivesBackExactlyWhatItFound)
{
    // The product hands audio/mpeg off to its own type; unregistering .mp3 meanwhile must not
    // drop the other program's value that the hand-off registration keeps.
    const wchar_t* const mime = L"Mime\\Database\\Content Type\\audio/mpeg";
    struct Case {
        const wchar_t* extension; // another program's value, or none
        DWORD type;
        bool withMp3; // .mp3 registered and unregistered while the hand-off holds the type
    };
    // Covers a foreign value equal to .mp3, a different value, an expandable one with a backslash,
    // and no value at all, each with and without .mp3 in between.
    const Case cases[] = {
        {L".mp3", REG_SZ, true}, {L".mp3", REG_SZ, false},
        {L".tbx", REG_SZ, true}, {L"%TBX%\\.tbx", REG_EXPAND_SZ, true},
        {nullptr, REG_SZ, true}, {nullptr, REG_SZ, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.extension ? c.extension : L"(none)") << " withMp3=" << c.withMp3);
        BXRegDeleteTree(HKEY_CLASSES_ROOT, u"Mime");
        BXRegDeleteTree(HKEY_CLASSES_ROOT, u".mp3");
        if (c.extension != nullptr) {
            SetString(HKEY_CLASSES_ROOT, mime, L"Extension", c.extension, c.type);
            SetString(HKEY_CLASSES_ROOT, mime, L"CLSID", L"{0000-other}");
        }
        const auto before = DumpRegistryValues(HKEY_CLASSES_ROOT, mime);

        CFileAssociationRegistrar registrar(Machine());
        // The hand-off registers first, so a foreign value is saved while .mp3 is not yet ours.
        ASSERT_TRUE(registrar.RegisterMimeType(u"audio/mpeg", true, BXString()));
        // Registering .mp3 points the type at .mp3. The next hand-off registration finds .mp3 ours
        // and saves no backup of it. Unregistering .mp3 then finds the hand-off value and keeps
        // it.
        if (c.withMp3) {
            ASSERT_TRUE(registrar.RegisterFileType(u"mp3", true, BXString()));
            ASSERT_TRUE(registrar.RegisterMimeType(u"audio/mpeg", true, BXString()));
            ASSERT_TRUE(registrar.RegisterFileType(u"mp3", false, BXString()));
        }
        EXPECT_EQ(DumpRegistryValues(HKEY_CLASSES_ROOT, mime).at(L"|Extension"), L"SZ:.vtm");
        // Registering the hand-off again must not take our own value for another program's.
        ASSERT_TRUE(registrar.RegisterMimeType(u"audio/mpeg", true, BXString()));

        // Giving back the hand-off restores Extension and CLSID with their types, or deletes
        // Extension when nothing was saved.
        ASSERT_TRUE(registrar.RegisterMimeType(u"audio/mpeg", false, BXString()));
        EXPECT_EQ(DumpRegistryValues(HKEY_CLASSES_ROOT, mime), before);
    }
}
