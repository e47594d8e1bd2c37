/*
 * Writes file header, info header, colour table and pixel rows into one byte array, with all
 * numbers in little-endian order.
 */
#include "mobileexport/IndexedBitmap.h"

#include <QDataStream>

QByteArray indexedBitmapBytes(const QImage& image)
{
    if (image.format() != QImage::Format_Indexed8 || image.isNull())
        return QByteArray();
    const int colours = image.colorCount();
    // Rounds up to a multiple of 4: a width of 10 gives 12, so each row gets 2 padding bytes.
    const int rowBytes = (image.width() + 3) / 4 * 4;
    const quint32 offset = 14 + 40 + quint32(colours) * 4;
    const quint32 imageSize = quint32(rowBytes) * quint32(image.height());
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("BM", 2);
    out << quint32(offset + imageSize) << quint16(0) << quint16(0) << offset;
    out << quint32(40) << qint32(image.width()) << qint32(image.height()) << quint16(1) << quint16(8) << quint32(0)
        << imageSize << qint32(2835) << qint32(2835) << quint32(colours) << quint32(colours);
    for (const QRgb c : image.colorTable())
        out << quint8(qBlue(c)) << quint8(qGreen(c)) << quint8(qRed(c)) << quint8(0);
    const QByteArray padding(rowBytes - image.width(), '\0');
    // The positive height in the header declares bottom-up rows, so the last row is written first.
    for (int y = image.height() - 1; y >= 0; --y) {
        out.writeRawData(reinterpret_cast<const char*>(image.constScanLine(y)), image.width());
        out.writeRawData(padding.constData(), padding.size());
    }
    return bytes;
}
