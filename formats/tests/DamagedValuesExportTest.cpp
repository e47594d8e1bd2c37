// Every export format, given objects whose positions and values are no numbers or lie beyond their
// ranges beside good ones: the files hold no "nan", "inf" or number beyond the range, and the good
// points read back from them.
#include "formats/tests/FormatPrompter.h"
#include "formats/tests/FormatTestSupport.h"

#include <QDir>
#include <QRegularExpression>

#include <minizip/unzip.h>

#include <limits>

namespace damaged_values_export_test {

class DamagedValuesExportTest : public FormatFixture {
protected:
    // The bytes of every file in the folder; a zip archive's entries unpacked.
    static QByteArray written(const QString& folder)
    {
        QByteArray all;
        for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files)) {
            QFile in(info.absoluteFilePath());
            if (!in.open(QIODevice::ReadOnly))
                continue;
            const QByteArray bytes = in.readAll();
            if (!bytes.startsWith("PK")) {
                all += bytes;
                continue;
            }
            unzFile zip = unzOpen64(QFile::encodeName(info.absoluteFilePath()).constData());
            for (int step = zip ? unzGoToFirstFile(zip) : UNZ_END_OF_LIST_OF_FILE; step == UNZ_OK;
                 step = unzGoToNextFile(zip)) {
                unz_file_info64 entry {};
                unzGetCurrentFileInfo64(zip, &entry, nullptr, 0, nullptr, 0, nullptr, 0);
                QByteArray text(static_cast<int>(entry.uncompressed_size), '\0');
                unzOpenCurrentFile(zip);
                unzReadCurrentFile(zip, text.data(), static_cast<unsigned>(text.size()));
                unzCloseCurrentFile(zip);
                all += text;
            }
            if (zip)
                unzClose(zip);
        }
        return all;
    }
};

// What no file may hold: NaN or an infinity written out, a run of digits longer than any
// coordinate, height or time has, or an exponent beyond the float range.
QString firstDamagedText(const QByteArray& bytes)
{
    static const QRegularExpression damaged(QStringLiteral("(?<![A-Za-z])[-+]?(nan|inf)(?![A-Za-z])|[0-9]{17,}|"
                                                           "[eE][+]?(39|[4-9][0-9]|[1-9][0-9]{2,})"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = damaged.match(QString::fromLatin1(bytes));
    return match.hasMatch() ? match.captured(0) : QString();
}

TEST_F(DamagedValuesExportTest, NoFormatWritesADamagedValue)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Point objects: one good, two without a position, one with a height beyond the range.
    point("Gut", 9.5, 49.25)->setElevation(inf);
    point("Nan", nan, 49.25);
    point("Fern", 9.5, 1e308);
    // A line of good points and damaged ones, the good ones with values beyond their ranges.
    Path* line = track("Linie", { P2D(9.5, 49.25), P2D(nan, 49.3), P2D(9.6, -inf), P2D(500, 49.4), P2D(9.7, 49.5) });
    line->pointAt(0)->setHeight(nan);
    line->pointAt(0)->setSpeed(inf);
    line->pointAt(0)->setPulse(nan);
    line->pointAt(0)->setRpm(inf);
    line->pointAt(4)->setHeight(1e308);
    // An area whose first point, which closes it, has no position.
    Path* area = track("Fläche", { P2D(nan, nan), P2D(9.5, 49.25), P2D(9.6, 49.25), P2D(9.6, 49.35) });
    area->setDrawType(Path::areaType);
    manager->setAllSelected(true);

    FormatPrompter prompter;
    prompter.onDialog = [](QDialog*) { return int(QDialog::Accepted); }; // the sign file's region
    const struct {
        const char* kind;
        int exportType;
        const char* name;
        int importType; // -1: nothing reads it back
        int points; // good points read back over all its objects
    } formats[] = {
        { "GPX", 0, "a.gpx", 0, 1 + 2 + 3 },
        { "OVL", 1, "a.ovl", 1, 1 + 2 + 3 },
        { "KML", 2, "a.kml", 2, 1 + 2 }, // polygons are not read
        { "KMZ", 9, "a.kmz", 10, 1 + 2 },
        { "PTH", 3, "a.pth", -1, 0 },
        { "ASCII", 4, "a.txt", -1, 0 },
        { "ASCII LUREF", 5, "luref.txt", -1, 0 },
        { "CRS", 7, "a.crs", 9, 2 + 3 },
        { "SGN", 8, "a.sgn", 4, 1 },
        { "TCX", 10, "a.tcx", 11, 2 + 3 },
    };
    for (const auto& f : formats) {
        SCOPED_TRACE(f.kind);
        const QString folder = file(QString::fromLatin1(f.kind));
        ASSERT_TRUE(QDir().mkpath(folder));
        manager->setAllSelected(true);
        ASSERT_TRUE(exporter->exportObjects(f.exportType, folder + "/" + f.name)) << exporter->status();
        const QByteArray bytes = written(folder);
        ASSERT_FALSE(bytes.isEmpty());
        EXPECT_EQ(firstDamagedText(bytes), QString()) << bytes.left(4000).toStdString();
    }
    // The files of several tours each, and those of one tour read back: the good points alone.
    for (const auto& f : formats) {
        if (f.importType < 0)
            continue;
        SCOPED_TRACE(f.kind);
        const QList<KtGeoObject*> before = manager->allObjects();
        ASSERT_TRUE(importer->importFile(f.importType, file(QString::fromLatin1(f.kind)) + "/" + f.name))
            << importer->status();
        EXPECT_EQ(importer->unreadText(), QString());
        int points = 0;
        for (KtGeoObject* object : manager->allObjects()) {
            if (before.contains(object))
                continue;
            points += object->type() == GEO_PATH ? static_cast<Path*>(object)->pointCount() : 1;
            manager->takeObject(object);
            delete object;
        }
        EXPECT_EQ(points, f.points);
    }
}

} // namespace damaged_values_export_test
