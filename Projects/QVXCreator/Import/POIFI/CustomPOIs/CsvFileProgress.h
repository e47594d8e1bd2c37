#pragma once

#include "Projects/QVXCreator/Timing/ProgressXlog.h"

#include "ZtString/ZtString.h"

#include <cstdint>

class CsvFileReader;

// Progress lines (0x10000002) of a pass over a CSV file, by the share of its bytes read: every 10
// percent, or sooner when the process-wide longest interval of ProgressXlog has passed.
class CsvFileProgress {
public:
    // what and the file's name make the lines' prefix ("Validating pois.csv").
    CsvFileProgress(const char* what, const ZtString& path);
    // After each line the reader read.
    void Step(const CsvFileReader& reader);

private:
    ProgressXlog m_progress;
    // KiB of the file, 0 when it could not be measured (then nothing is written).
    int32_t m_total = 0;
};
