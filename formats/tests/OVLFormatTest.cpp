/*
 * Sends map objects through the exporter into overlay files and reads such files back through the
 * importer, checking bytes, status numbers and the objects that result. The tests share one
 * manager: the exporter takes the selected objects from it and the importer adds to it. A round
 * trip therefore selects, exports, clears the manager and only then imports, or the originals
 * would be counted with what was read. The later tests feed damaged or foreign files and check
 * what is kept and which lines are reported.
 */
#include "formats/ovl/OVLFormat.h"

#include "formats/tests/FormatTestSupport.h"
#include "testsupport/FileSizeLimit.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>

namespace {

class OVLFormatTest : public FormatFixture {
protected:
    // The string serves as both the object's name and its text. The point is not selected here, so
    // a caller has to select it before exportObjects will write it.
    POI* textPoint(const QString& text, const RGBAColor& colour, double lon, double lat)
    {
        POI* poi = point(text, lon, lat);
        poi->setText(2, text);
        poi->setTextColor(2, colour);
        return poi;
    }
    // The cast is unchecked: T has to fit the type number, here Path with 1 and POI with 0. The
    // list keeps the manager's order, which lets the tests tell objects apart by index after an
    // import.
    template<class T> QList<T*> objectsOfType(int type) const
    {
        QList<T*> result;
        for (KtGeoObject* object : manager->allObjects())
            if (object->type() == type)
                result << static_cast<T*>(object);
        return result;
    }
};

TEST_F(OVLFormatTest, WritesATextPointLineForLine)
{
    textPoint("Gipfel", RGBAColor(1, 0, 0, 1), 8.5, 47.25)->setSelected(true);
    ASSERT_TRUE(exporter->exportObjects(1, file("tour.ovl")));
    EXPECT_EQ(exporter->status(), 0);
    // The whole file is compared, so a new key, another order or a changed line ending fails here.
    // Lines end in CR LF, coordinates have six decimals, and nothing follows the last value.
    EXPECT_EQ(get("tour.ovl"),
        QByteArray("[Symbol 1]\r\nTyp=2\r\nGroup=1\r\nCol=1\r\nArea=1\r\nZoom=1\r\nSize=150\r\nFont=1\r\nDir=100\r\n"
                   "XKoord=8.500000\r\nYKoord=47.250000\r\nText=Gipfel\r\n[Overlay]\r\nSymbols=1\r\n[MapLage]\r\n"
                   "\r\nDimmFc=100\r\nZoomFc=96\r\nCenterLat=0\r\nCenterLong=0\r\nRefOn=0"));
}

TEST_F(OVLFormatTest, ColourNumbersBothWays)
{
    // Opacity plays no part: half transparent blue is still 3, and the last but three row gives 7
    // with an alpha of 0. Orange in the last row has no number of its own here and ends up at 1,
    // the number of red.
    const struct {
        RGBAColor colour;
        int number;
    } cases[] = {
        { { 1, 0, 0, 1 }, 1 },
        { { 0, 1, 0, 1 }, 2 },
        { { 0, 0, 1, 0.5f }, 3 },
        { { 1, 1, 0, 1 }, 4 },
        { { 0, 0, 0, 1 }, 5 },
        { { 1, 1, 1, 1 }, 6 },
        { { 0.3f, 0.2f, 0.1f, 0 }, 7 },
        { { 1, 0, 1, 1 }, 8 },
        { { 0, 1, 1, 1 }, 9 },
        { { 1, 0.5f, 0, 1 }, 1 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(OVLFormat::colorIndex(c.colour), c.number) << c.number;
    // Going from number to colour and back fails as soon as two of these numbers share a colour,
    // since one of them would then return as the other.
    for (int n = 2; n <= 9; ++n)
        EXPECT_EQ(OVLFormat::colorIndex(OVLFormat::indexColor(n)), n);
    // Red is the answer for numbers out of range. 1 belongs in this list because red is its own
    // colour too.
    for (int n : { -1, 0, 1, 10 })
        expectColor(OVLFormat::indexColor(n), RGBAColor(1, 0, 0, 1), "outside 2..9");
}

// Lines keep their colour through the file although it is written "3+", and areas, markers and
// text points come back as what they were.
TEST_F(OVLFormatTest, EveryKindRoundTrips)
{
    // The third point lies west and south of zero, so a lost minus sign would show up when it is
    // read back.
    Path* line = track("Linie", { P2D(8.5, 47.25), P2D(8.6, 47.3), P2D(-0.5, -1.25) });
    line->setPathColor(2, RGBAColor(0, 0, 1, 1));
    Path* area = track("Fläche", { P2D(8.5, 47.25), P2D(8.6, 47.3), P2D(8.6, 47.25) });
    area->setDrawType(Path::areaType);
    area->setPathColor(2, RGBAColor(0, 1, 1, 1));
    auto* marker = new POI(2, POI::noDrawType3D);
    marker->setGeoPosition(P2D(9.25, 48.5));
    marker->setFrameColor(0, RGBAColor(1, 1, 0, 1));
    manager->addObject(marker);
    // The text holds an equals sign as well as umlauts: the reader must split the line at the
    // first one only, or the value would be cut short.
    textPoint(QString::fromUtf8("Grüß Gott = Servus"), RGBAColor(0, 1, 0, 1), 8.5, 47.25);
    manager->addObject(new POI()); // no 2D sign: no symbol
    manager->setAllSelected(true);
    ASSERT_TRUE(exporter->exportObjects(1, file("tour.ovl")));
    const QByteArray bytes = get("tour.ovl");
    EXPECT_TRUE(bytes.contains("Typ=3\r\nGroup=1\r\nCol=3+\r\nZoom=1\r\nSize=102\r\nArt=1\r\nPunkte=3\r\n"
                               "XKoord0=8.500000\r\nYKoord0=47.250000\r\n"));
    // Each character of the text takes one byte, ü as FC and ß as DF; UTF-8 would need two for
    // each.
    EXPECT_TRUE(bytes.contains("Text=Gr\xfc\xdf Gott = Servus\r\n")) << bytes.toStdString();
    // Five objects are selected, but the point without a 2D sign is neither written nor counted.
    EXPECT_TRUE(bytes.contains("Symbols=4\r\n"));

    manager->clear();
    ASSERT_TRUE(importer->importFile(1, file("tour.ovl")));
    EXPECT_EQ(importer->status(), 0);
    // Symbols come back in the order they were written, so index 0 is the line and index 1 the
    // area. The two points below follow the same rule, marker before text.
    const QList<Path*> paths = objectsOfType<Path>(1);
    ASSERT_EQ(paths.size(), 2);
    EXPECT_EQ(paths[0]->drawType(), Path::lineType);
    ASSERT_EQ(paths[0]->pointCount(), 3);
    // Exact comparison works because the coordinates used here fit into the six decimals of the
    // file.
    EXPECT_DOUBLE_EQ(paths[0]->pointAt(2)->geoPosition().x, -0.5);
    EXPECT_DOUBLE_EQ(paths[0]->pointAt(2)->geoPosition().y, -1.25);
    bool ok = false;
    expectColor(paths[0]->pathColor(0, ok), RGBAColor(0, 0, 1, 1), "line");
    // The colour was set once with index 2 and is found under both 0 and 1 after the import.
    expectColor(paths[0]->pathColor(1, ok), RGBAColor(0, 0, 1, 1), "line 3D");
    EXPECT_EQ(paths[1]->drawType(), Path::areaType);
    expectColor(paths[1]->pathColor(0, ok), RGBAColor(0, 1, 1, 1), "area");
    const QList<POI*> points = objectsOfType<POI>(0);
    ASSERT_EQ(points.size(), 2);
    EXPECT_EQ(points[0]->drawType2D(), 2);
    EXPECT_EQ(points[0]->drawType3D(), POI::noDrawType3D);
    expectColor(points[0]->frameColor(0, ok), RGBAColor(1, 1, 0, 1), "marker");
    EXPECT_EQ(points[1]->drawType2D(), 3);
    EXPECT_EQ(points[1]->text(0, ok), QString::fromUtf8("Grüß Gott = Servus"));
    expectColor(points[1]->textColor(0, ok), RGBAColor(0, 1, 0, 1), "text");
    EXPECT_DOUBLE_EQ(points[1]->geoPosition().y, 47.25);
}

// Each picture symbol gets a bitmap of its own beside the overlay; the path read back is kept as
// written, letter case included.
TEST_F(OVLFormatTest, PicturesGetOneBitmapEach)
{
    // Two different colours show whether each symbol got its own picture; with equal ones, swapped
    // or shared bitmaps would go unnoticed.
    const QRgb colours[] = { qRgb(255, 0, 0), qRgb(0, 0, 255) };
    for (int i = 0; i < 2; ++i) {
        QImage image(3, 2, QImage::Format_RGB32);
        image.fill(colours[i]);
        ASSERT_TRUE(image.save(file(QString("Bild%1.png").arg(i)), "PNG"));
        auto* poi = new POI(0, 0);
        manager->addObject(poi);
        ASSERT_TRUE(poi->setPicFileName(2, file(QString("Bild%1.png").arg(i))));
        poi->setGeoPosition(P2D(8 + i, 47));
    }
    // This name is the overlay's with .bmp appended. The export must not use it for its own
    // bitmaps, so the content has to survive.
    put("Tour.ovl.bmp", "keep");
    manager->setAllSelected(true);
    ASSERT_TRUE(exporter->exportObjects(1, file("Tour.ovl")));
    // The local name hides the fixture's folder, hence this->. The path is made absolute because
    // the overlay stores absolute bitmap paths.
    const QString folder = QDir(QString::fromStdString(this->folder.path())).absolutePath();
    const QByteArray bytes = get("Tour.ovl");
    for (int i = 0; i < 2; ++i) {
        // Bitmap numbers start at 1, so the picture with i = 0 is expected in Tour_1.bmp.
        const QString bitmap = folder + QString("/Tour_%1.bmp").arg(i + 1);
        EXPECT_TRUE(bytes.contains(("Path=" + bitmap + "\r\n").toUtf8())) << bytes.toStdString();
        const QImage written(bitmap);
        ASSERT_FALSE(written.isNull()) << bitmap.toStdString();
        EXPECT_EQ(written.pixel(0, 0), colours[i]);
    }
    EXPECT_EQ(get("Tour.ovl.bmp"), QByteArray("keep"));

    manager->clear();
    ASSERT_TRUE(importer->importFile(1, file("Tour.ovl")));
    const QList<POI*> points = objectsOfType<POI>(0);
    ASSERT_EQ(points.size(), 2);
    bool ok = false;
    // After the import the point refers to the exported bitmap, no longer to the PNG it was made
    // from.
    EXPECT_EQ(points[1]->picFileName(0, ok), folder + "/Tour_2.bmp");
    EXPECT_EQ(points[1]->picFileName(1, ok), folder + "/Tour_2.bmp");
    EXPECT_DOUBLE_EQ(points[1]->geoPosition().x, 9);
}

// A bitmap that does not fit leaves the one of an earlier export whole, not cut short.
TEST_F(OVLFormatTest, ABitmapThatDoesNotFitKeepsTheOldOne)
{
    QImage image(300, 300, QImage::Format_RGB32); // 270 kB as a bitmap
    image.fill(qRgb(0, 128, 0));
    ASSERT_TRUE(image.save(file("Bild.png"), "PNG"));
    auto* poi = new POI(0, 0);
    manager->addObject(poi);
    ASSERT_TRUE(poi->setPicFileName(2, file("Bild.png")));
    poi->setGeoPosition(P2D(8, 47));
    // Tour_1.bmp is the name the export picks for its first picture, so this file is the one at
    // stake.
    put("Tour_1.bmp", "old bitmap");
    manager->setAllSelected(true);
    {
        // 64 * 1024 is 65536 bytes: too little for the bitmap with its 300 * 300 * 3 = 270000
        // bytes of pixels, but plenty for the overlay text. The block keeps the limit to the
        // export.
        const FileSizeLimit full(64 * 1024);
        ASSERT_TRUE(full.active());
        // The export still counts as done when a picture could not be written, and the symbol
        // keeps its Path line.
        EXPECT_TRUE(exporter->exportObjects(1, file("Tour.ovl")));
    }
    EXPECT_EQ(get("Tour_1.bmp"), QByteArray("old bitmap"));
    EXPECT_TRUE(get("Tour.ovl").contains("Path="));
    // A failed write must not leave its temporary file in the folder either.
    EXPECT_EQ(QDir(QString::fromStdString(folder.path())).entryList(QDir::Files).filter("_temp").size(), 0);
}

TEST_F(OVLFormatTest, ReaderMatchesKeysLooselyAndKeepsValues)
{
    // Keys vary in case, have blanks around them and mix both line endings. Symbol 2 has no
    // position and yields no object, which is why a single point is expected although two text
    // symbols are listed.
    put("a.ovl",
        "[Symbol 1]\ntyp=2\r\n  text = a=b C\ncol=9\nxkoord=7.5\nYKOORD=46.25\n"
        "[Symbol 2]\nTyp = 2\nText=nicht\n"
        "[Symbol 3]\nTyp=3\nCol=junk\nYKoord0=1\nXKoord1=2\nYKoord1=3\n[Overlay]\nSymbols=3\n");
    ASSERT_TRUE(importer->importFile(1, file("a.ovl")));
    const QList<POI*> points = objectsOfType<POI>(0);
    ASSERT_EQ(points.size(), 1);
    bool ok = false;
    // The value is what follows the first equals sign, with outer blanks removed but its own case
    // and second equals sign kept.
    EXPECT_EQ(points[0]->text(0, ok), QString("a=b C"));
    expectColor(points[0]->textColor(0, ok), RGBAColor(0, 1, 1, 1));
    EXPECT_DOUBLE_EQ(points[0]->geoPosition().x, 7.5);
    const QList<Path*> paths = objectsOfType<Path>(1);
    ASSERT_EQ(paths.size(), 1);
    // A "YKoord" line without its "XKoord" has no longitude: the point is left out and told, not put
    // at longitude 0.
    ASSERT_EQ(paths[0]->pointCount(), 1);
    // The point left over was number 1 in the file and moves up to index 0 in the path.
    EXPECT_DOUBLE_EQ(paths[0]->pointAt(0)->geoPosition().x, 2);
    EXPECT_DOUBLE_EQ(paths[0]->pointAt(0)->geoPosition().y, 3);
    // Messages count points from 1, so YKoord0 belongs to "Punkt 1". Its line is the 13th of the
    // file, counted across all symbols.
    EXPECT_TRUE(importer->unreadText().contains(
        QString::fromUtf8("Punkt 1 ausgelassen, Position unlesbar: XKoord fehlt in Zeile 13")))
        << importer->unreadText().toStdString();
    expectColor(paths[0]->pathColor(0, ok), RGBAColor(1, 0, 0, 1), "junk colour");
}

TEST_F(OVLFormatTest, FailuresAndEmptySelections)
{
    EXPECT_FALSE(importer->importFile(1, file("missing.ovl")));
    EXPECT_EQ(importer->status(), 21);
    // Symbol 1 is complete before the line that stops the reader with status 23. A failed import
    // is not rolled back, so callers can find objects in the manager afterwards.
    put("bin.ovl", "[Symbol 1]\nTyp=5\nXKoord=1\nYKoord=2\n[Symbol 2]\nDOMGVCRD Ovlfile V2.0\n");
    EXPECT_FALSE(importer->importFile(1, file("bin.ovl")));
    EXPECT_EQ(importer->status(), 23);
    EXPECT_EQ(manager->allObjects().size(), 1); // the marker before it stays
    manager->clear();

    // With nothing selected the export stops before it creates a file. That differs from the case
    // below, where an object is selected but gives no symbol: there a valid overlay with a count
    // of 0 is written.
    EXPECT_FALSE(exporter->exportObjects(1, file("none.ovl")));
    EXPECT_EQ(exporter->status(), 10);
    EXPECT_FALSE(QFile::exists(file("none.ovl")));

    // A point without 2D sign writes no symbol.
    auto* unseen = new POI();
    manager->addObject(unseen);
    unseen->setSelected(true);
    ASSERT_TRUE(exporter->exportObjects(1, file("empty.ovl")));
    EXPECT_TRUE(get("empty.ovl").startsWith("[Overlay]\r\nSymbols=0\r\n"));

    put("old.ovl", "old");
    EXPECT_FALSE(exporter->exportObjects(1, file("no/such/folder.ovl")));
    EXPECT_EQ(exporter->status(), 22);
    // Returns false with status 0, so the status alone does not tell a caller whether a file was
    // written. The existing file stays untouched.
    EXPECT_FALSE(exporter->exportObject(1, file("old.ovl"), unseen));
    EXPECT_EQ(exporter->status(), 0);
    EXPECT_EQ(get("old.ovl"), QByteArray("old"));
}

// A file cut short keeps what it held and says where it ends; one that is no overlay adds nothing
// and says which lines it could not read.
TEST_F(OVLFormatTest, AFileReadInPartOrNotAtAllSaysWhichLinesAndWhy)
{
    Path* line = track("Runde", {});
    for (int i = 0; i < 200; ++i) {
        PathPoint p;
        p.setGeoPosition(8 + i * 0.001, 47.5);
        line->appendPoint(p, true);
    }
    line->updateGeometry(false);
    line->setSelected(true);
    textPoint("Gipfel", RGBAColor(1, 0, 0, 1), 8.5, 47.25)->setSelected(true);
    ASSERT_TRUE(exporter->exportObjects(1, file("whole.ovl")));
    const QByteArray whole = get("whole.ovl");
    // The cut falls right before the point with index 103, so points 0 to 102 are complete, 103 in
    // all. The text point and the closing sections come later in the file and are lost.
    const QByteArray cut = whole.left(whole.indexOf("XKoord103="));
    // The cut ends behind a line break, so the number of breaks is also the number of the last
    // line: 8 lines ahead of the points and 2 * 103 for them make 214.
    const QString cutEnd = QString::number(cut.count('\n'));
    manager->clear();

    const struct {
        const char* what;
        // A byte array with a stated length, because the binary case contains zero bytes at which
        // a plain C string would end.
        QByteArray bytes;
        int status; // 0: imported
        int objects;
        QString unread; // the lines told after "Nicht gelesen:"
    } cases[] = {
        { "whole", whole, 0, 2, "" },
        { "cut in half", cut, 0, 1,
            "Zeile 2: Symbol 1: 103 von 200 Punkten gelesen\nZeile " + cutEnd
                + ": die Datei endet in Symbol 1, der Abschnitt [Overlay] fehlt" },
        { "fewer points than stated", "[Symbol 1]\nTyp=3\nPunkte=3\nXKoord0=1\nYKoord0=2\n[Overlay]\nSymbols=1\n", 0, 1,
            "Zeile 2: Symbol 1: 1 von 3 Punkten gelesen" },
        { "text", "Einkaufsliste:\r\nBrot\r\n\r\n", 23, 0, "Zeilen 1 bis 2: kein Symbol und kein Abschnitt [Overlay]" },
        { "binary", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), 23, 0,
            "Zeilen 1 bis 3: kein Symbol und kein Abschnitt [Overlay]" },
        { "empty", "", 23, 0, "Zeile 1: kein Symbol und kein Abschnitt [Overlay]" },
        { "sections only", "[Overlay]\r\nSymbols=0\r\n[MapLage]\r\nRefOn=0", 0, 0, "" },
    };
    for (const auto& c : cases) {
        // Needed in each round, as the objects of the previous case would otherwise be added to
        // the count.
        manager->clear();
        put("c.ovl", c.bytes);
        EXPECT_EQ(importer->importFile(1, file("c.ovl")), c.status == 0) << c.what;
        EXPECT_EQ(importer->status(), c.status) << c.what;
        // Skips the first two lines, the "Gelesen" count and the "Nicht gelesen:" heading, and
        // compares the rest. A file read in full leaves nothing there.
        EXPECT_EQ(importer->unreadText().section(QLatin1Char('\n'), 2).toStdString(), c.unread.toStdString()) << c.what;
        EXPECT_EQ(manager->allObjects().size(), c.objects) << c.what;
    }
    manager->clear();
    put("c.ovl", cut);
    ASSERT_TRUE(importer->importFile(1, file("c.ovl")));
    EXPECT_TRUE(importer->unreadText().startsWith("Gelesen: 1 Symbol.\nNicht gelesen:\n"));
    ASSERT_EQ(objectsOfType<Path>(1).size(), 1);
    EXPECT_EQ(objectsOfType<Path>(1)[0]->pointCount(), 103);
}

// Checks the format against an independent program in both directions, so that a mistake shared by
// our own writer and reader cannot hide.
TEST_F(OVLFormatTest, GpsbabelReadsAndWritesTheFiles)
{
    const QString gpsbabel = QStandardPaths::findExecutable("gpsbabel");
    if (gpsbabel.isEmpty())
        GTEST_SKIP() << "gpsbabel is not installed";
    track("Runde", { P2D(9.5, 49.25), P2D(-70.5, -12.25) });
    manager->setAllSelected(true);
    ASSERT_TRUE(exporter->exportObjects(1, file("ours.ovl")));
    QProcess run;
    run.start(
        gpsbabel, { "-t", "-i", "ggv_ovl", "-f", file("ours.ovl"), "-o", "gpx,gpxver=1.1", "-F", file("theirs.gpx") });
    // Waits up to 20 seconds; the exit code means something only once the process has ended.
    ASSERT_TRUE(run.waitForFinished(20000));
    ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    const QString theirs = QString::fromUtf8(get("theirs.gpx"));
    // Latitude and longitude differ in each point, so swapped axes would fail, as would a lost
    // sign in the second one.
    for (const char* piece :
        { "lat=\"49.250000000\" lon=\"9.500000000\"", "lat=\"-12.250000000\" lon=\"-70.500000000\"" })
        EXPECT_TRUE(theirs.contains(QString::fromUtf8(piece))) << piece << "\n" << theirs.toStdString();

    run.start(gpsbabel, { "-t", "-i", "gpx", "-f", file("theirs.gpx"), "-o", "ggv_ovl", "-F", file("back.ovl") });
    ASSERT_TRUE(run.waitForFinished(20000));
    ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    manager->clear();
    ASSERT_TRUE(importer->importFile(1, file("back.ovl"))) << importer->status();
    const QList<Path*> paths = objectsOfType<Path>(1);
    ASSERT_EQ(paths.size(), 1);
    ASSERT_EQ(paths[0]->pointCount(), 2);
    // A small tolerance, since these numbers went through another program's conversion and
    // formatting twice.
    EXPECT_NEAR(paths[0]->pointAt(1)->geoPosition().x, -70.5, 1e-6);
    EXPECT_NEAR(paths[0]->pointAt(1)->geoPosition().y, -12.25, 1e-6);
}

} // namespace
