#pragma once

#include "formats/BaseFormat.h"

// NMEA log files (".log"): the sentences a receiver or a logging program recorded, one per line.
// The import makes one line path named after the file, with a point for every fix whose position
// differs from the one before by more than 0.000005 degrees; its height, speed and time (UTC) are
// the parser's last values. Sentences of a void fix add nothing. There is no export.
//
// Status codes: 20 when the file does not open; any content imports (status 0).
class LOGFormat : public BaseFormat {
public:
    // Writes nothing; false with the status left at 0.
    bool exportObjects(const QString& file) override;
    bool importFile(const QString& file) override;
};
