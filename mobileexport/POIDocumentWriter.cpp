#include "mobileexport/POIDocumentWriter.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

void POIDocumentWriter::setLastError(const QString& text)
{
    lastErrorText = text;
    errorFlag = true;
    std::printf("%s\n", text.toLocal8Bit().constData());
    std::fflush(stdout);
}

QString POIDocumentWriter::degreesToMetresText(double degrees)
{
    const double product = degrees * 20015086.79602057 / 180.0 + 0.5;
    std::int32_t metres = 0;
    if (std::isnan(product))
        metres = 0;
    else if (product >= 2147483647.0)
        metres = std::numeric_limits<std::int32_t>::max();
    else if (product <= -2147483648.0)
        metres = std::numeric_limits<std::int32_t>::min();
    else
        metres = static_cast<std::int32_t>(product);
    return QString::number(metres);
}
