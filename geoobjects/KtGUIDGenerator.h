#pragma once

#include "geoobjects/KtGUID.h"

#include <cstdint>

// Makes the identifiers of geo objects. Low word: the seconds since 1970 shifted left by 10 bits,
// or-ed with the milliseconds; high word: the salt xor (the seconds shifted right by 22 bits, or-ed
// with 15 random bits shifted left by 12). GUI thread only.
class KtGUIDGenerator {
public:
    static KtGUIDGenerator* instance();

    KtGUID generate(qint32 salt);

    // The identifier for a given time; generate() uses the current time.
    KtGUID generateAt(qint64 seconds, int milliseconds, qint32 salt);

    // The next value 0..32767 of the generator's own random sequence.
    int nextRandom();
    void seed(quint32 value) { randomState = value; }

private:
    KtGUIDGenerator();

    quint32 randomState = 1;
};
