/*
 * Drives CPluginStep with a recording host and recording actions, a real temporary folder for
 * packages and the current user's registry for settings. The fixture turns the driver feature on
 * and meets kDriverOsCode, so the driver is installed unless a test changes the inputs. The tests
 * check the progress and status sequence, which programs were requested, which packages were
 * staged, the registry values left behind, and that advance ran exactly once.
 */
#include "CPluginStep.h"

#include "BXScopedTempFolder.h"
#include "BXSharedMemory.h"
#include "BXTestRegistry.h"
#include "CEngineTestSupport.h"
#include "CEngineTestTools.h"
#include "CRecordingRunHost.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Converts a filesystem path to the engine's string type through its wide form.
BXString Bx(const fs::path& path)
{
    return BXString(BXFromWide(path.wstring().c_str()));
}

// Records each request in call order and reports every run as successful.
class CRecordingActions final : public IPluginStepActions {
public:
    std::vector<std::u16string> finishing;
    std::vector<std::u16string> serverControl;
    std::vector<std::u16string> staged;
    bool RunFinishingProgram(const BXString& argument) override
    {
        finishing.emplace_back(argument.View());
        return true;
    }
    bool RunServerControl(const BXString& program) override
    {
        serverControl.emplace_back(program.View());
        return true;
    }
    void StagePackage(const BXString& packageFile) override { staged.emplace_back(packageFile.View()); }
};

const wchar_t* kProduct = L"Software\\Brenix\\Cantora 23";

class PluginStepTest : public ::testing::Test {
protected:
    // The destination and the package program folder are the same Dest folder, each with the
    // trailing backslash CPluginStepInputs expects.
    PluginStepTest()
    {
        tools.features.insert(CPluginStep::kDriverFeature);
        inputs.destination = Bx(temp.Path() / "Dest") + u"\\";
        inputs.osCode = 1008;
        inputs.shellIntegrationEnabled = true;
        inputs.packageFolders.programPath = inputs.destination;
        inputs.packageFolders.temporaryFolder = Bx(temp.Path() / "Temp") + u"\\";
        fs::create_directories(temp.Path() / "Dest");
        fs::create_directories(temp.Path() / "Temp");
    }
    void AddSupportFolder(const char* name) { inputs.supportFolders.Add(Bx(temp.Path() / name) + u"\\"); }
    void Run()
    {
        // advance only counts its calls; each Run builds a fresh step from the current inputs.
        CPluginStep step(host, actions, inputs, [this] { ++advances; });
        EXPECT_TRUE(step.Run());
    }
    std::map<std::wstring, RegValue> Properties()
    {
        return ReadKey(HKEY_CURRENT_USER, std::wstring(kProduct) + L"\\Properties");
    }

    BXTestRegistry registry{HKEY_CURRENT_USER};
    CEngineTestTools tools;
    BXScopedTempFolder temp;
    CRecordingRunHost host;
    CRecordingActions actions;
    CPluginStepInputs inputs;
    int advances = 0;
};

// Builds a minimal package document with package action NONE and one file entry with the given
// command and parameter.
std::string NonePackage(const std::string& name, const std::string& file, const std::string& command,
                        const std::string& param)
{
    return "<VTPF version=\"2\"><Package><Name>" + name + "</Name><URL>none.zip</URL><Action>NONE</Action>" +
           "</Package><Actions><FileEntry><File>" + file + "</File><Action><Command>" + command + "</Command><Param>" +
           param + "</Param></Action></FileEntry></Actions></VTPF>";
}

} // namespace

TEST_F(PluginStepTest, PackagesShellIntegrationAndDriver)
{
    temp.WriteFile("Support/a/good.txt", "good");
    // Loads and installs: good.txt is copied into the destination's Help folder.
    temp.WriteFile("Support/a/good.vtp", NonePackage("Good", "good.txt", "COPY_HELPDIR", ""));
    // The parameter climbs out of the destination; the test expects the install to fail, the file
    // to be staged and nothing to be written outside.
    temp.WriteFile("Extra/bad.vtp", NonePackage("Bad", "x.txt", "COPY_DIRECTORY", "..\\..\\outside"));
    // Not a package, so Load fails: the file is skipped with no status text, yet it still takes a
    // progress unit.
    temp.WriteFile("Third/garbage.vtp", "not a package");
    AddSupportFolder("Support");
    AddSupportFolder("Extra");
    AddSupportFolder("Third");
    // Properties exists but holds no driver value, so the driver is installed.
    SeedKey(HKEY_CURRENT_USER, std::wstring(kProduct) + L"\\Properties", {});
    BXSharedMemory flag(u"InstallPackageError", 4); // held so the value outlives the step's own handles

    Run();

    EXPECT_EQ(host.title, u"Installing Plugins");
    EXPECT_EQ(host.description, u"Please wait while Install Wizard installs and registers plug-ins.");
    // Three packages plus shell plus driver give 5, so the placeholder and the real range are both
    // 5.
    EXPECT_EQ(host.ranges, (std::vector<int32_t>{5, 5}));
    // 0 twice (at the start and for the shell phase), 1 after shell, 2 to 4 for the packages, 5
    // after the driver.
    EXPECT_EQ(host.positions, (std::vector<int32_t>{0, 0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(host.statusTexts,
              (std::vector<std::u16string>{u"Initializing...", u"Installing Cantora Shell Integration",
                                           u"Installing plug-in 'Good'", u"", u"Installing plug-in 'Bad'", u"", u"",
                                           u"Installing WDM driver", u""}));
    const std::u16string destination(inputs.destination.View());
    EXPECT_EQ(actions.finishing,
              (std::vector<std::u16string>{u"/RegDLL Shell Extensions",
                                           u"/InstallWDMDriver " + destination + u"Drivers\\BrenixWDMDriver.inf"}));
    EXPECT_EQ(actions.staged,
              (std::vector<std::u16string>{std::u16string(Bx(temp.Path() / "Extra" / "bad.vtp").View())}));
    EXPECT_TRUE(actions.serverControl.empty());
    EXPECT_EQ(ReadKey(HKEY_CURRENT_USER, std::wstring(kProduct) + L"\\Plugins\\System"),
              (std::map<std::wstring, RegValue>{{L"Good", Sz(L"installed")}, {L"Bad", Sz(L"installed")}}));
    EXPECT_EQ(Properties(), (std::map<std::wstring, RegValue>{{L"WDM Driver Installed Version", Dword(1)}}));
    EXPECT_EQ(temp.ReadFile("Dest/Help/good.txt"), "good");
    EXPECT_FALSE(fs::exists(temp.Path() / "outside"));
    uint32_t value = 0;
    std::memcpy(&value, flag.Data(), 4);
    // The flag was zeroed before Bad ran and reads 1 after Bad failed.
    EXPECT_EQ(value, 1u); // the last package to run failed
    EXPECT_EQ(advances, 1);
}

TEST_F(PluginStepTest, DriverRules)
{
    // Each case gives the inputs, whether value 1 is stored beforehand, the finishing arguments
    // expected, and whether the value remains afterwards.
    struct Case {
        const char* name;
        bool noDriver;
        bool portable;
        bool feature;
        int32_t osCode;
        bool seeded;
        std::vector<std::u16string> finishing;
        bool valueAfter;
    } cases[] = {
        {"NoDriver removes even an absent driver", true, false, true, 1008, false, {u"/RemoveWDMDriver"}, false},
        {"NoDriver removes and clears", true, false, true, 1008, true, {u"/RemoveWDMDriver"}, false},
        {"value 1 skips", false, false, true, 1008, true, {}, true},
        {"portable does neither", false, true, true, 1008, true, {}, true},
        {"before Vista removes", false, false, true, 1007, true, {u"/RemoveWDMDriver"}, false},
        {"no feature removes", false, false, false, 1008, true, {u"/RemoveWDMDriver"}, false},
    };
    // Each case starts from an emptied product key, fresh recorders and shell integration off, so
    // any finishing call comes only from the driver rules.
    for (const Case& c : cases) {
        ::RegDeleteTreeW(HKEY_CURRENT_USER, kProduct);
        SeedKey(HKEY_CURRENT_USER, std::wstring(kProduct) + L"\\Properties", {});
        // A stored 1 means installed before: the install branch skips, while removal deletes it.
        if (c.seeded) {
            BXRegKey key;
            key.Create(HKEY_CURRENT_USER, u"Software\\Brenix\\Cantora 23\\Properties");
            key.WriteDword(u"WDM Driver Installed Version", 1);
        }
        host = CRecordingRunHost();
        actions = CRecordingActions();
        inputs.noDriver = c.noDriver;
        inputs.portable = c.portable;
        inputs.osCode = c.osCode;
        inputs.shellIntegrationEnabled = false;
        if (c.feature)
            tools.features.insert(CPluginStep::kDriverFeature);
        else
            tools.features.clear();
        Run();
        EXPECT_EQ(actions.finishing, c.finishing) << c.name;
        EXPECT_EQ(Properties().count(L"WDM Driver Installed Version"), c.valueAfter ? 1u : 0u) << c.name;
        // No case reaches the install branch with a missing value, so the driver status text must
        // never appear.
        for (const std::u16string& status : host.statusTexts)
            EXPECT_NE(status, u"Installing WDM driver") << c.name;
        // Recomputes the step's driver condition to predict the range: with no packages, 1 for
        // shell plus 1 if the driver is wanted.
        const bool driverFlag = !c.noDriver && !c.portable && c.feature && c.osCode >= 1008;
        EXPECT_EQ(host.ranges.back(), driverFlag ? 2 : 1) << c.name; // no packages: shell, then the driver
    }
}

TEST_F(PluginStepTest, ServerEditionOnlyInstallsTheService)
{
    // A package is present but must not be installed on the server edition; it only sizes the
    // range to 1.
    temp.WriteFile("Support/p.vtp", NonePackage("P", "p.txt", "COPY_HELPDIR", ""));
    AddSupportFolder("Support");
    inputs.serverEdition = true;
    Run();
    EXPECT_EQ(actions.serverControl,
              (std::vector<std::u16string>{std::u16string(inputs.destination.View()) + u"RendixControl.exe"}));
    EXPECT_TRUE(actions.finishing.empty());
    EXPECT_TRUE(actions.staged.empty());
    // 5 is the placeholder before counting; 1 is the single package.
    EXPECT_EQ(host.ranges, (std::vector<int32_t>{5, 1}));
    EXPECT_EQ(host.positions, (std::vector<int32_t>{0, 0, 1}));
    EXPECT_EQ(host.statusTexts,
              (std::vector<std::u16string>{u"Initializing...", u"Installing Rendix Server as system service", u""}));
    // No package ran, so nothing was recorded under Plugins\System.
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, std::wstring(kProduct) + L"\\Plugins\\System"));
    EXPECT_EQ(advances, 1);
}

TEST_F(PluginStepTest, ShellIntegrationWaitsForADeferredShellExtension)
{
    // Integration is enabled but the extension is not placed, and portable leaves the driver
    // alone, so no finishing program runs at all.
    inputs.shellExtensionPlaced = false;
    inputs.portable = true;
    Run();
    EXPECT_TRUE(actions.finishing.empty());
    // With no packages and no driver unit, progress stops at 1.
    EXPECT_EQ(host.positions, (std::vector<int32_t>{0, 0, 1}));
}
