// The plug-in step of the install run: shell integration, every package file
// of the support folders, the audio driver's installation or removal, or on
// the server edition the network service. No failure stops it or shows a box;
// it always ends by calling advance. UI thread only.
#pragma once

#include "BXStringArray.h"
#include "CInstallPackage.h"
#include "BXWindows.h"
#include "IInstallRunHost.h"

#include <functional>

struct CPluginStepInputs {
    BXStringArray supportFolders; // searched with their sub-folders for ".vtp" files
    BXString destination;         // installation folder, trailing backslash
    bool noDriver = false;
    bool portable = false;
    bool serverEdition = false;
    bool shellExtensionPlaced = true;     // false when the shell extension waits for a restart
    bool shellIntegrationEnabled = false; // the user's "General - Enable Shell Integration"
    int32_t osCode = 0;
    CPackageFolders packageFolders; // where packages install
    IPackageDownloader* downloader = nullptr;
};

// What the step starts on the machine; tests record it instead.
class IPluginStepActions {
public:
    // The finishing program with one argument; true when it ran.
    virtual bool RunFinishingProgram(const BXString& argument) = 0;
    // program with "/Install", shown and waited for.
    virtual bool RunServerControl(const BXString& program) = 0;
    // A failed package file (and its folder) handed to the next log-on.
    virtual void StagePackage(const BXString& packageFile) = 0;

protected:
    ~IPluginStepActions() = default;
};

class CPluginStep {
public:
    static constexpr int32_t kDriverFeature = 191;
    static constexpr int32_t kDriverOsCode = 1008;

    CPluginStep(IInstallRunHost& host, IPluginStepActions& actions, const CPluginStepInputs& inputs,
                std::function<void()> advance);
    // Always true.
    bool Run();

    // The package files in search order.
    static BXStringArray FindPackageFiles(const BXStringArray& supportFolders);

private:
    void InstallPackages(const BXStringArray& packages, int32_t& counter);
    void InstallOrRemoveDriver(bool driverFlag, int32_t counter);

    IInstallRunHost& m_host;
    IPluginStepActions& m_actions;
    CPluginStepInputs m_inputs;
    std::function<void()> m_advance;
};

// The real actions: the finishing program (messages pumped and busyWindow,
// or else the thread's active window, disabled while it runs; given up after
// kFinishingProgramLimitMs), the server control program, and staging through
// the destination's staging folder.
class CPluginStepMachineActions final : public IPluginStepActions {
public:
    explicit CPluginStepMachineActions(const BXString& destination, HWND busyWindow = nullptr)
        : m_destination(destination), m_busyWindow(busyWindow)
    {
    }
    bool RunFinishingProgram(const BXString& argument) override;
    bool RunServerControl(const BXString& program) override;
    void StagePackage(const BXString& packageFile) override;

private:
    BXString m_destination;
    HWND m_busyWindow;
};
