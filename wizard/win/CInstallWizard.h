// The installer's wizard: owns the eight pages and fixes their order (the
// file associations page only with feature 176), gives the window its icons,
// removes a run request an earlier run left behind, and guards cancellation:
// a question before the install run starts, a refusal from then on. UI
// thread only; constructed after start-up has loaded the tools component.
#pragma once

#include "BXWizardPopupWnd.h"
#include "CCopyAndInstallPpg.h"
#include "CFileAssociationPpg.h"
#include "CFinishPpg.h"
#include "CLicensePpg.h"
#include "CSelectPathPpg.h"
#include "CSetupTypeCustomPpg.h"
#include "CSetupTypePpg.h"
#include "CShortcutsPpg.h"

#include <memory>

class CInstallWizard : public BXWizardPopupWnd {
public:
    // Room between the header band and the page, and beside the page (device-independent pixels).
    static constexpr int32_t kPageTopGap = 14;
    static constexpr int32_t kPageInset = 8;
    static constexpr int32_t kPageBottomGap = 8;

    // packageFolder: the folder of the installer, with a trailing backslash.
    explicit CInstallWizard(const BXString& packageFolder);
    BX_RUNTIME_CLASS(CInstallWizard, BXWizardPopupWnd)

    const CWizardFeatures& GetFeatures() const { return m_features; }
    const BXString& GetPackageFolder() const { return m_packageFolder; }

    void OnCreate() override;
    bool OnQueryCancel(bool cancelEnabled) override;
    void Layout(const RECT& rect) override;
    SIZE GetMinimumSize(int32_t pageWidth, int32_t pageHeight) override;
    void PaintBackground(HDC dc, const RECT& client) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

    CLicensePpg& GetLicensePage() { return m_license; }
    CSetupTypePpg& GetSetupTypePage() { return m_setupType; }
    CSetupTypeCustomPpg& GetSetupTypeCustomPage() { return m_setupTypeCustom; }
    CSelectPathPpg& GetSelectPathPage() { return m_selectPath; }
    CCopyAndInstallPpg& GetCopyAndInstallPage() { return m_copyAndInstall; }
    CFinishPpg& GetFinishPage() { return m_finish; }
    CShortcutsPpg& GetShortcutsPage() { return m_shortcuts; }
    CFileAssociationPpg& GetFileAssociationPage() { return m_fileAssociation; }

private:
    struct IconDeleter {
        void operator()(HICON icon) const { ::DestroyIcon(icon); }
    };
    using IconHandle = std::unique_ptr<std::remove_pointer_t<HICON>, IconDeleter>;

    void SetIcons();

    BXString m_packageFolder;
    CWizardFeatures m_features;
    bool m_painted = false;
    IconHandle m_bigIcon;
    IconHandle m_smallIcon;
    CLicensePpg m_license;
    CSetupTypePpg m_setupType;
    CSetupTypeCustomPpg m_setupTypeCustom;
    CSelectPathPpg m_selectPath;
    CCopyAndInstallPpg m_copyAndInstall;
    CFileAssociationPpg m_fileAssociation;
    CShortcutsPpg m_shortcuts;
    CFinishPpg m_finish;
};

// Deletes "Finish.txt" in packageFolder: a request left by an earlier run
// must not start the product after this one. Logs what it found and did.
void RemoveStaleRunRequest(const BXString& packageFolder);
