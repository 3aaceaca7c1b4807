// What the install run needs from the page that shows it: header, status,
// progress, message pumping, cancel state, step timers and the wizard's
// navigation. Every call comes on the user-interface thread.
#pragma once

#include "BXString.h"

#include <cstdint>

class IInstallRunHost {
public:
    // Stores both texts, clears cancel allowed and refreshes the wizard's header and buttons.
    virtual void SetHeader(const BXString& title, const BXString& description) = 0;
    // Sets the status line, then pumps messages.
    virtual void SetStatusText(const BXString& text) = 0;
    // Range 0..max; a position above max is clamped.
    virtual void SetProgressRange(int32_t max) = 0;
    // Sets the position (redrawing only when it changed), then pumps messages.
    virtual void SetProgressPosition(int32_t position) = 0;
    virtual int32_t GetProgressPosition() const = 0;
    // Dispatches every pending message of the thread without waiting.
    virtual void PumpMessages() = 0;
    virtual void SetCancelAllowed(bool allowed) = 0;
    virtual bool IsCancelRequested() const = 0;
    // A one-shot step timer with this id after delayMs.
    virtual void StartStepTimer(int32_t id, uint32_t delayMs) = 0;
    // Moves the wizard on exactly as if Next had been pressed.
    virtual void GoNext() = 0;
    // Ends the wizard as cancelled; a second call does nothing more.
    virtual void CancelWizard() = 0;
    // The repeating slideshow timer (id 100) with this period, and its end.
    virtual void StartSlideshowTimer(uint32_t periodMs) = 0;
    virtual void StopSlideshowTimer() = 0;
    // Shows promotional slide index (1-based); the picture stays when the package has none.
    virtual void ShowPromoSlide(int32_t index) = 0;

protected:
    ~IInstallRunHost() = default;
};
