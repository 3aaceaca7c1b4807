// Layout of a setup type page: the prompt at the top, then each radio choice
// with its description indented to the choice's text, in a column.
#pragma once

#include "BXCompositeWnd.h"
#include "BXRadioArray.h"

// Places prompt and choices inside rect; returns the top of the space left below them.
LONG PlaceChoices(BXCompositeWnd* page, const RECT& rect, BXWnd* prompt, const BXRadioArray& choices);
