// Painting layer of the report control: the background, then each visible row
// with its selection, expander, check picture and text, drawn from the skin
// section "Tree" (tree style) or "List". The rows and their parts come from
// the control's layout, brought up to date by PrepareRows before any row is
// drawn. UI thread.
#pragma once

#include "BXControlWnd.h"
#include "BXReportCtrlLayout.h"

class BXReportCtrlDraw : public BXControlWnd {
public:
    BX_RUNTIME_CLASS(BXReportCtrlDraw, BXControlWnd)

    // Skin keys; the check pictures are looked up in the row section.
    static constexpr const BXChar* kTreeSection = u"Tree";
    static constexpr const BXChar* kListSection = u"List";
    static constexpr const BXChar* kExpandButtonKey = u"ExpandButton"; // states: collapsed, expanded
    static constexpr const BXChar* kCheckedKey = u"Checked";
    static constexpr const BXChar* kPartlyCheckedKey = u"GrayedCheck";
    static constexpr const BXChar* kUncheckedKey = u"Unchecked";

    void OnPaint(HDC dc) override;

    // The picture a check state is drawn with.
    static const BXChar* CheckPictureKey(uint8_t state);

protected:
    virtual BXReportCtrlLayout& GetReportLayout() = 0;
    // Handles the pending changes and places the rows.
    virtual void PrepareRows() = 0;

private:
    void PaintRow(HDC dc, BXReportCtrlLayout& layout, BXReportCtrlItem* item, const BXChar* section);
};
