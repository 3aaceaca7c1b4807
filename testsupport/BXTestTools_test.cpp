/*
 * Unit tests for the tools double. Each test builds its own BXTestTools, so the double is the
 * process root only inside that test and is cleared when it goes out of scope. Services are
 * reached through BXGetToolsService, the lookup other code uses, and results are checked through
 * the double's recording readers and public tables. The tests cover root installation, switching
 * services off, scripted message boxes, logging from several threads, settings tables, the
 * Properties key, file checks against a real temporary folder, and archive recording with and
 * without a target.
 */
#include "BXTestTools.h"

#include "BXScopedTempFolder.h"
#include "BXWindows.h"

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

TEST(BXTestTools, IsTheProcessRootOnlyWhileAlive)
{
    {
        BXTestTools tools;
        EXPECT_EQ(BXGetTools(), &tools);
    }
    // The destructor ran at the end of the inner scope and cleared the root, so the lookup finds
    // nothing.
    EXPECT_EQ(BXGetTools(), nullptr);
}

TEST(BXTestTools, EachServiceCanBeSwitchedOff)
{
    struct Case {
        const char* name;
        // A pointer to the flag member, so one loop can switch each service on and off on a fresh
        // tools object.
        bool BXTestTools::*offer;
        bool (*offered)();
    };
    const Case cases[] = {
        {"settings", &BXTestTools::m_offerSettings,
         [] { return BXGetToolsService(&IBXToolsDLL::GetSettings) != nullptr; }},
        {"language", &BXTestTools::m_offerLanguage,
         [] { return BXGetToolsService(&IBXToolsDLL::GetLanguage) != nullptr; }},
        {"dialogs", &BXTestTools::m_offerDialogs,
         [] { return BXGetToolsService(&IBXToolsDLL::GetDialogs) != nullptr; }},
        {"file system", &BXTestTools::m_offerFileSystem,
         [] { return BXGetToolsService(&IBXToolsDLL::GetFileSystem) != nullptr; }},
        {"log", &BXTestTools::m_offerLog, [] { return BXGetToolsService(&IBXToolsDLL::GetLog) != nullptr; }},
        {"window", &BXTestTools::m_offerWindowService,
         [] { return BXGetToolsService(&IBXToolsDLL::GetWindow) != nullptr; }},
        {"archives", &BXTestTools::m_offerArchives,
         [] { return BXGetToolsService(&IBXToolsDLL::GetArchives) != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BXTestTools tools;
        // Set to true first because the window service is off by default; the flag is read on
        // every Get call, so a change takes effect at once.
        tools.*c.offer = true;
        EXPECT_TRUE(c.offered());
        tools.*c.offer = false;
        EXPECT_FALSE(c.offered());
    }
}

TEST(BXTestTools, AnswersBoxesFromTheScriptThenWithTheirDefault)
{
    BXTestTools tools;
    tools.SetAnswers({7, 2});
    BXMessageBoxInfo info{nullptr, u"Title", u"First", 4, 0, 6, 7, nullptr, 0};
    IBXDialogs* dialogs = BXGetToolsService(&IBXToolsDLL::GetDialogs);
    EXPECT_EQ(dialogs->ShowMessageBox(&info), 7);
    info.text = u"Second";
    EXPECT_EQ(dialogs->ShowMessageBox(&info), 2);
    info.text = u"Third";
    info.buttons = 1;
    // The script {7, 2} is used up, so this box gets the info's default answer, 6.
    EXPECT_EQ(dialogs->ShowMessageBox(&info), 6);

    const auto boxes = tools.Boxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].title, u"Title");
    EXPECT_EQ(boxes[0].text, u"First");
    EXPECT_EQ(boxes[1].text, u"Second");
    EXPECT_EQ(boxes[2].text, u"Third");
    // Every box is recorded in call order, including the one answered by default, together with
    // the buttons it had.
    EXPECT_EQ(boxes[2].buttons, 1);
}

TEST(BXTestTools, RecordsLogLinesWithIdLevelAndSourceFromEveryThread)
{
    BXTestTools tools;
    IBXLog* log = BXGetToolsService(&IBXToolsDLL::GetLog);
    log->WriteMessage(IBXLog::kWarning, u"Setup", 2042, u"numbered");
    log->Write(IBXLog::kInfo, u"Other", u"free");
    // Flushed after the first two lines, so FlushedLines stays 2 although 800 more lines follow.
    log->Flush();

    constexpr int kThreads = 4;
    constexpr int kLinesEach = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([log] {
            for (int i = 0; i < kLinesEach; ++i)
                log->WriteMessage(IBXLog::kTrace, u"Worker", 8001, u"x");
        });
    for (std::thread& thread : threads)
        thread.join();

    const auto lines = tools.Lines();
    ASSERT_EQ(lines.size(), size_t(2 + kThreads * kLinesEach));
    EXPECT_EQ(lines[0].id, 2042);
    EXPECT_EQ(lines[0].level, IBXLog::kWarning);
    EXPECT_EQ(lines[0].source, u"Setup");
    EXPECT_EQ(lines[0].text, u"numbered");
    // Write leaves the id at 0, which marks a free-text line.
    EXPECT_EQ(lines[1].id, 0);
    EXPECT_TRUE(tools.Has(2042));
    EXPECT_FALSE(tools.Has(2043));
    EXPECT_EQ(tools.TextsOf(u"Other"), std::vector<std::u16string>{u"free"});
    EXPECT_EQ(tools.TextsOf(u"Worker").size(), size_t(kThreads * kLinesEach));
    EXPECT_EQ(tools.FlushedLines(), 2u);
}

TEST(BXTestTools, AnswersSettingsFromItsTables)
{
    BXTestTools tools;
    tools.m_keys[u"/*/General/Count"] = u"12";
    tools.m_names[1] = u"Long Name";
    tools.m_items[IBXSettings::kProgramFile] = u"Cantora.exe";
    tools.m_features.insert(3);
    IBXSettings* settings = BXGetToolsService(&IBXToolsDLL::GetSettings);

    BXString text;
    // out refers to text, so each call below writes straight into text.
    BXDllStringRef out(text);
    settings->GetKeyText(u"/*/General/Count", u"none", &out);
    EXPECT_EQ(text, BXString(u"12"));
    // A missing key returns the default that was passed in, none.
    settings->GetKeyText(u"/*/General/Missing", u"none", &out);
    EXPECT_EQ(text, BXString(u"none"));
    EXPECT_EQ(settings->GetKeyInt(u"/*/General/Count", -1), 12);
    EXPECT_EQ(settings->GetKeyInt(u"/*/General/Missing", -1), -1);
    settings->GetProductName(1, &out);
    EXPECT_EQ(text, BXString(u"Long Name"));
    settings->GetProductName(2, &out);
    // An unknown name form gives an empty string rather than a failure.
    EXPECT_TRUE(text.IsEmpty());
    settings->GetProductItem(IBXSettings::kProgramFile, &out);
    EXPECT_EQ(text, BXString(u"Cantora.exe"));
    EXPECT_TRUE(settings->IsFeatureOn(3));
    EXPECT_FALSE(settings->IsFeatureOn(4));
    // m_productWindowClass is empty, so no window is searched for and the product counts as not
    // running.
    EXPECT_FALSE(settings->IsProductRunning());
}

TEST(BXTestTools, PropertiesKeyReadsAndChangesTheTable)
{
    BXTestTools tools;
    tools.m_properties[u"Stored"] = u"value";
    IBXSettings* settings = BXGetToolsService(&IBXToolsDLL::GetSettings);
    // Any sub-key other than Properties gives no key.
    EXPECT_EQ(settings->OpenProductKey(u"Other", false), nullptr);

    IBXRegistryKey* key = settings->OpenProductKey(u"Properties", false);
    ASSERT_NE(key, nullptr);
    BXString text(u"untouched");
    BXDllStringRef out(text);
    EXPECT_FALSE(key->ReadString(u"Missing", &out));
    // A failed read leaves the output string as it was.
    EXPECT_EQ(text, BXString(u"untouched"));
    EXPECT_TRUE(key->ReadString(u"Stored", &out));
    EXPECT_EQ(text, BXString(u"value"));
    EXPECT_TRUE(key->WriteString(u"Written", u"new"));
    EXPECT_TRUE(key->WriteInt(u"Number", -5));
    int32_t number = 0;
    EXPECT_TRUE(key->ReadInt(u"Number", &number));
    EXPECT_EQ(number, -5);
    EXPECT_TRUE(key->DeleteValue(u"Stored"));
    EXPECT_FALSE(key->DeleteValue(u"Stored"));
    // Release deletes the key; it has to happen before tools goes out of scope.
    key->Release();

    // Stored is gone, Number holds the text -5 and Written holds new; std::map keeps them sorted
    // by name.
    EXPECT_EQ(tools.m_properties, (std::map<std::u16string, std::u16string>{{u"Number", u"-5"}, {u"Written", u"new"}}));
}

TEST(BXTestTools, AnswersFileQuestionsFromTheFileSystem)
{
    BXScopedTempFolder temp;
    // Writes a one-byte file into the scoped folder, so the file and folder checks below run
    // against the real file system.
    std::ofstream(temp.Path() / "file.txt") << "x";
    const std::u16string folder = temp.Path().u16string();
    const std::u16string file = (temp.Path() / "file.txt").u16string();
    const std::u16string missing = (temp.Path() / "missing").u16string();

    BXTestTools tools;
    IBXFileSystemTools* files = BXGetToolsService(&IBXToolsDLL::GetFileSystem);
    EXPECT_TRUE(files->FolderExists(folder.c_str()));
    EXPECT_FALSE(files->FileExists(folder.c_str()));
    EXPECT_TRUE(files->FileExists(file.c_str()));
    EXPECT_FALSE(files->FolderExists(file.c_str()));
    EXPECT_FALSE(files->FileExists(missing.c_str()));
    // CanCreateFolder ignores the path and answers only from m_refuseCreation.
    EXPECT_TRUE(files->CanCreateFolder(missing.c_str()));
    tools.m_refuseCreation = true;
    EXPECT_FALSE(files->CanCreateFolder(missing.c_str()));
}

TEST(BXTestTools, RecordsArchiveCallsAndAnswersOrPassesThemOn)
{
    struct Target final : IBXArchives {
        bool ExpandZip(const BXChar*, const BXChar*, bool, BXDllString* error) override
        {
            error->SetString(u"from target", -1);
            return false;
        }
        bool ExpandGzip(const BXChar*, const BXChar*, BXDllString*) override { return true; }
    } target;

    BXTestTools tools;
    IBXArchives* archives = BXGetToolsService(&IBXToolsDLL::GetArchives);
    BXString error;
    BXDllStringRef errorRef(error);
    // There is no target yet and m_archiveResult starts true, so the zip call succeeds.
    EXPECT_TRUE(archives->ExpandZip(u"a.zip", u"C:\\x", true, &errorRef));
    tools.m_archiveResult = false;
    EXPECT_FALSE(archives->ExpandGzip(u"b.gz", u"b.dat", &errorRef));
    // Without a target, a failure copies m_archiveError into the caller's error string.
    EXPECT_EQ(std::u16string(error.GetString()), tools.m_archiveError);
    tools.m_archiveTarget = &target;
    // With a target set, the call is passed on, and the target's error replaces the test's.
    EXPECT_FALSE(archives->ExpandZip(u"c.zip", u"C:\\y", false, &errorRef));
    EXPECT_EQ(std::u16string(error.GetString()), u"from target");
    tools.m_archiveResult = false;
    // The target's gzip succeeds, so m_archiveResult being false no longer matters.
    EXPECT_TRUE(archives->ExpandGzip(u"d.gz", u"d.dat", &errorRef));

    const std::vector<BXTestTools::Expansion> calls = tools.Expansions();
    // All four calls are recorded, including the two passed to the target.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_TRUE(calls[0].zip && calls[0].keepFolders);
    EXPECT_EQ(calls[0].source, u"a.zip");
    EXPECT_FALSE(calls[1].zip);
    EXPECT_EQ(calls[1].target, u"b.dat");
    EXPECT_FALSE(calls[2].keepFolders);
    EXPECT_EQ(calls[2].target, u"C:\\y");
    EXPECT_EQ(calls[3].source, u"d.gz");
}

TEST(BXTestTools, PropertiesKeyCopiesRawStringsAndNumbersAndRecordsImports)
{
    BXTestTools tools;
    tools.m_properties = {{u"Path", u"C:\\x\\"}};
    IBXSettings* settings = BXGetToolsService(&IBXToolsDLL::GetSettings);
    IBXRegistryKey* key = settings->OpenProductKey(u"Properties", true);
    ASSERT_NE(key, nullptr);
    uint32_t type = 0;
    uint32_t size = 4;
    char16_t small[2] = {};
    EXPECT_FALSE(key->ReadValue(u"Path", &type, small, &size));
    // Five units plus the terminator at two bytes each: (5 + 1) * 2 = 12. The 4-byte buffer is too
    // small, so the call fails but still reports the size.
    EXPECT_EQ(size, 12u); // five units and the terminator
    char16_t room[16] = {};
    size = sizeof(room);
    ASSERT_TRUE(key->ReadValue(u"Path", &type, room, &size));
    EXPECT_EQ(type, uint32_t(REG_SZ));
    // size is now 12, terminator included; WriteValue trims the terminator, so Copy equals Path.
    EXPECT_TRUE(key->WriteValue(u"Copy", REG_SZ, room, size));
    const DWORD number = 42;
    EXPECT_TRUE(key->WriteValue(u"Number", REG_DWORD, &number, sizeof(number)));
    const uint8_t blob[] = {1, 2};
    EXPECT_FALSE(key->WriteValue(u"Blob", REG_BINARY, blob, sizeof(blob))); // the table holds text only
    EXPECT_EQ(tools.m_properties, (std::map<std::u16string, std::u16string>{
                                      {u"Copy", u"C:\\x\\"}, {u"Number", u"42"}, {u"Path", u"C:\\x\\"}}));
    EXPECT_TRUE(key->DeleteAllValues());
    EXPECT_TRUE(tools.m_properties.empty());
    key->Release();

    tools.m_importSettingsResult = false;
    // The folder is recorded even though the import reports failure.
    EXPECT_FALSE(settings->ImportSettingsFolder(u"C:\\Package\\Library\\Settings\\"));
    EXPECT_EQ(tools.ImportedSettingsFolders(), std::vector<std::u16string>{u"C:\\Package\\Library\\Settings\\"});
}
