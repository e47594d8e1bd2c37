#pragma once

#include "formats/BaseFormat.h"

// NMEA log files (".log"): the sentences a receiver or a logging program recorded, one per line.
// The import makes one line path named after the file, with a point for every fix whose position
// differs from the one before by more than 0.000005 degrees (void fixes too); its height, speed and
// time (UTC) are the parser's last values. Lines that are no sentence, fail their checksum, lack
// fields or end the file cut short are told with their line numbers (unreadText). There is no
// export.
//
// Status codes: 20 when the file does not open, 23 when it holds text but no line of it is a
// sentence (nothing is added then); any other content imports (status 0).
class LOGFormat : public BaseFormat {
public:
    // Writes nothing; false with the status left at 0.
    bool exportObjects(const QString& file) override;
    bool importFile(const QString& file) override;
};
