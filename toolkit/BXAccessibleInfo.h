// What a windowless control tells assistive technology about itself: its role
// (0: the control is not an item of its own; its visible children may be),
// name, value, the states only it knows, and its default action. The host adds
// the states it knows (focus, availability, visibility) and, when the name is
// empty, the text of the control's attached label.
#pragma once

#include "BXString.h"

#include <cstdint>

struct BXAccessibleInfo {
    int32_t m_role = 0; // ROLE_SYSTEM_*
    BXString m_name;
    BXString m_value;
    uint32_t m_states = 0; // STATE_SYSTEM_* the control decides (checked, read-only)
    BXString m_defaultAction;
};
