#pragma once

#include <QByteArray>
#include <QString>

// Numbers and texts as the text formats write them, in the C locale whatever the user's is.

// printf's "%.<decimals>f".
QByteArray fixedText(double value, int decimals);
// printf's "%.<digits>g".
QByteArray significantText(double value, int digits);
// The text as UTF-8 with "&", "<" and ">" escaped, for XML element content.
QByteArray xmlEscaped(const QString& text);
