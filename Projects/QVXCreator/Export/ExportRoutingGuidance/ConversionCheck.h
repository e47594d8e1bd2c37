#pragma once

#include <cstdint>

// The read-back comparisons of one cluster kind: each difference logs the kind's line ("ERROR: QVX
// Routing Cluster verification failed at %s!" and its siblings) with the field's label under
// 0x10000080 and goes to the assertion handler (source: the converter, line: the check's), and the
// comparisons go on. Ok tells whether all held.
class ConversionCheck {
public:
    // format: the kind's line with one %s; source: the converter's name for the reports.
    ConversionCheck(const char* format, const char* source)
        : m_format(format)
        , m_source(source)
    {
    }

    // Returns equal. Inline for the comparison that holds: millions a region, each a call before.
    bool Expect(bool equal, const char* label, int32_t line) { return equal || Report(label, line); }
    bool Ok() const { return m_ok; }

private:
    // Logs and reports a difference; false.
    bool Report(const char* label, int32_t line);

    const char* m_format;
    const char* m_source;
    bool m_ok = true;
};
