/*
 * Formats a value for messages: a text of 24 characters stays whole, one of 25 becomes 24 plus an
 * ellipsis inside the quotes.
 */
#include "geoobjects/xml/DamagedValueText.h"

QString damagedValueText(const QString& name, const QString& text)
{
    constexpr int shownLength = 24;
    const QString shown = text.size() > shownLength ? text.left(shownLength) + QChar(0x2026) : text;
    const QString quoted = QLatin1Char('"') + shown + QLatin1Char('"');
    return name.isEmpty() ? quoted : name + QLatin1Char('=') + quoted;
}
