// The accessibility view of a host window's windowless controls. Its items are
// the visible controls with a role, in tab order (a control's attached labels
// just before it), depth first; an item's own parts are not items. Child id n
// is the n-th item. Names and states are completed here: an item without a
// name of its own takes the text of the nearest attached label up its chain.
// UI thread.
#pragma once

#include "BXAccessibleInfo.h"
#include "BXWnd.h"

#include <vector>

class BXStatic;

class BXAccessibleTree {
public:
    static std::vector<BXWnd*> CollectItems(BXWnd* host);
    // 1-based child id of control among the items of host, 0 when it is not one.
    static int32_t ChildIdOf(BXWnd* host, const BXWnd* control);
    // The item's info with its name and the host's states (unavailable, focusable, focused, invisible) added.
    static BXAccessibleInfo Describe(BXWnd* host, BXWnd* control);
    // Enabled and visible up to the host.
    static bool IsAvailable(const BXWnd* host, const BXWnd* control);
    static BXString LabelOf(const BXWnd* host, const BXWnd* control);
    // The label static that names control (its own or its field's), or null.
    static const BXStatic* LabelControlOf(const BXWnd* host, const BXWnd* control);
};
