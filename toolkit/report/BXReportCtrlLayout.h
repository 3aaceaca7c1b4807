// Placement of the report control's rows: one row per visible item, top to
// bottom from the scroll position, and the parts inside a row (indent,
// expander, check box, text) that drawing and hit testing share. Lengths are
// device pixels; ScaleLength turns the device-independent ones into them.
// Pure; UI thread.
#pragma once

#include "BXReportCtrlData.h"

class BXReportCtrlLayout : public BXReportCtrlData {
public:
    static constexpr int32_t kExpanderSize = 16;
    static constexpr int32_t kCheckSize = 16;
    static constexpr int32_t kCheckGap = 4;
    // Device-independent: room per depth level and the row height without a font.
    static constexpr int32_t kIndent = 16;
    static constexpr int32_t kMinRowHeight = 18;

    enum class RowPart {
        None, // not over a visible row
        Indent,
        Expander,
        Check,
        Text,
    };

    struct RowParts {
        BXRect expander{0, 0, 0, 0}; // empty when the item shows none
        BXRect check{0, 0, 0, 0};    // empty without check boxes
        BXRect text{0, 0, 0, 0};
    };

    struct Hit {
        BXReportCtrlItem* item = nullptr;
        RowPart part = RowPart::None;
    };

    // The rectangle the rows fill (the control's rectangle in host coordinates).
    void SetViewRect(const BXRect& view);
    const BXRect& GetViewRect() const { return m_view; }
    // The row height in device pixels (at least 1).
    void SetRowHeight(int32_t height);
    int32_t GetRowHeight() const { return m_rowHeight; }

    // Places every visible row (and empties the rows of hidden items).
    void PlaceRows();
    int32_t GetContentHeight() const;
    int32_t GetScrollPos() const { return m_scrollTop; }
    // Clamped to the content; answers whether it moved.
    bool SetScrollPos(int32_t top);
    // Rows the view shows whole, at least 1.
    int32_t GetPageRows() const;

    bool HasExpander(const BXReportCtrlItem* item) const;
    // The parts inside the item's placed row (PlaceRows).
    RowParts GetRowParts(const BXReportCtrlItem* item) const;
    Hit HitTestRow(int32_t x, int32_t y) const;

    void ScrollIntoView(BXReportCtrlItem* item) override;

protected:
    virtual int32_t ScaleLength(int32_t length) const { return length; }

private:
    RowParts PartsInRow(const BXReportCtrlItem* item, const BXRect& row) const;

    BXRect m_view{0, 0, 0, 0};
    int32_t m_rowHeight = kMinRowHeight;
    int32_t m_scrollTop = 0;
};
