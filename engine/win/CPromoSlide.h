// Finds the promotional slide to show: the first existing file among the
// slide's candidates (language-specific first, PNG before JPEG). The image
// control keeps its previous picture when there is none.
#pragma once

#include "BXString.h"

#include <cstdint>

// Empty when the package has no file for the slide. index is 1-based.
BXString FindPromoSlide(const BXString& packageFolder, int32_t index);
