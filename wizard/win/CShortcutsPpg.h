// The shortcuts page, after the install run: which shortcuts to the installed
// product are made (the Start Menu folder, a desktop and a Quick Launch
// shortcut), and making them when the page is applied. Failures to make a
// shortcut are logged and never keep the page. UI thread only.
#pragma once

#include "BXCheckbox.h"
#include "BXStatic.h"
#include "CWizardPropertyPage.h"

// The folders the shortcuts go into, each with a trailing backslash; empty
// when unknown. Tests point them into a folder of their own.
struct CShortcutFolders {
    BXString commonPrograms;
    BXString commonDesktop;
    BXString userApplicationData;
};

class CShortcutsPpg : public CWizardPropertyPage {
public:
    explicit CShortcutsPpg(CInstallWizard* wizard);
    BX_RUNTIME_CLASS(CShortcutsPpg, CWizardPropertyPage)

    bool IsCancelEnabled() override { return false; }
    bool CanAutoAdvance() override;
    void InitPage() override;
    void OnCreate() override;
    void Layout(const RECT& rect) override;
    bool OnNext() override;
    bool ApplyPage() override;

    bool GetCreateStartMenu() const { return m_createStartMenu; }
    bool GetCreateDesktop() const { return m_createDesktop; }
    bool GetCreateQuickLaunch() const { return m_createQuickLaunch; }
    BXStatic* GetPrompt() const { return m_prompt.Get(); }
    BXCheckbox* GetStartMenuBox() const { return m_startMenuBox.Get(); }
    BXCheckbox* GetDesktopBox() const { return m_desktopBox.Get(); }
    // Null on Windows versions without Quick Launch.
    BXCheckbox* GetQuickLaunchBox() const { return m_quickLaunchBox.Get(); }

    void SetFolders(const CShortcutFolders& folders)
    {
        m_folders = folders;
        m_foldersSet = true;
    }

private:
    CShortcutFolders Folders() const;
    void CreateStartMenuFolder(const CShortcutFolders& folders);
    void CreateQuickLaunchShortcut(const CShortcutFolders& folders);
    void CreateDesktopShortcut(const CShortcutFolders& folders);

    BXTypedWndPtr<BXStatic> m_prompt;
    BXTypedWndPtr<BXCheckbox> m_startMenuBox;
    BXTypedWndPtr<BXCheckbox> m_desktopBox;
    BXTypedWndPtr<BXCheckbox> m_quickLaunchBox;
    bool m_createStartMenu = false;
    bool m_createDesktop = false;
    bool m_createQuickLaunch = false;
    CShortcutFolders m_folders;
    bool m_foldersSet = false;
};

// Whether the Windows version offers Quick Launch (NT 4.0 to Server 2003, and the 9x line).
bool HasQuickLaunch(int32_t osCode);

// The leading decimal number of the product's version text ("23.0.1" gives 23); -1 without one.
int32_t GetProductVersionNumber(const BXString& versionText);

// Whether name is a folder below another one: not empty, not rooted, no drive
// or stream colon, and no part that is empty or made only of dots and spaces
// (which Windows reads as this folder or its parent). The Start Menu folder is
// deleted with its content before it is rebuilt, so anything else could
// reach the whole Programs folder or above it.
bool IsPlainRelativeFolderName(const BXString& name);

constexpr const BXChar* kStartMenuVersionValue = u"Start Menu Version";
constexpr const BXChar* kCreateStartMenuValue = u"Create Start Menu";
