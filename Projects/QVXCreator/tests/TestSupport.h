#pragma once

#include "Projects/WkCommon/UtilProcs/LogFormat.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

// Collects the console lines of the process logger, without their time prefix, for the lifetime of
// the object; channel 1 shows the given categories.
class LogCapture : public LogConsoleCallback {
public:
    explicit LogCapture(uint32_t categories = 0x0FFFFFFF)
    {
        GetLogger()->SetMasks(0x10000000u | categories, 0x10000000u);
        GetLogger()->Open(this, ZtString(""));
    }
    ~LogCapture() override
    {
        GetLogger()->SetMasks(0x10000000u, 0x10000000u);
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
    int Count(const std::string& line) const
    {
        return static_cast<int>(std::count(m_lines.begin(), m_lines.end(), line));
    }
    void Clear() { m_lines.clear(); }

private:
    std::vector<std::string> m_lines;
};

inline void WriteTextFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// A ZPA standard POI file with one good POI line.
inline std::string StandardPoiFile()
{
    return "Country;Type;Name;Zip;City;Street;No;Lon;Lat;Phone;Imp;Id;CT;C\n"
           "DEU;400;Blitzer;80331;Muenchen;Hauptstrasse;1;11.5;48.1;+49 89;1;;;\n";
}
