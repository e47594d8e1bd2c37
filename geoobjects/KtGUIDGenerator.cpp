#include "geoobjects/KtGUIDGenerator.h"

#include <chrono>

KtGUIDGenerator::KtGUIDGenerator()
{
    using namespace std::chrono;
    const qint64 seconds = duration_cast<std::chrono::seconds>(system_clock::now().time_since_epoch()).count();
    seed(static_cast<quint32>(seconds));
}

KtGUIDGenerator* KtGUIDGenerator::instance()
{
    static KtGUIDGenerator* generator = new KtGUIDGenerator;
    return generator;
}

int KtGUIDGenerator::nextRandom()
{
    randomState = randomState * 214013u + 2531011u;
    return static_cast<int>((randomState >> 16) & 0x7fff);
}

KtGUID KtGUIDGenerator::generate(qint32 salt)
{
    using namespace std::chrono;
    const qint64 ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    return generateAt(ms / 1000, static_cast<int>(ms % 1000), salt);
}

KtGUID KtGUIDGenerator::generateAt(qint64 seconds, int milliseconds, qint32 salt)
{
    const quint32 low
        = (static_cast<quint32>(static_cast<quint64>(seconds)) << 10) | static_cast<quint32>(milliseconds);
    const quint32 upperSeconds = static_cast<quint32>(static_cast<quint64>(seconds >> 22));
    const quint32 random = static_cast<quint32>(nextRandom()) << 12;
    const quint32 high = static_cast<quint32>(salt) ^ (upperSeconds | random);
    return KtGUID(low, high);
}
