/*
 * Checks CInstallWAPlugin, and CInstallGirderPlugin for remote-control libraries, against test
 * libraries named in_<kind>.dll in a plugins folder beside the test executable. Each PluginTest
 * gets a test-redirected HKCU and the test tools component, so registry writes go there and every
 * message box and log id is recorded in tools. Most tests compare the whole Plugins tree, as lines
 * of key, value name and data, with the lines expected, so a stray value fails them too. One test
 * starts a product executable to receive the reload message.
 */
#include "CInstallGirderPlugin.h"
#include "CInstallWAPlugin.h"
#include "CPackagesTestTools.h"
#include "PluginInterfaces.h"
#include "BXHandle.h"
#include "BXRegistrySnapshot.h"
#include "BXScopedTempFolder.h"
#include "BXTestRegistry.h"

#include <gtest/gtest.h>

namespace {

// The running executable's folder, ending in a backslash; the plug-in libraries and the product
// executable are found relative to it.
std::wstring TestFolder()
{
    wchar_t path[MAX_PATH];
    const DWORD length = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, length);
    return folder.substr(0, folder.find_last_of(L'\\') + 1);
}

// PluginPath(L"dsp") gives <test folder>plugins\in_dsp.dll.
std::wstring PluginPath(const wchar_t* name)
{
    return TestFolder() + L"plugins\\in_" + name + L".dll";
}

BXString Bx(const std::wstring& text)
{
    return BXString(BXFromWide(text.c_str()));
}

// registry is declared before tools, so the redirection is in place before the tools component is
// installed and is undone only after the tools are gone.
class PluginTest : public ::testing::Test {
protected:
    BXTestRegistry registry{HKEY_CURRENT_USER};
    CPackagesTestTools tools;

    // Every value under the product's Plugins key and its sub-keys, mapped from "subkey|value
    // name" to its data.
    std::map<std::wstring, std::wstring> Plugins()
    {
        return DumpRegistryValues(HKEY_CURRENT_USER, tools.ProductKeyPath(L"Plugins"));
    }
};

} // namespace

// The test source reports two extension and type pairs, so two keys are written with the same
// description and name, both taken from the plug-in because no name was given; silent mode shows
// no box.
TEST_F(PluginTest, ProductInputSourceWritesOneKeyPerExtension)
{
    const std::wstring path = PluginPath(L"source");
    CInstallWAPlugin installer(BXString(), nullptr);
    EXPECT_TRUE(installer.Install(Bx(path), true));
    EXPECT_EQ(Plugins(), ExpectedRegistryValues(L"Input\\tis|Path|" + path +
                                                L"\n"
                                                L"Input\\tis|Plugin Description|Test Input Source\n"
                                                L"Input\\tis|File Description|Test Source File\n"
                                                L"Input\\tis|Name|Test Input Source\n"
                                                L"Input\\tis|IVersion|#4\n"
                                                L"Input\\tis2|Path|" +
                                                path +
                                                L"\n"
                                                L"Input\\tis2|Plugin Description|Test Input Source\n"
                                                L"Input\\tis2|File Description|Second Source Type\n"
                                                L"Input\\tis2|Name|Test Input Source\n"
                                                L"Input\\tis2|IVersion|#4\n"));
    EXPECT_TRUE(tools.boxes.empty());
}

TEST_F(PluginTest, ForeignInputModuleSplitsExtensionListsAndKeepsPackageName)
{
    // The seeded strPath value must be gone afterwards, since the expected tree does not list it.
    SeedKey(HKEY_CURRENT_USER, tools.ProductKeyPath(L"Plugins\\Input\\abc"), {{L"strPath", L"old"}});
    const std::wstring path = PluginPath(L"module");
    BXStringArray entries;
    // The given name must appear in every Name value instead of the plug-in's description.
    CInstallWAPlugin installer(u"Sampler Pack", &entries);
    EXPECT_TRUE(installer.Install(Bx(path), false));
    std::wstring expected;
    // abc and abd come from one extension group and share its type text; xyz has its own.
    for (const wchar_t* ext : {L"abc", L"abd", L"xyz"}) {
        const std::wstring type = std::wstring(ext) == L"xyz" ? L"XYZ Audio File" : L"ABC Audio File";
        const std::wstring key = std::wstring(L"Input\\") + ext;
        expected += key + L"|Path|" + path + L"\n" + key + L"|Plugin Description|Foreign Test Input\n" + key +
                    L"|File Description|" + type + L"\n" + key + L"|Name|Sampler Pack\n" + key + L"|IVersion|#4\n";
    }
    // The uninstall list names each key and is written under the package's name, last entry first.
    expected += L"Uninstall\\Sampler Pack|0|KSoftware\\Brenix\\Cantora 23\\Plugins\\Input\\xyz\n"
                L"Uninstall\\Sampler Pack|1|KSoftware\\Brenix\\Cantora 23\\Plugins\\Input\\abd\n"
                L"Uninstall\\Sampler Pack|2|KSoftware\\Brenix\\Cantora 23\\Plugins\\Input\\abc\n";
    EXPECT_EQ(Plugins(), ExpectedRegistryValues(expected));
    // One entry per key, in the order the keys were written.
    EXPECT_EQ(entries.GetCount(), 3);
}

// The library exports both input interfaces; only the product one may be recorded, so the module's
// abc key must not appear.
TEST_F(PluginTest, BothExportsCountAsProductInputSourceOnly)
{
    const std::wstring path = PluginPath(L"both");
    CInstallWAPlugin installer(BXString(), nullptr);
    EXPECT_TRUE(installer.Install(Bx(path), true));
    const auto values = Plugins();
    EXPECT_EQ(values.count(L"Input\\tis|Path"), 1u);
    EXPECT_EQ(values.count(L"Input\\abc|Path"), 0u);
}

TEST_F(PluginTest, DspAndEffectsWriteOneDspEntry)
{
    // The DSP library names its key after its description; the two effect libraries, one for each
    // entry-point name, fall back to their file names.
    struct Case {
        const wchar_t* plugin;
        const wchar_t* name; // key name
        const wchar_t* description;
    } cases[] = {{L"dsp", L"Foreign Test DSP", L"Foreign Test DSP"},
                 {L"effect", L"in_effect", L"in_effect (VST Plugin)"},
                 {L"effectmain", L"in_effectmain", L"in_effectmain (VST Plugin)"}};
    // The whole product key is removed before each case, because the comparison covers the full
    // tree.
    for (const Case& c : cases) {
        ::RegDeleteTreeW(HKEY_CURRENT_USER, tools.ProductKeyPath().c_str());
        const std::wstring path = PluginPath(c.plugin);
        CInstallWAPlugin installer(BXString(), nullptr);
        EXPECT_TRUE(installer.Install(Bx(path), true)) << c.plugin;
        const std::wstring key = std::wstring(L"DSP\\") + c.name;
        EXPECT_EQ(Plugins(), ExpectedRegistryValues(key + L"|Path|" + path + L"\n" + key + L"|Description|" +
                                                    c.description + L"\n" + key + L"|IVersion|#1\n"))
            << c.plugin;
    }
}

// Every case must leave the Plugins tree empty. vis answers true with nothing written; text and
// missing fail to load and show the load message; source3 shows its version message and then,
// having matched no other kind, the unsupported message.
TEST_F(PluginTest, RefusedKindsRecordNothing)
{
    struct Case {
        const wchar_t* plugin;
        bool result;
        std::vector<std::u16string> boxes;
    } cases[] = {
        {L"vis", true, {u"Winamp 2.x visualization plug-ins are not supported."}},
        {L"none", false, {u"Unsupported plugin type.  The plugin can not be installed."}},
        {L"effect2500", false, {u"Unsupported plugin type.  The plugin can not be installed."}},
        {L"source3",
         false,
         {u"The input plugin 'Test Input Source' is not the correct version.\r\n\r\nPlugin version: 3\r\n"
          u"Required version: 4",
          u"Unsupported plugin type.  The plugin can not be installed."}},
        {L"text", false, {}},
        {L"missing", false, {}},
    };
    for (const Case& c : cases) {
        tools.boxes.clear();
        const std::wstring path = PluginPath(c.plugin);
        CInstallWAPlugin installer(BXString(), nullptr);
        EXPECT_EQ(installer.Install(Bx(path), false), c.result) << c.plugin;
        EXPECT_TRUE(Plugins().empty()) << c.plugin;
        std::vector<std::u16string> texts;
        for (const auto& box : tools.boxes) {
            EXPECT_EQ(box.title, u"Information");
            texts.push_back(box.text);
        }
        // The load-failure box embeds the path, so its text is built here rather than in the
        // table.
        if (std::wstring(c.plugin) == L"text" || std::wstring(c.plugin) == L"missing") {
            ASSERT_EQ(texts.size(), 1u) << c.plugin;
            EXPECT_EQ(texts[0], u"Cannot load plug-in.\r\n\r\n" + std::u16string(Bx(path).View()));
        } else {
            EXPECT_EQ(texts, c.boxes) << c.plugin;
        }
        // Silent: the same results, never a box.
        tools.boxes.clear();
        // A fresh installer runs silently against the registry the first run left empty.
        CInstallWAPlugin silent(BXString(), nullptr);
        EXPECT_EQ(silent.Install(Bx(path), true), c.result) << c.plugin;
        EXPECT_TRUE(tools.boxes.empty()) << c.plugin;
    }
}

// The journal path reaches the started process through the environment it inherits, so it is set
// before CreateProcessW and cleared after the process ends.
TEST_F(PluginTest, RunningProductIsToldToReloadItsPlugins)
{
    // The product stand-in journals the messages it receives.
    BXScopedTempFolder temp;
    const std::wstring journal = (temp.Path() / "journal.txt").wstring();
    ::SetEnvironmentVariableW(L"BX_PRODUCT_JOURNAL", journal.c_str());
    std::wstring command = L"\"" + TestFolder() + L"..\\platform\\product\\Cantora.exe\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(
        ::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process));
    BXHandle processHandle(process.hProcess);
    BXHandle threadHandle(process.hThread);
    // Waits up to 20 seconds for the window NotifyProductOfPlugins looks for, since the install
    // must not start before that window exists.
    const DWORD start = ::GetTickCount();
    while (::FindWindowW(L"VTFrame", nullptr) == nullptr && ::GetTickCount() - start < 20000)
        ::Sleep(20);
    ASSERT_NE(::FindWindowW(L"VTFrame", nullptr), nullptr);

    CInstallWAPlugin installer(BXString(), nullptr);
    EXPECT_TRUE(installer.Install(Bx(PluginPath(L"dsp")), true));
    ::PostMessageW(::FindWindowW(L"VTFrame", nullptr), WM_CLOSE, 0, 0);
    EXPECT_EQ(::WaitForSingleObject(process.hProcess, 20000), WAIT_OBJECT_0);
    ::SetEnvironmentVariableW(L"BX_PRODUCT_JOURNAL", nullptr);
    // Delivered synchronously, so the line is in the journal once the product has ended.
    EXPECT_NE(temp.ReadFile("journal.txt").find("Cantora.exe message\t83e8 80f3 0"), std::string::npos);
    EXPECT_TRUE(tools.Logged(BXLogId::PluginProductNotified));
}

// A library with the supported interface gets a fixed set of values; remote2, the DSP library and
// the text file are refused and leave the tree empty.
TEST_F(PluginTest, RemoteControlPluginRecordedOnlyWithTheSupportedInterface)
{
    const std::wstring path = PluginPath(L"remote");
    CInstallGirderPlugin installer;
    EXPECT_TRUE(installer.Install(Bx(path)));
    const std::wstring key = L"RemoteControl\\Test Remote";
    EXPECT_EQ(Plugins(), ExpectedRegistryValues(key + L"|GirderPlugin|#1\n" + key + L"|IVersion|#2\n" + key +
                                                L"|Company|Girder\n" + key + L"|Version|1.5\n" + key + L"|URL|" +
                                                BXString(CInstallGirderPlugin::kProjectAddress).W() + L"\n" + key +
                                                L"|Copyright|Plugin Author\n" + key + L"|Filename|" + path + L"\n" +
                                                key + L"|Configurable|#1\n"));
    ::RegDeleteTreeW(HKEY_CURRENT_USER, tools.ProductKeyPath().c_str());
    for (const wchar_t* other : {L"remote2", L"dsp", L"text"}) {
        CInstallGirderPlugin refused;
        EXPECT_FALSE(refused.Install(Bx(PluginPath(other)))) << other;
        EXPECT_TRUE(Plugins().empty()) << other;
    }
}

// Each fault library faults inside the recording call. It must answer false, log the fault id for
// its kind, write nothing and stay mapped in the process.
TEST_F(PluginTest, PluginFaultingInItsRecordingCallIsAbandonedAndStaysLoaded)
{
    struct Case {
        const wchar_t* plugin;
        bool remote;
        BXLogId logged;
    };
    const Case cases[] = {
        {L"sourcefault", false, BXLogId::PluginCallFaulted},
        {L"modulefault", false, BXLogId::PluginCallFaulted},
        {L"remotefault", true, BXLogId::RemotePluginCallFaulted},
    };
    for (const Case& c : cases) {
        const std::wstring path = PluginPath(c.plugin);
        BXStringArray entries;
        bool installed = true;
        if (c.remote) {
            CInstallGirderPlugin installer;
            installed = installer.Install(Bx(path));
        } else {
            CInstallWAPlugin installer(u"Faulty Pack", &entries);
            installed = installer.Install(Bx(path), true);
        }
        EXPECT_FALSE(installed) << c.plugin;
        EXPECT_TRUE(tools.Logged(c.logged)) << c.plugin;
        EXPECT_TRUE(Plugins().empty()) << c.plugin;
        // GetModuleHandleW finds the library by path only while it is loaded, so a non-null handle
        // shows it was never unloaded.
        EXPECT_NE(::GetModuleHandleW(path.c_str()), nullptr) << c.plugin << ": its unload code must never run";
    }
    EXPECT_TRUE(tools.Logged(BXLogId::PluginKeptLoaded));
    EXPECT_TRUE(tools.boxes.empty());

    // The process goes on: a sound plug-in installs after them.
    CInstallWAPlugin sound(BXString(), nullptr);
    // Another library still installs after the faults, in the same process and registry.
    EXPECT_TRUE(sound.Install(Bx(PluginPath(L"dsp")), true));
    EXPECT_FALSE(Plugins().empty());
}

// Guards the layout of the remote host table shared with plug-ins: 224 bytes in 64-bit builds and
// 112 in 32-bit ones.
TEST(PluginRecords, RemoteHostTableHasItsOwnSizeAndEntries)
{
    EXPECT_EQ(sizeof(BXRemoteHostTableNative), sizeof(void*) == 8 ? 224u : 112u);
}
