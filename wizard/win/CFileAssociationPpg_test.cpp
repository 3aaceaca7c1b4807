/*
 * Drives a real CInstallWizard to the file associations page and checks its behaviour. The fixture
 * uses a demo file-type database and a runner that records its argument instead of launching
 * anything. The tests cover the tree contents for several feature sets, the stored choice on first
 * installation, reinstallation, unattended and portable runs, tri-state category checks, the three
 * buttons and row clicks. Helpers read back the stored types and the Set value, where "(missing)"
 * and 99 mean nothing was written. Each test starts from default install options and one wizard at
 * a time, which is reset before it is reopened.
 */
#include "BXRegKey.h"
#include "BXScopedTempFolder.h"
#include "BXTestRegistry.h"
#include "CEngineTestTools.h"
#include "CFileAssociationPpg.h"
#include "CFileAssociationRegistrar.h"
#include "CFileTypeDatabase.h"
#include "CInstallOptions.h"
#include "CInstallWizard.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::u16string>;
// The key the page's "Properties" settings resolve to in these tests; the helpers read and write
// it directly.
constexpr const wchar_t* kProperties = L"Software\\Brenix\\Cantora 23\\Properties";
// The wizard index of the file associations page, used by GoToPage and GetCurrentIndex.
constexpr int32_t kPage = 5;

// The demo package's database, as the wizard reads it from the package.
BXString DemoDatabasePath()
{
    // The macro's slashes become backslashes and a Z: drive is put in front, so "/demo/types.xml"
    // would become "Z:\demo\types.xml".
    std::string path = BX_DEMO_FILE_TYPES;
    for (char& c : path)
        if (c == '/')
            c = '\\';
    return BXString::FromUtf8(("Z:" + path).c_str());
}

std::u16string Text(const BXString& text)
{
    return std::u16string(text.View());
}

// Splits stored text on ';', so "mp3;mp2" gives {"mp3", "mp2"}.
Strings Split(const std::u16string& text)
{
    BXStringArray pieces;
    pieces.Split(BXString(text.c_str()), u";");
    Strings items;
    for (int i = 0; i < pieces.GetCount(); ++i)
        items.emplace_back(pieces[i].View());
    return items;
}

struct Row {
    std::u16string text;
    // One of the control's check states: checked, unchecked or partly checked.
    uint8_t check;
};

class FileAssociationPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The install options are process-wide, so they are reset here and again in TearDown to
        // stop one test's Silent, Portable or NoAssociations setting leaking into the next.
        GetInstallOptions() = CInstallOptions();
        m_tools.features = {176, 18, 19, 20};
        m_tools.keys[u"/*/Product/InstallToPath"] = u"C:\\Program Files\\Brenix\\Cantora 23\\";
        CFileAssociationRegistrar registrar;
        // Associate writes this ProgID, so an extension counts as already associated with the
        // product.
        m_ownProgId = registrar.GetProgIdStem() + u".File";
    }
    void TearDown() override
    {
        // The wizard is destroyed before the options are reset, so it never runs under options
        // other than the ones it was opened with.
        m_wizard.reset();
        GetInstallOptions() = CInstallOptions();
    }

    CInstallWizard& Open()
    {
        m_wizard = std::make_unique<CInstallWizard>(BXString(u"C:\\Package\\"));
        CFileAssociationPageMachine machine;
        machine.database = &m_database;
        machine.runFinishingProgram = [this](const BXString& argument) {
            m_runs.push_back(Text(argument));
            return true;
        };
        // The machine must be set after the wizard exists and before CreatePopup creates the page.
        // The runner records each argument and reports success.
        Page().SetMachine(machine);
        EXPECT_TRUE(m_wizard->CreatePopup(nullptr));
        return *m_wizard;
    }
    // Goes from the welcome page to the file associations page (or past it, when it is passed).
    void Reach() { ASSERT_TRUE(m_wizard->GoToPage(kPage, true)); }
    CFileAssociationPpg& Page() { return m_wizard->GetFileAssociationPage(); }
    BXFileAssociationsReportCtrl& List()
    {
        BXFileAssociationsReportCtrl* list = Page().GetList();
        EXPECT_NE(list, nullptr);
        return *list;
    }

    // With no argument, the key exists but has no stored choice, as on a first installation. L""
    // stores an empty choice, which counts as found and checks nothing.
    void CreateProperties(const wchar_t* selected = nullptr)
    {
        BXRegKey key;
        ASSERT_TRUE(key.Create(HKEY_CURRENT_USER, BXFromWide(kProperties)));
        if (selected != nullptr) {
            ASSERT_TRUE(key.WriteString(u"File Associations - Selected Media Types", BXFromWide(selected)));
        }
    }
    // The stored text, or "(missing)".
    std::u16string StoredTypes()
    {
        BXRegKey key;
        BXString value = u"(missing)";
        if (key.Open(HKEY_CURRENT_USER, BXFromWide(kProperties), KEY_READ))
            key.ReadString(u"File Associations - Selected Media Types", value);
        return Text(value);
    }
    DWORD StoredSet()
    {
        BXRegKey key;
        // 99 is what stays when the key or value cannot be read. The tests take it to mean that
        // Set was never written.
        DWORD value = 99;
        if (key.Open(HKEY_CURRENT_USER, BXFromWide(kProperties), KEY_READ))
            key.ReadDword(u"File Associations - Set", value);
        return value;
    }
    void Associate(const char16_t* extension)
    {
        BXRegKey key;
        ASSERT_TRUE(key.Create(HKEY_CLASSES_ROOT, extension));
        // Writing the ProgID as the extension key's default value is what makes the extension look
        // associated.
        ASSERT_TRUE(key.WriteString(u"", m_ownProgId));
    }

    BXReportCtrlItem* Category(const std::u16string& name)
    {
        // The root's direct children are the categories, and their children are the entries.
        for (BXReportCtrlItem* item = List().GetRoot()->GetFirstChild(); item; item = item->GetNext())
            if (Text(item->GetText()) == name)
                return item;
        return nullptr;
    }
    Strings CategoryNames()
    {
        Strings names;
        for (BXReportCtrlItem* item = List().GetRoot()->GetFirstChild(); item; item = item->GetNext())
            names.push_back(Text(item->GetText()));
        return names;
    }
    std::vector<Row> Rows(const std::u16string& category)
    {
        std::vector<Row> rows;
        BXReportCtrlItem* group = Category(category);
        if (group == nullptr)
            return rows;
        for (BXReportCtrlItem* item = group->GetFirstChild(); item; item = item->GetNext())
            rows.push_back({Text(item->GetText()), List().GetCheck(item)});
        return rows;
    }
    // Only fully checked entries are collected, in tree order: category by category, entry by
    // entry.
    Strings Checked()
    {
        Strings checked;
        for (BXReportCtrlItem* group = List().GetRoot()->GetFirstChild(); group; group = group->GetNext())
            for (BXReportCtrlItem* item = group->GetFirstChild(); item; item = item->GetNext())
                if (List().GetCheck(item) == BXReportCtrlItem::kChecked)
                    checked.push_back(Text(item->GetText()));
        return checked;
    }
    uint8_t GroupCheck(const std::u16string& category) { return List().GetCheck(Category(category)); }

    BXTestRegistry m_registry{HKEY_CLASSES_ROOT, HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER};
    CEngineTestTools m_tools;
    CFileTypeDatabase m_database{[] { return DemoDatabasePath(); }};
    BXString m_ownProgId;
    std::vector<std::u16string> m_runs;
    std::unique_ptr<CInstallWizard> m_wizard;
};

// The defaults of the demo database, in the order they are stored, expected from an unattended
// first installation.
const Strings kDemoDefaults{u"mp3", u"mp2", u"ogg", u"flac", u"wav",        u"m4a",
                            u"mp4", u"mkv", u"mpl", u"m3u",  u"cdaudiodisc"};

} // namespace

TEST_F(FileAssociationPageTest, TreeShowsTheSupportedEntriesOfTheAvailableCategoriesSortedByText)
{
    struct Case {
        std::vector<int32_t> features;
        Strings categories;
    };
    const Case cases[] = {
        {{176, 18, 19, 20}, {u"Audio", u"Image", u"Video", u"Data", u"Playlists", u"Other"}},
        {{176, 19}, {u"Audio", u"Video", u"Playlists", u"Other"}},
        {{176}, {u"Audio", u"Playlists", u"Other"}},
    };
    for (const Case& c : cases) {
        m_tools.features = std::set<int32_t>(c.features.begin(), c.features.end());
        // An empty stored choice keeps the defaults from being applied, so only the category names
        // are under test.
        CreateProperties(L"");
        Open();
        Reach();
        ASSERT_EQ(m_wizard->GetCurrentIndex(), kPage);
        EXPECT_EQ(CategoryNames(), c.categories) << c.features.size();
        // The wizard is reset so that the next case builds the tree with its own feature set.
        m_wizard.reset();
    }
    m_tools.features = {176, 18, 19, 20};
    Open();
    Reach();
    // The unsupported tracker module and the "mpp" package type are left out.
    std::vector<Row> audio = Rows(u"Audio");
    Strings texts;
    for (const Row& row : audio)
        texts.push_back(row.text);
    // Entries within a category are sorted by their display text.
    EXPECT_EQ(texts, (Strings{u"AAC Audio (m4a,aac)", u"FLAC Audio (flac)", u"MPEG Audio (mp3,mp2)",
                              u"Ogg Vorbis (ogg;oga)", u"wav", u"Windows Media Audio (wma)"}));
    EXPECT_EQ(Rows(u"Video").size(), 4u); // Flash Video has no engine
}

TEST_F(FileAssociationPageTest, FirstInstallationChecksTheDefaultsWhateverWasAssociatedAndStoresThem)
{
    Associate(u".ogg");
    CreateProperties();
    Open();
    Reach();
    EXPECT_FALSE(Page().IsStoredChoiceFound());
    EXPECT_EQ(Checked(), (Strings{u"AAC Audio (m4a,aac)", u"FLAC Audio (flac)", u"MPEG Audio (mp3,mp2)",
                                  u"Ogg Vorbis (ogg;oga)", u"wav", u"Matroska (mkv;mka)", u"MPEG-4 Video (mp4,m4v)",
                                  u"Cantora Playlist (mpl)", u"M3U Playlist (m3u,m3u8)", u"Audio CD (cdaudiodisc)"}));
    // Nothing runs before Next; the finishing program belongs to ApplyPage.
    EXPECT_EQ(m_runs.size(), 0u);

    // Only MPEG Audio stays: it stores both of its extensions.
    Page().OnUnselectAll();
    // In sorted order, child 0 is AAC, 1 is FLAC and 2 is MPEG Audio.
    List().CheckItem(Category(u"Audio")->GetChild(2), BXReportCtrlItem::kChecked);
    ASSERT_TRUE(m_wizard->GoNext());
    EXPECT_EQ(Split(StoredTypes()), (Strings{u"mp3", u"mp2"}));
    EXPECT_EQ(StoredSet(), 1u);
    // One run, with the registration argument.
    EXPECT_EQ(m_runs, (std::vector<std::u16string>{u"/RegFileAssociations"}));
}

TEST_F(FileAssociationPageTest, ReinstallationShowsTheCurrentAssociationsAndStoresTheCheckedEntries)
{
    Associate(u".oga");
    Associate(u".PLS");
    CreateProperties(L"mp3;wma");
    Open();
    Reach();
    EXPECT_TRUE(Page().IsStoredChoiceFound());
    // The stored "mp3;wma" is not what is shown. The checks follow the current associations, and
    // ".PLS" matches "pls" regardless of case.
    EXPECT_EQ(Checked(), (Strings{u"Ogg Vorbis (ogg;oga)", u"pls"}));
    ASSERT_TRUE(m_wizard->GoNext());
    // Every extension of a checked entry is stored, so Ogg Vorbis adds both ogg and oga.
    EXPECT_EQ(Split(StoredTypes()), (Strings{u"ogg", u"oga", u"pls"}));
    EXPECT_EQ(StoredSet(), 1u);
}

TEST_F(FileAssociationPageTest, CategoryChecksFollowTheirEntries)
{
    CreateProperties(L"");
    Open();
    Reach();
    EXPECT_EQ(GroupCheck(u"Audio"), BXReportCtrlItem::kUnchecked);

    // Checking a category checks every entry in it and leaves other categories alone.
    List().CheckItem(Category(u"Audio"), BXReportCtrlItem::kChecked);
    EXPECT_EQ(GroupCheck(u"Audio"), BXReportCtrlItem::kChecked);
    for (const Row& row : Rows(u"Audio"))
        EXPECT_EQ(row.check, BXReportCtrlItem::kChecked) << std::string(BXString(row.text.c_str()).ToUtf8().Get());
    EXPECT_EQ(GroupCheck(u"Image"), BXReportCtrlItem::kUnchecked);

    List().CheckItem(Category(u"Audio")->GetChild(0), BXReportCtrlItem::kUnchecked);
    // One unchecked entry among checked ones makes the category partly checked.
    EXPECT_EQ(GroupCheck(u"Audio"), BXReportCtrlItem::kPartlyChecked);

    // A partly checked category's own check box sets every entry.
    List().ToggleCheck(Category(u"Audio"));
    EXPECT_EQ(GroupCheck(u"Audio"), BXReportCtrlItem::kChecked);
    List().ToggleCheck(Category(u"Audio"));
    EXPECT_EQ(GroupCheck(u"Audio"), BXReportCtrlItem::kUnchecked);
}

TEST_F(FileAssociationPageTest, TheThreeButtons)
{
    Associate(u".png");
    CreateProperties(L"png");
    Open();
    Reach();

    ASSERT_NE(Page().GetSelectAllButton(), nullptr);
    Page().GetSelectAllButton()->Click();
    for (const std::u16string& category : CategoryNames())
        EXPECT_EQ(GroupCheck(category), BXReportCtrlItem::kChecked);

    Page().GetUnselectAllButton()->Click();
    for (const std::u16string& category : CategoryNames())
        EXPECT_EQ(GroupCheck(category), BXReportCtrlItem::kUnchecked);

    Page().GetSelectAllButton()->Click();
    Page().GetSelectDefaultButton()->Click();
    // After Select All, Select Default clears the non-default Image entries and keeps only Audio's
    // default entries, leaving Audio partly checked.
    EXPECT_EQ(GroupCheck(u"Image"), BXReportCtrlItem::kUnchecked);
    EXPECT_EQ(GroupCheck(u"Audio"), BXReportCtrlItem::kPartlyChecked);
    ASSERT_TRUE(m_wizard->GoNext());
    // The stored order follows the tree: Audio entries sorted, then Video, Playlists and Other.
    EXPECT_EQ(Split(StoredTypes()), (Strings{u"m4a", u"aac", u"flac", u"mp3", u"mp2", u"ogg", u"oga", u"wav", u"mkv",
                                             u"mka", u"mp4", u"m4v", u"mpl", u"m3u", u"m3u8", u"cdaudiodisc"}));
}

TEST_F(FileAssociationPageTest, UnattendedRunStoresTheChoiceItFoundOrTheDefaults)
{
    struct Case {
        const char* name;
        const wchar_t* stored; // null: none
        bool noAssociations;
        Strings expected;
    };
    const Case cases[] = {
        {"first installation", nullptr, false, kDemoDefaults},
        {"reinstallation", L"wma;pls", false, {u"wma", u"pls"}},
        {"stored empty choice", L"", false, {}},
        {"NoAssociations on a first installation", nullptr, true, {}},
        {"NoAssociations keeps a stored choice", L"mp3", true, {u"mp3"}},
    };
    for (const Case& c : cases) {
        GetInstallOptions() = CInstallOptions();
        GetInstallOptions().Silent = true;
        GetInstallOptions().NoAssociations = c.noAssociations;
        // Associating ".ogg" in every case shows that an unattended run stores the found choice or
        // the defaults, not the current associations.
        Associate(u".ogg");
        CreateProperties(c.stored);
        m_runs.clear();
        Open();
        Reach();
        // An unattended run passes the page without stopping on it.
        EXPECT_NE(m_wizard->GetCurrentIndex(), kPage) << c.name;
        EXPECT_EQ(Split(StoredTypes()), c.expected) << c.name;
        EXPECT_EQ(StoredSet(), 99u) << c.name; // only the user's Next confirms a choice
        // The finishing program runs even though nothing was confirmed.
        EXPECT_EQ(m_runs, (std::vector<std::u16string>{u"/RegFileAssociations"})) << c.name;
        m_wizard.reset();
        // The key is deleted so that the next case starts without stored settings.
        ASSERT_TRUE(BXRegDeleteTree(HKEY_CURRENT_USER, BXFromWide(kProperties))) << c.name;
    }
}

TEST_F(FileAssociationPageTest, WithoutPropertiesNothingIsStoredButTheFinishingProgramRuns)
{
    GetInstallOptions().Silent = true;
    Open();
    Reach();
    // With no Properties key, nothing is written, yet the runner is still called once.
    EXPECT_EQ(StoredTypes(), u"(missing)");
    EXPECT_EQ(m_runs, (std::vector<std::u16string>{u"/RegFileAssociations"}));
}

TEST_F(FileAssociationPageTest, PortableCopyStoresAndRegistersNothing)
{
    GetInstallOptions().Portable = true;
    CreateProperties();
    Open();
    Reach();
    // A portable run passes the page, writes neither value and never calls the runner.
    EXPECT_NE(m_wizard->GetCurrentIndex(), kPage);
    EXPECT_EQ(StoredTypes(), u"(missing)");
    EXPECT_EQ(StoredSet(), 99u);
    EXPECT_TRUE(m_runs.empty());
}

TEST_F(FileAssociationPageTest, AClickOnAnEntryRowTogglesItAndOnACategoryRowChangesNoCheck)
{
    CreateProperties(L"");
    Open();
    Reach();
    BXReportCtrlItem* audio = Category(u"Audio");
    ASSERT_NE(audio, nullptr);
    BXReportCtrlItem* entry = audio->GetChild(1);
    const POINT inside{0, 0};

    // A click on an entry row toggles its check each time.
    List().OnClickItem(entry, inside);
    EXPECT_EQ(List().GetCheck(entry), BXReportCtrlItem::kChecked);
    List().OnClickItem(entry, inside);
    EXPECT_EQ(List().GetCheck(entry), BXReportCtrlItem::kUnchecked);

    List().OnClickItem(audio, inside);
    // Two clicks on a category row leave it and all its entries unchecked, so category clicks
    // change no check.
    List().OnClickItem(audio, inside);
    EXPECT_EQ(GroupCheck(u"Audio"), BXReportCtrlItem::kUnchecked);
    EXPECT_TRUE(Checked().empty());
}
