// Wraps the page while file-system redirection of a 32-bit process is
// switched off: every call that pumps messages (and so may run slide decoding
// or load a library on demand) runs with redirection back on, so pumped
// handlers never see the 64-bit system folder. UI thread only.
#pragma once

#include "BXSystemFacts.h"
#include "IInstallRunHost.h"

class CRedirectionPumpHost final : public IInstallRunHost {
public:
    explicit CRedirectionPumpHost(IInstallRunHost& inner) : m_inner(inner) {}
    ~CRedirectionPumpHost() { SetRedirectionOff(false); }

    // Switches redirection off (true) or back on; false when the system cannot.
    bool SetRedirectionOff(bool off);
    bool IsRedirectionOff() const { return m_off; }

    // Runs work that may pump (a message box) with redirection on.
    template <typename Work> void RunRestored(Work work)
    {
        Restored scope(*this);
        work();
    }

    void SetHeader(const BXString& title, const BXString& description) override;
    void SetStatusText(const BXString& text) override;
    void SetProgressRange(int32_t max) override { m_inner.SetProgressRange(max); }
    void SetProgressPosition(int32_t position) override;
    int32_t GetProgressPosition() const override { return m_inner.GetProgressPosition(); }
    void PumpMessages() override;
    void SetCancelAllowed(bool allowed) override { m_inner.SetCancelAllowed(allowed); }
    bool IsCancelRequested() const override { return m_inner.IsCancelRequested(); }
    void StartStepTimer(int32_t id, uint32_t delayMs) override { m_inner.StartStepTimer(id, delayMs); }
    void GoNext() override;
    void CancelWizard() override;
    void StartSlideshowTimer(uint32_t periodMs) override { m_inner.StartSlideshowTimer(periodMs); }
    void StopSlideshowTimer() override { m_inner.StopSlideshowTimer(); }
    // Decoding a slide may load libraries: redirection on.
    void ShowPromoSlide(int32_t index) override;

private:
    // Redirection on for the length of one call into the page.
    class Restored {
    public:
        explicit Restored(const CRedirectionPumpHost& host) : m_was(host.m_off)
        {
            if (m_was)
                BXSystemFacts().EnableFsRedirection(true);
        }
        ~Restored()
        {
            if (m_was)
                BXSystemFacts().EnableFsRedirection(false);
        }

    private:
        bool m_was;
    };

    IInstallRunHost& m_inner;
    bool m_off = false;
};
