/*
 * Builds a small set of EXIF tags from a coordinate pair and has ExifWriter merge the work into a
 * temporary copy that takes the picture's place at the end. writePicPositionAsking only puts a
 * question in front of writePicPosition. Failures go through PicPositionMessages, which hands them
 * to an installed sink or else to a shared dialog. The sink and the dialog are static, so they
 * outlast a single call.
 */
#include "OrbelGUI/pathtools/PicPositionWriter.h"

#include "app/Prompt.h"
#include "photos/ExifData.h"
#include "photos/ExifReader.h"
#include "photos/ExifWriter.h"
#include "platform/files/FileReplacement.h"

#include <QCoreApplication>
#include <QErrorMessage>
#include <QFile>
#include <QFileInfo>
#include <QPointer>

#include <cmath>

namespace {

// Returned by reference, so that setSink assigns the same object that show reads; it is created
// empty on first use.
std::function<void(const QString&)>& messageSink()
{
    static std::function<void(const QString&)> sink;
    return sink;
}

QString trWriter(const char* text)
{
    return QCoreApplication::translate("PathMapperDialog", text);
}

TiffTag* asciiTag(int tagId, const QByteArray& text)
{
    // EXIF text (type 2) counts its terminating zero, so "N" takes two bytes. The loop writes the
    // letters only and leaves the last byte as create made it.
    TiffTag* tag = TiffTag::create(2, text.size() + 1, tagId);
    for (int i = 0; i < text.size(); ++i)
        tag->setByte(i, static_cast<uint8_t>(text[i]));
    return tag;
}

// D/1, M/1 and (S x 100, truncated)/100; minutes and degrees are never rounded up.
TiffTag* dmsTag(int tagId, double v)
{
    TiffTag* tag = TiffTag::create(5, 3, tagId);
    const DegreeParts parts = splitDegrees(v);
    tag->setRational(0, static_cast<uint32_t>(parts.degrees), 1);
    tag->setRational(1, static_cast<uint32_t>(parts.minutes), 1);
    // Seconds of 45.678 become 4567/100: the cast cuts off the rest, so the value cannot reach 60
    // by rounding.
    tag->setRational(2, static_cast<uint32_t>(parts.seconds * 100.0), 100);
    return tag;
}

void buildTags(ExifData& tags, GpsCoordValue longitude, GpsCoordValue latitude)
{
    const QByteArray software("Trailboard");
    // The Software tag counts its characters without the terminating zero.
    TiffTag* softwareTag = TiffTag::create(2, software.size(), 305);
    for (int i = 0; i < software.size(); ++i)
        softwareTag->setByte(i, static_cast<uint8_t>(software[i]));
    tags.add(ExifData::Ifd0, softwareTag);
    // The tags added to the Gps directory are numbered by the EXIF standard: 0 version, 1 and 2
    // latitude letter and value, 3 and 4 the same for longitude.
    TiffTag* version = TiffTag::create(1, 4, 0);
    version->setByte(0, 2);
    version->setByte(1, 2);
    tags.add(ExifData::Gps, version);
    tags.add(ExifData::Gps, asciiTag(3, QByteArray(1, longitude.ref)));
    tags.add(ExifData::Gps, dmsTag(4, longitude.value));
    tags.add(ExifData::Gps, asciiTag(1, QByteArray(1, latitude.ref)));
    tags.add(ExifData::Gps, dmsTag(2, latitude.value));
}

} // namespace

QString exifWriterErrorText(int code)
{
    return QString::fromUtf8(ExifWriter::errorText(code));
}

void PicPositionMessages::setSink(std::function<void(const QString&)> sink)
{
    messageSink() = std::move(sink);
}

void PicPositionMessages::show(const QString& text)
{
    if (messageSink()) {
        messageSink()(text);
        return;
    }
    // One dialog collects the failures until the user closes it; closing deletes it.
    static QPointer<QErrorMessage> dialog;
    // The QPointer turns null when the closed dialog deletes itself, so the next failure makes a
    // new one instead of using a dead pointer.
    if (!dialog) {
        dialog = new QErrorMessage();
        dialog->setAttribute(Qt::WA_DeleteOnClose);
    }
    dialog->showMessage(text);
}

bool writePicPosition(const QString& path, GpsCoordValue longitude, GpsCoordValue latitude)
{
    if (longitude.ref == 'I' || latitude.ref == 'I')
        return false;
    ExifData tags;
    buildTags(tags, longitude, latitude);

    // The picture with its new position goes to a fresh temporary beside it (beside a link's target),
    // which replaces the picture, keeping its mode, owner and link, only when written whole.
    platform::FileReplacement replacement(QFile::encodeName(path).toStdString());
    // Every failure up to the commit returns before the picture itself is replaced. The writer
    // needs the temporary path, so the replacement has to be open first.
    if (!replacement.open()) {
        PicPositionMessages::show(exifWriterErrorText(2));
        return false;
    }
    ExifWriter writer;
    if (!writer.write(QFile::encodeName(path).toStdString(), replacement.temporaryPath(), tags)) {
        PicPositionMessages::show(exifWriterErrorText(writer.error()));
        return false;
    }
    if (!platform::commitInPlace(replacement)) {
        PicPositionMessages::show(trWriter("Kann Zwischendatei nicht umbenennen."));
        return false;
    }
    return true;
}

bool writePicPositionAsking(const QString& path, GpsCoordValue longitude, GpsCoordValue latitude)
{
    ExifData existing;
    ExifReader reader;
    const bool read = reader.read(QFile::encodeName(path).toStdString(), existing);
    // A file whose tags cannot be read raises no question; the write is still tried and reports
    // its own failure.
    if (read && existing.count(ExifData::Gps) > 0) {
        const QString text
            = trWriter("Die Datei ") + path + trWriter(" besitzt GPS Koordinaten. Möchten Sie diese überschreiben?");
        if (promptMessage(PromptIcon::Question, nullptr, trWriter("Frage"), text, QMessageBox::Yes | QMessageBox::No)
            == QMessageBox::No)
            return false;
    }
    return writePicPosition(path, longitude, latitude);
}
