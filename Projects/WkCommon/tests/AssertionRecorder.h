#pragma once

#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <string>
#include <vector>

// Installs itself as the process-wide assertion handler for its lifetime and records every report.
class AssertionRecorder : public AssertionHandler {
public:
    struct Entry {
        std::string file;
        int32_t line;
    };

    AssertionRecorder() { m_previous = SetAssertionHandler(this); }
    ~AssertionRecorder() override { SetAssertionHandler(m_previous); }

    void Report(const char* file, int32_t line) override { m_entries.push_back({ file ? file : "", line }); }

    size_t Count() const { return m_entries.size(); }
    const std::vector<Entry>& Entries() const { return m_entries; }
    void Clear() { m_entries.clear(); }
    // The line of the last report, 0 when there is none.
    int32_t LastLine() const { return m_entries.empty() ? 0 : m_entries.back().line; }
    // The file name (without folders) of the last report, empty when there is none.
    std::string LastFileName() const
    {
        if (m_entries.empty())
            return {};
        const std::string& path = m_entries.back().file;
        return path.substr(path.find_last_of("/\\") + 1);
    }

private:
    AssertionHandler* m_previous = nullptr;
    std::vector<Entry> m_entries;
};
