// The file associations page's check-box tree: one category item per media
// category of the file type database, one entry per supported file type,
// sorted by text; an entry starts checked when the product is associated with
// one of its extensions. A click anywhere on an entry's row toggles it. UI thread.
#pragma once

#include "BXReportCtrl.h"
#include "BXStringArray.h"

#include <memory>

class CFileAssociationRegistrar;
class CFileTypeDatabase;

class BXFileAssociationsReportCtrl : public BXReportCtrl {
public:
    // database: null for the process-wide one.
    explicit BXFileAssociationsReportCtrl(CFileTypeDatabase* database = nullptr);
    ~BXFileAssociationsReportCtrl() override;
    BX_RUNTIME_CLASS(BXFileAssociationsReportCtrl, BXReportCtrl)

    // A category is a group whatever the group checks option says.
    bool IsGroup(const BXReportCtrlItem* item) const override;
    void FillItems() override;
    void OnClickItem(BXReportCtrlItem* item, POINT point) override;

    // Checks exactly the entries with an extension in the default association set.
    void SelectDefault();
    // The extensions of every entry that is not unchecked, in tree order, each once.
    BXStringArray CollectChecked();

    // Filling choices, before Refill.
    void SetUseAssociationQuery(bool use) { m_useAssociationQuery = use; }
    void SetCheckedList(const BXStringArray& extensions) { m_checkedList = extensions; }
    void SetSupportedOnly(bool supportedOnly) { m_supportedOnly = supportedOnly; }
    void SetExcludedExtensions(const BXStringArray& extensions) { m_excluded = extensions; }

private:
    CFileTypeDatabase& Database() const;
    bool IsEntry(const BXReportCtrlItem* item) const;

    CFileTypeDatabase* m_database;
    std::unique_ptr<CFileAssociationRegistrar> m_registrar;
    bool m_useAssociationQuery = true;
    BXStringArray m_checkedList;
    bool m_supportedOnly = true;
    BXStringArray m_excluded;
};
