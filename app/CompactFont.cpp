/*
 * Each call builds its own font object, so callers share nothing.
 */
#include "app/CompactFont.h"

QFont compactFont()
{
    QFont font(QStringLiteral("DejaVu Sans Condensed"));
    font.setPixelSize(11);
    return font;
}
