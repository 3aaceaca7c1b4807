// The installer's application object: the start-up sequence before the
// wizard opens. Every path ends with exit code 0.
#pragma once

#include "BXApp.h"
#include "BXHandle.h"
#include "BXRegKey.h"

#include <cstdint>
#include <vector>

class CInstallApp final : public BXGraphicalApp {
public:
    static constexpr const BXChar* kMutexName = u"Global\\Brenix Installer";

    ~CInstallApp() override = default;
    bool InitInstance() override;
    bool ExitInstance() override;

    DWORD GetMutexError() const { return m_mutexError; }

private:
    void CleanVirtualStore(BXRegKey& machineSoftware, BXRegKey& wow64Node);
    void SetUpSkin();
    void SelectLanguage();
    bool RefuseSecondInstance();
    bool RunPrerequisiteChecks();
    void RenameLauncher();
    void RunWizard();
    // Logs how far start-up got by now; stages before the log exists are
    // kept and written with the first stage that has one.
    void MarkStage(const BXChar* stage);

    BXHandle m_mutex;
    DWORD m_mutexError = 0;
    struct Stage {
        const BXChar* name;
        int32_t ageMs;
    };
    std::vector<Stage> m_unloggedStages;
};
