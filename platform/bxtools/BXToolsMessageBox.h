// The system message box as the dialog service shows it: custom button
// captions, the default answer as the default button, and the Escape answer
// even on boxes without a Cancel button. UI thread of the caller; modal.
#pragma once

#include "IBXTools.h"

#include <vector>

// The answer codes of a box's buttons (MB_OK, MB_YESNO, ...), in button order.
std::vector<int32_t> BXMessageBoxAnswers(int32_t buttons);
// The caption of the button that gives answer: its custom label, else empty.
BXString BXMessageBoxLabel(const BXMessageBoxInfo& info, int32_t answer);
// The answer of the button whose custom label is text (case ignored), else 0.
int32_t BXMessageBoxAnswerOfLabel(const BXMessageBoxInfo& info, const BXString& text);
// Shows the box and returns the answer; Escape gives info.escapeAnswer.
int32_t BXShowSystemMessageBox(const BXMessageBoxInfo& info);
