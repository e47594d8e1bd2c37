/*
 * Decodes strictly as UTF-8 first and falls back for the whole text, never for single bytes.
 */
#include "app/EightBitText.h"

#include <QTextCodec>

QString fromEightBit(const QByteArray& bytes)
{
    QTextCodec::ConverterState state;
    QTextCodec* utf8 = QTextCodec::codecForName("UTF-8");
    const QString text = utf8->toUnicode(bytes.constData(), bytes.size(), &state);
    // remainingChars catches a multi-byte sequence cut off at the end, which does not count as
    // invalid.
    if (state.invalidChars == 0 && state.remainingChars == 0)
        return text;
    QTextCodec* cp1252 = QTextCodec::codecForName("Windows-1252");
    return cp1252 ? cp1252->toUnicode(bytes) : QString::fromLatin1(bytes);
}
