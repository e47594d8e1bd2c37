#pragma once

#include "formats/csv/CSVFormat.h"

// Point files with the extension "asc": the reader of CSVFormat with its own texts; an invalid
// file is also reported in a warning, and the progress dialog lets events run about 150 times.
class ASCFormat : public CSVFormat {
public:
    ASCFormat();
};
