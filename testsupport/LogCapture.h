#pragma once

#include "Projects/WkCommon/UtilProcs/LogFormat.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

// Collects the console lines of the process logger, without their time prefix, for the lifetime of
// the object: the given categories (bits 0 to 27 of the message codes) on one channel (bits 28 to 31),
// which writes nothing to a log file meanwhile.
class LogCapture : public LogConsoleCallback {
public:
    static constexpr uint32_t kAllCategories = 0x0FFFFFFFu;

    explicit LogCapture(uint32_t categories = kAllCategories, uint32_t channel = 1)
        : m_channel(channel << 28)
    {
        GetLogger()->SetMasks(m_channel | categories, m_channel);
        GetLogger()->Open(this, ZtString(""));
    }
    ~LogCapture() override
    {
        GetLogger()->SetMasks(m_channel, m_channel);
        GetLogger()->Open(nullptr, ZtString(""));
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void WriteLine(const char16_t* line) override
    {
        std::string text = Utf16ToUtf8(line, std::char_traits<char16_t>::length(line));
        const size_t blank = text.find(' ');
        m_lines.push_back(blank == std::string::npos ? text : text.substr(blank + 1));
    }

    const std::vector<std::string>& Lines() const { return m_lines; }
    bool Has(const std::string& line) const { return std::find(m_lines.begin(), m_lines.end(), line) != m_lines.end(); }
    // The index of the first line equal to line at or after from, -1 when there is none.
    int IndexOf(const std::string& line, size_t from = 0) const
    {
        for (size_t i = from; i < m_lines.size(); i++) {
            if (m_lines[i] == line)
                return static_cast<int>(i);
        }
        return -1;
    }
    // Whether a line contains text.
    bool Mentions(const std::string& text) const
    {
        return std::any_of(m_lines.begin(), m_lines.end(),
            [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }
    int Count(const std::string& line) const
    {
        return static_cast<int>(std::count(m_lines.begin(), m_lines.end(), line));
    }
    void Clear() { m_lines.clear(); }

private:
    uint32_t m_channel;
    std::vector<std::string> m_lines;
};
