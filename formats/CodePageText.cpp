/*
 * Converts text to and from Windows-1252 through one Qt codec, looked up on first use and shared
 * by both directions.
 */
#include "formats/CodePageText.h"

#include <QTextCodec>

namespace {

QTextCodec* windows1252Codec()
{
    static QTextCodec* codec = QTextCodec::codecForName("Windows-1252");
    return codec;
}

} // namespace

QByteArray toCodePage1252(const QString& text)
{
    // Without the ConvertInvalidToNull flag Qt writes '?' for an unmappable character, not a null
    // byte.
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    QByteArray bytes = windows1252Codec()->fromUnicode(text.constData(), text.size(), &state);
    return bytes;
}

QString fromCodePage1252(const QByteArray& bytes)
{
    return windows1252Codec()->toUnicode(bytes);
}
