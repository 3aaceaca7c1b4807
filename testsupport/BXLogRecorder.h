// Test double of the tools component that offers only the log service and
// records every line; installed process-wide while alive.
#pragma once

#include "BXNullTools.h"

#include <mutex>
#include <string>
#include <vector>

class BXLogRecorder final : public BXNullTools, public IBXLog {
public:
    struct Line {
        int32_t level;
        std::u16string source;
        std::u16string text;
        int32_t id = 0; // the message table's number; 0 for a free-text line
    };

    BXLogRecorder() { BXSetTools(this); }
    ~BXLogRecorder() { BXSetTools(nullptr); }

    std::vector<Line> Lines()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_lines;
    }
    // Whether an entry of the message table with this number was written.
    bool Has(int32_t id)
    {
        for (const Line& line : Lines())
            if (line.id == id)
                return true;
        return false;
    }
    // Texts written under source, in order.
    std::vector<std::u16string> TextsOf(const std::u16string& source)
    {
        std::vector<std::u16string> texts;
        for (const Line& line : Lines())
            if (line.source == source)
                texts.push_back(line.text);
        return texts;
    }

    IBXLog* GetLog() override { return this; }

    void Write(int32_t level, const BXChar* source, const BXChar* text) override
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_lines.push_back({level, source, text});
    }
    void GetLogPath(BXDllString*) override {}
    void WriteMessage(int32_t level, const BXChar* source, int32_t id, const BXChar* text) override
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_lines.push_back({level, source, text, id});
    }
    void Flush() override
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_flushedLines = m_lines.size();
    }
    // How many lines had been written at the last Flush.
    size_t FlushedLines()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_flushedLines;
    }

private:
    std::mutex m_lock;
    std::vector<Line> m_lines;
    size_t m_flushedLines = 0;
};
