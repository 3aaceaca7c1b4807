/*
 * Shows a check-box list of media types the product can open and, on Next, stores the checked ones
 * in the Properties settings and runs the finishing program with the registration argument. The
 * choice is held in m_choice, which is read at construction, may be replaced with the database
 * defaults in InitPage, is overwritten from the list in OnNext, and is written in ApplyPage.
 * m_machine supplies the file-type database and the program runner; when they are empty, the
 * process-wide database and the installed program are used. A portable copy stores nothing and
 * runs nothing, and Next is never refused.
 */
#include "CFileAssociationPpg.h"

#include "BXLog.h"
#include "BXRunProgram.h"
#include "BXSkinAccess.h"
#include "CFileTypeDatabase.h"
#include "CInstallOptions.h"
#include "CInstallWizard.h"
#include "CLayoutHelper.h"
#include "CMessages.h"
#include "CPackageSettingsKey.h"
#include "CPumpingWait.h"

#include <algorithm>

namespace {

constexpr const BXChar* kPropertiesKey = u"Properties";
constexpr const BXChar* kRegisterArgument = u"/RegFileAssociations";

// text starts as kNoStoredChoice so that a missing key or value reaches FromStoredText as that
// marker. A stored empty value is a real, empty choice: the tests expect it to be found and to
// select nothing.
CFileAssociationChoice ReadStoredChoice()
{
    BXString text = kNoStoredChoice;
    CPackageSettingsKey properties(kPropertiesKey, false);
    properties.ReadString(kSelectedMediaTypesValue, text);
    CFileAssociationChoice choice = CFileAssociationChoice::FromStoredText(text);
    BXLog(BXLogId::AssocChoiceRead, choice.storedChoiceExists ? u"found" : u"none", text);
    return choice;
}

} // namespace

CFileAssociationPpg::CFileAssociationPpg(CInstallWizard* wizard)
    : CWizardPropertyPage(wizard, CWizardPageId::FileAssociation, u"File Associations",
                          u"Please select the file associations."),
      m_choice(ReadStoredChoice())
{
}

CFileTypeDatabase& CFileAssociationPpg::Database() const
{
    // A null database in m_machine means the process-wide one, so tests can swap in their own
    // database without touching global state.
    return m_machine.database ? *m_machine.database : CFileTypeDatabase::Get();
}

bool CFileAssociationPpg::CanAutoAdvance()
{
    return CanAutoAdvancePage(GetPageId(), GetInstallOptions(), m_wizard->GetFeatures(), false);
}

void CFileAssociationPpg::InitPage()
{
    // Only this rule decides whether the database defaults replace the stored choice. Doing it
    // here, and not only in OnCreate, means an unattended run that never creates the page still
    // stores the defaults in ApplyPage.
    if (ShouldApplyDefaultAssociations(m_choice.storedChoiceExists, GetInstallOptions())) {
        m_choice.selectedTypes = Database().DefaultAssociationSet();
        BXLog(BXLogId::AssocDefaultsChosen, m_choice.ToStoredText());
    }
}

void CFileAssociationPpg::OnCreate()
{
    CWizardPropertyPage::OnCreate();
    // The list gets the same database pointer as Database() uses, null included, so the page and
    // the list read one source.
    m_list = CreateChild<BXFileAssociationsReportCtrl>(m_machine.database);
    m_list->Refill();
    m_selectAll = CreateButton(Translate(u"Select All"));
    m_unselectAll = CreateButton(Translate(u"Unselect All"));
    m_selectDefault = CreateButton(Translate(u"Select Default"));
    m_selectAll->OnEvent<&CFileAssociationPpg::OnSelectAll>(kClickEvent, this);
    m_unselectAll->OnEvent<&CFileAssociationPpg::OnUnselectAll>(kClickEvent, this);
    m_selectDefault->OnEvent<&CFileAssociationPpg::OnSelectDefault>(kClickEvent, this);
    // The same rule as InitPage checks the defaults in the list as well, so what is shown agrees
    // with m_choice. Without it, the boxes would show whatever the list derived on Refill.
    if (ShouldApplyDefaultAssociations(m_choice.storedChoiceExists, GetInstallOptions()))
        m_list->SelectDefault();
}

void CFileAssociationPpg::OnSelectAll()
{
    // Each handler does nothing before OnCreate has made the list.
    if (m_list)
        m_list->CheckAll(BXReportCtrlItem::kChecked);
}

void CFileAssociationPpg::OnUnselectAll()
{
    if (m_list)
        m_list->CheckAll(BXReportCtrlItem::kUnchecked);
}

void CFileAssociationPpg::OnSelectDefault()
{
    if (m_list)
        m_list->SelectDefault();
}

void CFileAssociationPpg::Layout(const RECT& rect)
{
    // The three buttons share one row at the top, in their order from the left.
    BXButton* buttons[] = {m_selectAll.Get(), m_unselectAll.Get(), m_selectDefault.Get()};
    // Example: buttons 80, 90 and 100 wide with a gap of 8 and rect.left 0 are placed at 0, 88 and
    // 186. All three share the height of the tallest.
    const int32_t gap = BXScale(CLayoutHelper::kStandardGap);
    int32_t rowHeight = 0;
    for (BXButton* button : buttons)
        if (button)
            rowHeight = std::max<int32_t>(rowHeight, button->GetPreferredSize(rect.right - rect.left).cy);
    int32_t left = rect.left;
    for (BXButton* button : buttons) {
        if (!button)
            continue;
        const int32_t width = button->GetPreferredSize(rect.right - rect.left).cx;
        // The right edge is clipped to the page so that a narrow page does not push a button past
        // it.
        button->SetWindowPos(RECT{left, rect.top, std::min<LONG>(left + width, rect.right), rect.top + rowHeight}, 0);
        left += width + gap;
    }
    RECT rest = rect;
    // With no buttons the row height stays 0 and the list takes the whole page. Otherwise it
    // starts below the row and gap, but never below rect.bottom.
    if (rowHeight > 0)
        rest.top = std::min<LONG>(rect.bottom, rect.top + rowHeight + gap);
    CLayoutHelper layout(this, rest);
    layout.Fill(m_list.Get());
}

bool CFileAssociationPpg::OnNext()
{
    // The checks are only read when the user actually saw the page. An unattended run keeps
    // m_choice from InitPage and leaves the Set value unwritten, which the tests require.
    if (!CanAutoAdvance()) {
        if (m_list)
            m_choice.selectedTypes = m_list->CollectChecked();
        if (ShouldStoreAndRegister(GetInstallOptions())) {
            CPackageSettingsKey properties(kPropertiesKey, false);
            properties.WriteInt(kAssociationsSetValue, 1);
        }
    }
    return ApplyPage();
}

bool CFileAssociationPpg::ApplyPage()
{
    // A portable copy runs from removable media on someone else's machine: its
    // choice must not become this machine's associations.
    if (!ShouldStoreAndRegister(GetInstallOptions())) {
        BXLog(BXLogId::AssocPortableSkipped);
        return true;
    }
    CPackageSettingsKey properties(kPropertiesKey, false);
    // If the key cannot be opened, nothing is stored, but the finishing program still runs.
    if (properties.IsOpen()) {
        const BXString text = m_choice.ToStoredText();
        const bool stored = properties.WriteString(kSelectedMediaTypesValue, text);
        int32_t set = 0;
        // Set is read back only so that the log shows it next to the stored text.
        properties.ReadInt(kAssociationsSetValue, set);
        BXLog(BXLogId::AssocChoiceStored, text, set, stored ? 1 : 0);
    } else {
        BXLog(BXLogId::AssocPropertiesMissing);
    }
    // The program's result is only logged. The page returns true either way.
    const bool ran = RunFinishingProgram();
    BXLog(BXLogId::AssocFinishingProgram, ran ? u"ended" : u"failed or timed out, not reported");
    return true;
}

bool CFileAssociationPpg::RunFinishingProgram()
{
    // An injected runner replaces the real program. The tests use it to record the argument.
    if (m_machine.runFinishingProgram)
        return m_machine.runFinishingProgram(kRegisterArgument);
    // The wizard stays painted while the types register, and takes no clicks meanwhile.
    return RunProgramPumping(GetFinishingProgramPath(), kRegisterArgument, kFinishingProgramLimitMs,
                             m_wizard->GetSafeHwnd());
}
