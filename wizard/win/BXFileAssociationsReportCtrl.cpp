/*
 * Fills and reads the file associations tree. FillItems gets each category's list and the
 * supported or all entries from the file type database, and CFileAssociationTree groups and checks
 * them. It then adds one group item per category and one child per entry. Checks come either from
 * a registrar querying the system or from a list set beforehand. SelectDefault and CollectChecked
 * walk the same two-level tree and map each entry's text back to its extensions.
 */
#include "BXFileAssociationsReportCtrl.h"

#include "BXLog.h"
#include "CFileAssociationRegistrar.h"
#include "CFileAssociationTree.h"
#include "CFileTypeDatabase.h"

BXFileAssociationsReportCtrl::BXFileAssociationsReportCtrl(CFileTypeDatabase* database) : m_database(database)
{
    // Tree style, check boxes and indented leaves give the two-level category and entry layout.
    Options options = GetOptions();
    options.checkBoxes = true;
    options.treeStyle = true;
    options.leafIndent = true;
    SetOptions(options);
}

BXFileAssociationsReportCtrl::~BXFileAssociationsReportCtrl() = default;

CFileTypeDatabase& BXFileAssociationsReportCtrl::Database() const
{
    // Resolved on every call, so a null pointer always means the process-wide database.
    return m_database ? *m_database : CFileTypeDatabase::Get();
}

bool BXFileAssociationsReportCtrl::IsGroup(const BXReportCtrlItem* item) const
{
    // Groups are exactly the direct children of the root.
    return item != nullptr && item->GetParent() == GetRoot();
}

bool BXFileAssociationsReportCtrl::IsEntry(const BXReportCtrlItem* item) const
{
    // Anything deeper than a group is an entry; the root and its direct children are not.
    return item != nullptr && item->GetParent() != nullptr && item->GetParent() != GetRoot();
}

void BXFileAssociationsReportCtrl::FillItems()
{
    CFileTypeDatabase& database = Database();
    std::vector<BXStringArray> lists;
    for (int category = 0; category < CFileAssociationTree::kCategoryCount; ++category)
        lists.push_back(database.ListByIndex(category + 1, true));
    const BXStringArray supported = m_supportedOnly ? database.SupportedEntries() : database.AllEntries();

    // The registrar is built on the first fill that queries and reused for later refills; it
    // receives the control's own database pointer, which may be null.
    if (m_useAssociationQuery && !m_registrar) {
        CRegistrarMachine machine = CRegistrarMachine::FromSystem();
        machine.database = m_database;
        m_registrar = std::make_unique<CFileAssociationRegistrar>(std::move(machine));
    }
    CFileAssociationTree tree;
    tree.Fill(lists, supported, m_excluded, [this](const BXString& extension) {
        // Without the query, an extension is checked when m_checkedList contains it.
        return m_useAssociationQuery ? m_registrar->IsTypeAssociated(extension)
                                     : m_checkedList.Find(extension.GetString(), false) >= 0;
    });

    int32_t entries = 0;
    int32_t checked = 0;
    for (const CFileTypeCategory& category : tree.Categories()) {
        BXReportCtrlItem* group = AddItem(BXString(category.name), nullptr, kAppend);
        for (const CFileTypeEntry& entry : category.entries) {
            BXReportCtrlItem* item = AddItem(entry.text, group, kAppend);
            CheckItem(item, entry.checked ? BXReportCtrlItem::kChecked : BXReportCtrlItem::kUnchecked);
            ++entries;
            checked += entry.checked ? 1 : 0;
        }
    }
    // Logs the category count, the entry count and how many entries start checked.
    BXLog(BXLogId::AssocListFilled, int32_t(tree.Categories().size()), entries, checked);
}

void BXFileAssociationsReportCtrl::OnClickItem(BXReportCtrlItem* item, POINT point)
{
    // Group rows and fixed entries are not toggled, and the base handler runs for every click.
    if (IsEntry(item) && item->GetCheckState() != BXReportCtrlItem::kFixed)
        ToggleCheck(item);
    BXReportCtrl::OnClickItem(item, point);
}

void BXFileAssociationsReportCtrl::SelectDefault()
{
    const BXStringArray defaults = Database().DefaultAssociationSet();
    for (BXReportCtrlItem* group = GetRoot()->GetFirstChild(); group; group = group->GetNext())
        for (BXReportCtrlItem* item = group->GetFirstChild(); item; item = item->GetNext()) {
            // The entry is rebuilt from its text alone, so its extensions come from the database's
            // reading of that text.
            CFileTypeEntry entry{item->GetText(), CFileTypeDatabase::EntryExtensions(item->GetText())};
            CheckItem(item, CFileAssociationTree::IsInSet(entry, defaults) ? BXReportCtrlItem::kChecked
                                                                           : BXReportCtrlItem::kUnchecked);
        }
}

BXStringArray BXFileAssociationsReportCtrl::CollectChecked()
{
    BXStringArray extensions;
    for (BXReportCtrlItem* group = GetRoot()->GetFirstChild(); group; group = group->GetNext())
        for (BXReportCtrlItem* item = group->GetFirstChild(); item; item = item->GetNext())
            if (GetCheck(item) != BXReportCtrlItem::kUnchecked) {
                const BXStringArray own = CFileTypeDatabase::EntryExtensions(item->GetText());
                for (int i = 0; i < own.GetCount(); ++i)
                    extensions.Add(own[i]);
            }
    // An extension shared by two entries is returned once.
    extensions.RemoveDuplicates();
    return extensions;
}
