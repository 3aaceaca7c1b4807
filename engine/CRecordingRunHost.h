// Test double of the page that hosts the install run: records every call in
// order, so tests check what the user would have seen without a window.
#pragma once

#include "IInstallRunHost.h"

#include <algorithm>
#include <string>
#include <vector>

class CRecordingRunHost final : public IInstallRunHost {
public:
    std::u16string title;
    std::u16string description;
    std::vector<std::u16string> statusTexts;
    std::vector<int32_t> positions; // every position set, in order
    std::vector<int32_t> ranges;
    std::vector<std::pair<int32_t, uint32_t>> timers;
    int32_t pumps = 0;
    bool cancelAllowed = false;
    bool cancelRequested = false;
    int32_t nextCount = 0;
    int32_t cancelCount = 0;
    std::vector<int32_t> slides;  // every slide shown, in order
    uint32_t slideshowPeriod = 0; // 0 while the slideshow timer is not running

    void SetHeader(const BXString& t, const BXString& d) override
    {
        title = t.View();
        description = d.View();
        cancelAllowed = false;
    }
    void SetStatusText(const BXString& text) override
    {
        statusTexts.emplace_back(text.View());
        PumpMessages();
    }
    void SetProgressRange(int32_t max) override
    {
        ranges.push_back(max);
        m_max = max;
        m_position = std::min(m_position, max);
    }
    void SetProgressPosition(int32_t position) override
    {
        m_position = std::min(position, m_max);
        positions.push_back(m_position);
        PumpMessages();
    }
    int32_t GetProgressPosition() const override { return m_position; }
    void PumpMessages() override { ++pumps; }
    void SetCancelAllowed(bool allowed) override { cancelAllowed = allowed; }
    bool IsCancelRequested() const override { return cancelRequested; }
    void StartStepTimer(int32_t id, uint32_t delayMs) override { timers.emplace_back(id, delayMs); }
    void GoNext() override { ++nextCount; }
    void CancelWizard() override { ++cancelCount; }
    void StartSlideshowTimer(uint32_t periodMs) override { slideshowPeriod = periodMs; }
    void StopSlideshowTimer() override { slideshowPeriod = 0; }
    void ShowPromoSlide(int32_t index) override { slides.push_back(index); }
    int32_t ProgressMax() const { return m_max; }

private:
    int32_t m_max = 100;
    int32_t m_position = 0;
};
