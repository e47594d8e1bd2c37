/*
 * Checks that the fix status follows the last position sentence, whether it is carried by a status
 * letter or by a quality digit, and that an absent status counts as valid. Each row is parsed by a
 * parser of its own that has just read a void sentence.
 */
#include "devices/files/NMEA.h"

#include <gtest/gtest.h>

namespace {

TEST(NMEAFixStatus, TheLastPositionSentenceTellsWhetherItsFixIsValid)
{
    const struct {
        const char* sentence;
        bool valid;
    } cases[] = {
        { "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A", true },
        { "$GPRMC,123519,V,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*7D", false },
        { "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47", true },
        { "$GPGGA,123519,4807.038,N,01131.000,E,0,00,,545.4,M,46.9,M,,", false },
        { "$GPGGA,123519,4807.038,N,01131.000,E,,08,0.9,545.4,M,46.9,M,,", true }, // no quality given
        { "$GPGLL,4916.45,N,12311.12,W,225444,A*31", true },
        { "$GPGLL,4916.45,N,12311.12,W,225444,V*26", false },
        { "$GPGLL,4916.45,N,12311.12,W,225444,", true },
    };
    for (const auto& c : cases) {
        NMEA nmea;
        // Starting from void means that a row expecting true passes only if its own sentence sets
        // the status.
        nmea.setSentence("$GPGLL,4916.45,N,12311.12,W,225444,V"); // the status before: void
        ASSERT_EQ(nmea.parseSentence(), 1);
        EXPECT_FALSE(nmea.isFixValid());
        nmea.setSentence(QString::fromLatin1(c.sentence));
        ASSERT_EQ(nmea.parseSentence(), 1) << c.sentence;
        EXPECT_EQ(nmea.isFixValid(), c.valid) << c.sentence;
        double lon = 0;
        EXPECT_TRUE(nmea.getLongitude(lon)) << c.sentence; // the position is kept all the same
    }
    // Before the first sentence the status is valid.
    EXPECT_TRUE(NMEA().isFixValid());
}

} // namespace
