/*
 * Formats numbers with std::to_chars, which ignores every locale, and escapes text for XML
 * content.
 */
#include "formats/FormatText.h"

#include <charconv>

QByteArray fixedText(double value, int decimals)
{
    char text[400]; // the widest double in fixed notation with any sensible number of decimals
    // to_chars writes no terminating zero, so the length comes from the end pointer.
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals).ptr;
    return QByteArray(text, static_cast<int>(end - text));
}

QByteArray significantText(double value, int digits)
{
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::general, digits).ptr;
    return QByteArray(text, static_cast<int>(end - text));
}

QByteArray xmlEscaped(const QString& text)
{
    QString out = text;
    // The ampersand goes first: after "<" had become "&lt;" it would turn that into "&amp;lt;".
    out.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    out.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    out.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    return out.toUtf8();
}
