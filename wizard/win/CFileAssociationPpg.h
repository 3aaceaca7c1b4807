// The file associations page: the media types the product is to open, chosen
// in a check-box tree by category, stored in the product's "Properties"
// settings and registered by the installed product's finishing program. The
// page never refuses Next; a portable copy stores and registers nothing. UI thread.
#pragma once

#include "BXButton.h"
#include "BXFileAssociationsReportCtrl.h"
#include "CFileAssociationChoice.h"
#include "CWizardPropertyPage.h"

#include <functional>

class CFileTypeDatabase;

// What the page takes from the machine besides the settings; tests give their own.
struct CFileAssociationPageMachine {
    CFileTypeDatabase* database = nullptr; // null: the process-wide one
    // Runs the finishing program with the argument and waits for it; empty: the installed one.
    std::function<bool(const BXString& argument)> runFinishingProgram;
};

class CFileAssociationPpg : public CWizardPropertyPage {
public:
    explicit CFileAssociationPpg(CInstallWizard* wizard);
    BX_RUNTIME_CLASS(CFileAssociationPpg, CWizardPropertyPage)

    bool IsBackEnabled() override { return false; }
    bool IsCancelEnabled() override { return false; }
    bool CanAutoAdvance() override;
    void InitPage() override;
    void OnCreate() override;
    void Layout(const RECT& rect) override;
    bool OnNext() override;
    bool ApplyPage() override;

    void OnSelectAll();
    void OnUnselectAll();
    void OnSelectDefault();

    // Before the page is created.
    void SetMachine(CFileAssociationPageMachine machine) { m_machine = std::move(machine); }

    bool IsStoredChoiceFound() const { return m_choice.storedChoiceExists; }
    const BXStringArray& GetSelectedTypes() const { return m_choice.selectedTypes; }
    BXFileAssociationsReportCtrl* GetList() const { return m_list.Get(); }
    BXButton* GetSelectAllButton() const { return m_selectAll.Get(); }
    BXButton* GetUnselectAllButton() const { return m_unselectAll.Get(); }
    BXButton* GetSelectDefaultButton() const { return m_selectDefault.Get(); }

private:
    CFileTypeDatabase& Database() const;
    bool RunFinishingProgram();

    CFileAssociationPageMachine m_machine;
    CFileAssociationChoice m_choice;
    BXTypedWndPtr<BXFileAssociationsReportCtrl> m_list;
    BXTypedWndPtr<BXButton> m_selectAll;
    BXTypedWndPtr<BXButton> m_unselectAll;
    BXTypedWndPtr<BXButton> m_selectDefault;
};
