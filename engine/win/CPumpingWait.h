// Starts a program and waits for it while the calling thread's messages keep
// being dispatched, so the installer's windows stay responsive; busyWindow (if
// given) is disabled for the wait and left as it was found. A program still
// running at the limit is terminated: the call never outlasts limitMs by more
// than the few seconds the end of the program takes. UI thread.
#pragma once

#include "BXString.h"
#include "BXWindows.h"

#include <cstdint>

// The finishing program registers components and installs the audio driver;
// a slow machine finishes the driver in a few minutes, so ten minutes without
// an end is taken for a hung program rather than a slow one.
constexpr uint32_t kFinishingProgramLimitMs = 10 * 60 * 1000;

// True when program started and ended by itself within limitMs; exitCode is
// set then. False when it could not start or was terminated at the limit.
bool RunProgramPumping(const BXString& program, const BXString& arguments, uint32_t limitMs, HWND busyWindow = nullptr,
                       int32_t* exitCode = nullptr);
