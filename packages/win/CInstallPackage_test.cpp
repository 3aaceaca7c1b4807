/*
 * Tests CInstallPackage end to end inside a scratch folder. Each test writes a package file (XML
 * or INI form) and usually a zip payload under "Support", loads it through the fixture, installs
 * it and compares the exact set of files, the values under the product's Plugins key, the shared
 * error flag and the message boxes the test tools recorded. The fixture points all four install
 * folders into the scratch folder and routes every download to CTestDownloader, which copies a
 * prepared file. Failing installs set the flag to 1, so tests clear it first whenever a later read
 * must come from one install.
 */
#include "CInstallPackage.h"

#include "BXArchiveService.h"
#include "BXRegistrySnapshot.h"
#include "BXScopedTempFolder.h"
#include "BXSharedMemory.h"
#include "BXTestRegistry.h"
#include "BXZipTestWriter.h"
#include "CPackageSettingsKey.h"
#include "CPackagesTestTools.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <set>

namespace fs = std::filesystem;

namespace {

// Goes through the wide form of the path; paths joined with the / operator carry backslashes,
// matching the spelling the package reports back.
BXString Bx(const fs::path& path)
{
    return BXString(BXFromWide(path.wstring().c_str()));
}

// Lets package results be compared directly with filesystem::path::wstring() values and with
// registry dumps.
std::wstring W(const BXString& text)
{
    return std::wstring(text.W());
}

// Copies a prepared file as the "download", or fails after writing a part.
class CTestDownloader final : public IPackageDownloader {
public:
    // The prepared file copied to each download target; it must exist whenever a test expects a
    // payload to be fetched.
    fs::path source;
    // When set, Download still copies the source so a partial file sits at the target, then
    // returns false; tests use it to check that the package removes what a failed download left.
    bool fail = false;
    // Every Download request in order; tests use its size to prove whether anything was fetched
    // and the target to check naming and deletion.
    std::vector<std::pair<std::wstring, std::wstring>> calls; // address, target
    // The last two arguments are ignored; the CopyFileW result is returned, so a missing source
    // also counts as a failed download.
    bool Download(const BXString& address, const BXString& target, const BXString&, const BXString&) override
    {
        calls.emplace_back(W(address), W(target));
        if (fail) {
            ::CopyFileW(source.wstring().c_str(), target.W(), FALSE); // a partial file is left behind
            return false;
        }
        return ::CopyFileW(source.wstring().c_str(), target.W(), FALSE) != FALSE;
    }
};

// Each test gets a fresh scratch folder, a test registry on HKEY_CURRENT_USER and its own view of
// the shared error flag.
class PackageTest : public ::testing::Test {
protected:
    PackageTest()
    {
        tools.archives = &service;
        // Every folder ends in a backslash, as CPackageFolders requires; programPath becomes
        // "<scratch>\Program\".
        folders.programPath = Bx(temp.Path() / "Program") + u"\\";
        folders.temporaryFolder = Bx(temp.Path() / "Temp") + u"\\";
        folders.systemFolder = Bx(temp.Path() / "System") + u"\\";
        folders.windowsFolder = Bx(temp.Path() / "Windows") + u"\\";
        // "Support" holds the package files and payloads and is no install folder, so a file
        // turning up there beyond what the test wrote shows a misplaced copy.
        for (const char* name : {"Program", "Temp", "System", "Windows", "Support"})
            fs::create_directories(temp.Path() / name);
        // Cleared at the start so a 1 read later can only come from this test's install.
        SetFlag(0);
    }

    // The flag is four bytes of shared memory read as a native uint32_t; memcpy avoids relying on
    // the mapping's alignment.
    void SetFlag(uint32_t value) { std::memcpy(flag.Data(), &value, 4); }
    uint32_t Flag() const
    {
        uint32_t value = 0;
        std::memcpy(&value, flag.Data(), 4);
        return value;
    }

    fs::path Support(const char* name) const { return temp.Path() / "Support" / name; }
    void WriteZip(const char* name, const BXZipTestWriter& zip) const
    {
        temp.WriteFile(fs::path("Support") / name, zip.Build());
    }
    void WritePackage(const char* name, const std::string& text) const
    {
        temp.WriteFile(fs::path("Support") / name, text);
    }

    // A mismatch only records a failure; the package is still returned so a test can go on, with
    // the file name in the message.
    std::unique_ptr<CInstallPackage> Load(const char* name, bool expectLoad = true)
    {
        auto package = std::make_unique<CInstallPackage>();
        package->SetFolders(folders);
        package->SetDownloader(&downloader);
        EXPECT_EQ(package->Load(Bx(Support(name))), expectLoad) << name;
        return package;
    }
    // Keys look like "Uninstall\Extras|0" (subkey, then value name) and data like "SZ:...", as the
    // expectations below use them.
    std::map<std::wstring, std::wstring> Plugins()
    {
        return DumpRegistryValues(HKEY_CURRENT_USER, tools.ProductKeyPath(L"Plugins"));
    }
    // Every file below the scratch folder, relative, with "/" separators.
    std::set<std::string> Files() const
    {
        // Scans the whole scratch tree, so copies into Program, Temp or Support all show up; a
        // sorted set lets tests compare it in one assertion.
        std::set<std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(temp.Path()))
            if (entry.is_regular_file())
                files.insert(fs::relative(entry.path(), temp.Path()).generic_string());
        return files;
    }

    BXTestRegistry registry{HKEY_CURRENT_USER};
    CPackagesTestTools tools;
    BXArchiveService service{nullptr};
    BXScopedTempFolder temp;
    CPackageFolders folders;
    CTestDownloader downloader;
    BXSharedMemory flag{u"InstallPackageError", 4};
};

// One root file and one in a subfolder, so whether folders are kept or flattened shows in where
// deep.txt lands.
BXZipTestWriter SampleZip()
{
    BXZipTestWriter zip;
    zip.Add("top.txt", "top");
    zip.Add("sub/deep.txt", "deep", true);
    return zip;
}

// Builds a version 2.0 package; actions is a "|" separated token list and entries is any number of
// Entry() strings joined together.
std::string XmlPackage(const std::string& name, const std::string& url, const std::string& actions,
                       const std::string& entries, const std::string& version = "1.0")
{
    return "<?xml version=\"1.0\"?>\n<VTPF version=\"2.0\"><Package><Name>" + name + "</Name><URL>" + url +
           "</URL><Version>" + version + "</Version><Action>" + actions + "</Action></Package><Actions>" + entries +
           "</Actions></VTPF>\n";
}

// One file entry with a single command and an optional parameter.
std::string Entry(const std::string& file, const std::string& command, const std::string& param = "")
{
    return "<FileEntry><File>" + file + "</File><Action><Command>" + command + "</Command><Param>" + param +
           "</Param></Action></FileEntry>";
}

} // namespace

// "*.*" with COPY_DIRECTORY "Media" copies everything unpacked into Program\Media; with
// SAVE_DIR_STRUCT sub\deep.txt keeps its folder, without it deep.txt lands beside top.txt.
TEST_F(PackageTest, UnzipDirKeepsOrFlattensFoldersAndCleansUp)
{
    WriteZip("sample.zip", SampleZip());
    struct Case {
        const char* actions;
        std::set<std::string> placed;
    } cases[] = {{"UNZIPDIR|SAVE_DIR_STRUCT", {"Program/Media/top.txt", "Program/Media/sub/deep.txt"}},
                 {"UNZIPDIR", {"Program/Media/top.txt", "Program/Media/deep.txt"}}};
    for (const Case& c : cases) {
        // Removes the previous case's copies so the set comparison sees only this case's output.
        fs::remove_all(temp.Path() / "Program");
        // The http address names a zip lying beside the package file: it is used and never downloaded.
        WritePackage("sample.vtp", XmlPackage("Sample", "http://example.invalid/files/sample.zip", c.actions,
                                              Entry("*.*", "COPY_DIRECTORY", "Media")));
        auto package = Load("sample.vtp");
        ASSERT_TRUE(package->Install()) << c.actions << " " << package->GetErrorInfo().ToUtf8().Get();
        EXPECT_TRUE(downloader.calls.empty());
        // The URL's last segment "sample.zip" exists beside the package, so that file becomes the
        // payload and the downloader stays unused.
        EXPECT_EQ(W(package->GetPayloadFile()), Support("sample.zip").wstring());
        std::set<std::string> expected = c.placed;
        // Whatever sits under Temp is accepted here; only its removal by CleanUp is checked.
        for (const std::string& file : Files())
            if (file.rfind("Temp/", 0) == 0)
                expected.insert(file); // the extraction folder, checked below
        expected.insert({"Support/sample.zip", "Support/sample.vtp"});
        EXPECT_EQ(Files(), expected) << c.actions;
        const BXString extraction = package->GetExtractionFolder();
        // The extraction folder is temporaryFolder plus the package Name and a backslash:
        // "<scratch>\Temp\Sample\".
        EXPECT_EQ(W(extraction), (temp.Path() / "Temp" / "Sample").wstring() + L"\\");
        package->CleanUp();
        EXPECT_FALSE(fs::exists(temp.Path() / "Temp" / "Sample"));
        EXPECT_TRUE(fs::exists(Support("sample.zip"))); // a local payload is never deleted
        EXPECT_EQ(Flag(), 0u);
    }
}

// Install must still succeed with an unknown file command and with a REGISTRY line that has too
// few fields.
TEST_F(PackageTest, IniNonePackageRecordsVersionFilesAndRegistryValue)
{
    temp.WriteFile("Support/one.txt", "1");
    temp.WriteFile("Support/two.txt", "2");
    WritePackage("extras.vtp", "[Package]\r\nAction=NONE\r\nName=Extras\r\nUrl=unused.zip\r\nVersion=2.5\r\n"
                               "[Action]\r\nFile1=one.txt\r\nFile1Action1=COPY_HELPDIR\r\nFile2=two.txt\r\n"
                               "File2Action1=COPY_UNKNOWNPLACE\r\nFile2Action2=SOMETHING_NEW x\r\n"
                               "File2Action3=REGISTRY HKEY_CURRENT_USER|Software\\[NameWithVersion]\\Extras|Dir|"
                               "<PROGRAMPATH>\\Extras\r\nFile2Action4=REGISTRY HKEY_CURRENT_USER|too|few\r\n");
    auto package = Load("extras.vtp");
    ASSERT_TRUE(package->Install()) << package->GetErrorInfo().ToUtf8().Get();
    const std::wstring program = W(folders.programPath);
    EXPECT_EQ(temp.ReadFile("Program/Help/one.txt"), "1");
    EXPECT_EQ(temp.ReadFile("Program/two.txt"), "2");
    // Exact match: the version value sits under subkey "Extras"; uninstall entries run from last
    // action to first, version (V) at 0, then two.txt and one.txt as F entries. The REGISTRY value
    // is not listed.
    EXPECT_EQ(Plugins(), ExpectedRegistryValues(L"|Extras|2.5\n"
                                                L"Uninstall\\Extras|0|VSoftware\\Brenix\\Cantora 23\\Plugins\\Extras\n"
                                                L"Uninstall\\Extras|1|F" +
                                                program +
                                                L"two.txt\n"
                                                L"Uninstall\\Extras|2|F" +
                                                program + L"Help\\one.txt\n"));
    // [NameWithVersion] is replaced by the product name with its version, and <PROGRAMPATH> by
    // programPath without its trailing backslash, so no separator is doubled.
    EXPECT_EQ(ReadKey(HKEY_CURRENT_USER, L"Software\\Cantora 23\\Extras").at(L"Dir"),
              Sz(program.substr(0, program.size() - 1) + L"\\Extras"));
    package->CleanUp();
    // With NONE listed CleanUp keeps the extraction folder, and the copy made into the program
    // folder stays.
    EXPECT_TRUE(fs::exists(temp.Path() / "Program" / "Help" / "one.txt"));
}

// The older copy of the skin disappears, so the installed skin replaces the folder rather than
// merging into it.
TEST_F(PackageTest, SkinInstallMovesStandardSkinAndCleanUpKeepsIt)
{
    BXZipTestWriter zip;
    zip.Add("main.xml", "<VTMS version=\"1\"/>");
    zip.Add("art/back.png", "png");
    WriteZip("blue.zip", zip);
    temp.WriteFile("Program/Skins/Standard View/Blue/old.txt", "older copy");
    WritePackage("blue.vtp", XmlPackage("Blue", "blue.zip", "INSTALLSKIN|SAVE_DIR_STRUCT", ""));
    auto package = Load("blue.vtp");
    ASSERT_TRUE(package->Install()) << package->GetErrorInfo().ToUtf8().Get();
    package->CleanUp();
    // Nothing under Temp remains, so the skin was moved out of the extraction folder and CleanUp
    // removed the rest.
    const std::set<std::string> expected = {"Program/Skins/Standard View/Blue/main.xml",
                                            "Program/Skins/Standard View/Blue/art/back.png", "Support/blue.zip",
                                            "Support/blue.vtp"};
    EXPECT_EQ(Files(), expected);
    EXPECT_FALSE(fs::exists(temp.Path() / "Program" / "Skins" / "Mini View" / "Blue"));
}

// INSTALLMINISKIN places the skin under Skins\Mini View\<Name>, and CleanUp leaves it there.
TEST_F(PackageTest, MiniSkinStaysInPlaceAndSurvivesCleanUp)
{
    BXZipTestWriter zip;
    zip.Add("main.xml", "<VTS/>");
    WriteZip("mini.zip", zip);
    WritePackage("mini.vtp", XmlPackage("Mini", "mini.zip", "INSTALLMINISKIN", ""));
    auto package = Load("mini.vtp");
    ASSERT_TRUE(package->Install());
    package->CleanUp();
    EXPECT_TRUE(fs::exists(temp.Path() / "Program" / "Skins" / "Mini View" / "Mini" / "main.xml"));
}

// The URL ends in "pack.zip" inside its query, and the download target takes that ".zip"
// extension.
TEST_F(PackageTest, DownloadedPayloadGetsItsExtensionAndIsDeletedAfterwards)
{
    WriteZip("source.zip", SampleZip());
    downloader.source = Support("source.zip");
    WritePackage("remote.vtp", XmlPackage("Remote", "http://example.invalid/get?id=7&f=pack.zip", "UNZIPDIR",
                                          Entry("top.txt", "COPY_PLUGINDIR")));
    // Guarantees no local "pack.zip" beside the package, so the payload has to come through the
    // downloader.
    fs::remove(Support("pack.zip"));
    auto package = Load("remote.vtp");
    ASSERT_TRUE(package->Install()) << package->GetErrorInfo().ToUtf8().Get();
    ASSERT_EQ(downloader.calls.size(), 1u);
    const std::wstring target = downloader.calls[0].second;
    EXPECT_EQ(target.substr(0, W(folders.temporaryFolder).size()), W(folders.temporaryFolder));
    EXPECT_NE(target.find(L"InstallPackage"), std::wstring::npos);
    EXPECT_EQ(target.substr(target.size() - 4), L".zip");
    // A downloaded payload is deleted once installed, unlike the local one in the first test.
    EXPECT_FALSE(fs::exists(target));
    EXPECT_EQ(temp.ReadFile("Program/Plugins/top.txt"), "top");
}

// The URL ends in "payload" with no extension, so the target falls back to ".tmp".
TEST_F(PackageTest, FailedDownloadFailsTheInstallAndRaisesTheFlag)
{
    temp.WriteFile("Support/part.bin", "partial");
    downloader.source = Support("part.bin");
    downloader.fail = true;
    WritePackage("broken.vtp", XmlPackage("Broken", "http://example.invalid/x/payload", "UNZIPDIR", ""));
    auto package = Load("broken.vtp");
    EXPECT_FALSE(package->Install());
    EXPECT_EQ(Flag(), 1u);
    ASSERT_EQ(downloader.calls.size(), 1u);
    EXPECT_EQ(downloader.calls[0].second.substr(downloader.calls[0].second.size() - 4), L".tmp");
    // The partial file the failing downloader wrote has been removed.
    EXPECT_FALSE(fs::exists(downloader.calls[0].second));
    EXPECT_TRUE(Plugins().empty());
    // No box appears because failure reporting stays off by default.
    EXPECT_TRUE(tools.boxes.empty());
}

// With reporting on, one box combines a fixed heading, the error info and the package's raw URL,
// separated by CRLF.
TEST_F(PackageTest, FailureIsReportedOnlyWhenAsked)
{
    WritePackage("nopayload.vtp", XmlPackage("NoPayload", "missing.zip", "UNZIPDIR", ""));
    auto package = Load("nopayload.vtp");
    package->SetReportFailure(true);
    EXPECT_FALSE(package->Install());
    const std::u16string payload(Bx(Support("missing.zip")).View());
    EXPECT_EQ(std::u16string(package->GetErrorInfo().View()), u"Failed to unzip file '" + payload + u"'.");
    ASSERT_EQ(tools.boxes.size(), 1u);
    EXPECT_EQ(tools.boxes[0].title, u"Information");
    EXPECT_EQ(tools.boxes[0].text, u"Failed to install package.\r\n\r\nMore Info: Failed to unzip file '" + payload +
                                       u"'.\r\nURL: missing.zip");
    EXPECT_EQ(Flag(), 1u);
}

TEST_F(PackageTest, UnsafeNamesAndVersionsAreNotLoaded)
{
    // Each case overwrites bad.vtp; dots, separators, a drive and an empty name are all refused at
    // load time.
    for (const char* name : {".", "..", "..\\x", "a/b", "C:", ""}) {
        WritePackage("bad.vtp", XmlPackage(name, "p.zip", "NONE", ""));
        Load("bad.vtp", false);
    }
    // A file version other than 2.0 is refused, as is an INI package with no Action line or a file
    // that does not exist.
    WritePackage("v3.vtp",
                 "<VTPF version=\"3\"><Package><Name>N</Name><URL>u</URL><Action>NONE</Action></Package></VTPF>");
    Load("v3.vtp", false);
    WritePackage("noactions.vtp", "[Package]\nName=N\nUrl=u.zip\n");
    Load("noactions.vtp", false);
    Load("absent.vtp", false);
}

// Each case must fail before touching anything: no file created or removed, no registry value,
// flag raised.
TEST_F(PackageTest, PathsOutsideTheirFolderAreRefusedAndTouchNothing)
{
    temp.WriteFile("keep/keep.txt", "keep");
    temp.WriteFile("Support/f.txt", "f");
    struct Case {
        std::string entry;
    } cases[] = {{Entry("f.txt", "COPY_DIRECTORY", "..\\keep")}, {Entry("f.txt", "COPY_DIRECTORY", "")},
                 {Entry("f.txt", "COPY_DIRECTORY", "C:\\")},     {Entry("f.txt", "DELETE_DIRECTORY", "..\\keep")},
                 {Entry("f.txt", "DELETE_DIRECTORY", "")},       {Entry("f.txt", "DELETE_DIRECTORY", ".")},
                 {Entry("..\\keep\\keep.txt", "DELETE")},        {Entry("..\\keep\\*.*", "COPY_PLUGINDIR")}};
    for (const Case& c : cases) {
        // Without this reset, a previous case's flag would satisfy the check.
        SetFlag(0);
        WritePackage("evil.vtp", XmlPackage("Evil", "none.zip", "NONE", c.entry));
        // Taken after evil.vtp is written, so only changes made by Install show up.
        const std::set<std::string> before = Files();
        auto package = Load("evil.vtp");
        EXPECT_FALSE(package->Install()) << c.entry;
        EXPECT_EQ(Files(), before) << c.entry;
        EXPECT_EQ(Flag(), 1u) << c.entry;
        EXPECT_TRUE(Plugins().empty()) << c.entry;
    }
}

TEST_F(PackageTest, ZipEntryEscapingTheFolderFailsTheUnpack)
{
    BXZipTestWriter zip;
    zip.Add("good.txt", "good");
    zip.Add("..\\..\\evil.txt", "evil");
    WriteZip("evil.zip", zip);
    WritePackage("evilzip.vtp", XmlPackage("EvilZip", "evil.zip", "UNZIPDIR|SAVE_DIR_STRUCT", ""));
    auto package = Load("evilzip.vtp");
    EXPECT_FALSE(package->Install());
    EXPECT_EQ(Flag(), 1u);
    // Extracting "..\..\evil.txt" from "<scratch>\Temp\EvilZip\" would reach "<scratch>\evil.txt",
    // which lies inside the scanned tree, so any escape would be seen.
    for (const std::string& file : Files())
        EXPECT_EQ(file.find("evil.txt"), std::string::npos) << file;
}

// One unknown token in the action list is enough to fail the install.
TEST_F(PackageTest, UnknownPackageActionFails)
{
    WritePackage("odd.vtp", XmlPackage("Odd", "odd.zip", "unzipdir|SOMETHING", ""));
    auto package = Load("odd.vtp");
    EXPECT_FALSE(package->Install());
    EXPECT_EQ(Flag(), 1u);
}

// Rewriting with one entry must delete the old values at indexes 1 and 2, not leave them behind.
TEST_F(PackageTest, RewrittenUninstallListLosesItsOldValues)
{
    BXStringArray entries;
    for (const BXChar* entry : {u"Fa", u"Fb", u"Fc"})
        entries.Add(entry);
    ASSERT_TRUE(WriteUninstallEntries(u"Pk", entries));
    BXStringArray shorter;
    shorter.Add(u"Fz");
    ASSERT_TRUE(WriteUninstallEntries(u"Pk", shorter));
    EXPECT_EQ(Plugins(), ExpectedRegistryValues(L"Uninstall\\Pk|0|Fz\n"));
}

TEST_F(PackageTest, PluginFaultingInItsRecordingCallFailsOnlyItsPackage)
{
    // The test plug-in DLLs are looked for in a "plugins" folder beside the test executable.
    wchar_t module[MAX_PATH];
    const DWORD length = ::GetModuleFileNameW(nullptr, module, MAX_PATH);
    const fs::path plugins = fs::path(std::wstring(module, length)).parent_path() / "plugins";
    fs::copy_file(plugins / "in_modulefault.dll", Support("in_modulefault.dll"));
    WritePackage("faulty.vtp", "[Package]\nAction=NONE\nName=Faulty Pack\nUrl=none\nVersion=1\n"
                               "[Action]\nFile1=in_modulefault.dll\nFile1Action1=REG_WA_IN\n");
    auto faulty = Load("faulty.vtp");
    EXPECT_FALSE(faulty->Install());
    EXPECT_EQ(Flag(), 1u);
    EXPECT_EQ(faulty->GetErrorInfo(),
              BXString::Formatted(u"Failed to register plug-in.\r\n%s", Bx(Support("in_modulefault.dll"))));
    EXPECT_TRUE(tools.Logged(BXLogId::PluginCallFaulted));
    EXPECT_TRUE(tools.Logged(BXLogId::PackageFailed));
    // The fault leaves no value from that plug-in behind.
    EXPECT_EQ(Plugins().count(L"Input\\abc|Path"), 0u);

    // The next package installs as if nothing had happened.
    SetFlag(0);
    // Same flag and process after the fault: a second plug-in must register normally.
    fs::copy_file(plugins / "in_module.dll", Support("in_module.dll"));
    WritePackage("input.vtp", "[Package]\nAction=NONE\nName=Input Pack\nUrl=none\nVersion=3\n"
                              "[Action]\nFile1=in_module.dll\nFile1Action1=REG_WA_IN\n");
    auto sound = Load("input.vtp");
    EXPECT_TRUE(sound->Install()) << sound->GetErrorInfo().ToUtf8().Get();
    EXPECT_EQ(Flag(), 0u);
    EXPECT_EQ(Plugins().at(L"Input\\abc|Name"), L"SZ:Input Pack");
}

TEST_F(PackageTest, PackageInstalledInputPluginCarriesThePackageName)
{
    wchar_t module[MAX_PATH];
    const DWORD length = ::GetModuleFileNameW(nullptr, module, MAX_PATH);
    const fs::path plugins = fs::path(std::wstring(module, length)).parent_path() / "plugins";
    fs::copy_file(plugins / "in_module.dll", Support("in_module.dll"));
    WritePackage("input.vtp", "[Package]\nAction=NONE\nName=Input Pack\nUrl=none\nVersion=3\n"
                              "[Action]\nFile1=in_module.dll\nFile1Action1=REG_WA_IN\n");
    auto package = Load("input.vtp");
    ASSERT_TRUE(package->Install()) << package->GetErrorInfo().ToUtf8().Get();
    const std::wstring path = Support("in_module.dll").wstring();
    const auto values = Plugins();
    EXPECT_EQ(values.at(L"Input\\abc|Name"), L"SZ:Input Pack");
    // The recorded path is the file beside the package, so REG_WA_IN registers it where it lies.
    EXPECT_EQ(values.at(L"Input\\xyz|Path"), L"SZ:" + path);
    // The plug-in's keys first, the version value last: written last to first.
    const std::wstring product = L"Software\\Brenix\\Cantora 23\\Plugins";
    EXPECT_EQ(values.at(L"Uninstall\\Input Pack|0"), L"SZ:V" + product + L"\\Input Pack");
    EXPECT_EQ(values.at(L"Uninstall\\Input Pack|1"), L"SZ:K" + product + L"\\Input\\xyz");
    EXPECT_EQ(values.at(L"Uninstall\\Input Pack|3"), L"SZ:K" + product + L"\\Input\\abc");
    // Index 2 is left unchecked; the absent index 4 marks the end of the list.
    EXPECT_EQ(values.count(L"Uninstall\\Input Pack|4"), 0u);
}
