#pragma once

#include "Projects/WkCommon/UtilProcs/LogFormat.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <cstdint>
#include <string>
#include <vector>

// Collects the console lines of the process logger on one channel (bits 28 to 31 of the message
// codes), without their time prefix, for the lifetime of the object.
class LogCapture : public LogConsoleCallback {
public:
    explicit LogCapture(uint32_t channel) : m_channel(channel << 28)
    {
        GetLogger()->SetMasks(m_channel | 0x0FFFFFFFu, 0x10000000u);
        GetLogger()->Open(this, ZtString(""));
    }
    ~LogCapture() override
    {
        GetLogger()->SetMasks(m_channel, 0x10000000u);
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

private:
    uint32_t m_channel;
    std::vector<std::string> m_lines;
};
