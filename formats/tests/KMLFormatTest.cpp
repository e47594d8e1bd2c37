/*
 * Runs KML and KMZ files through the exporter and importer of the shared fixture and checks the
 * bytes written, the objects made, the numeric status and the text about what stayed unread. Most
 * cases follow one path: put a file in the scratch folder or build and select objects, import or
 * export by format index, then inspect the manager, which has to be cleared in between because
 * objects stay in it. Index 2 is KML both ways, while KMZ is 9 for the exporter and 10 for the
 * importer. Two further tests drive the element tree and its parser directly, with limits small
 * enough to count by hand. Where gpsbabel is installed, it serves as an independent reader and
 * writer.
 */
#include "formats/kml/KMLFormat.h"
#include "formats/kml/KmlFormatQtXmlHandler.h"

#include "formats/tests/FormatTestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QXmlStreamReader>

#include <minizip/unzip.h>
#include <minizip/zip.h>

#include <algorithm>
#include <random>

namespace {

// Adds what the archive tests need to the fixture: a reader for finished archives that does not go
// through the importer, so an export is checked without trusting the program's own reading, and
// small pictures to put into them.
class KMLFormatTest : public FormatFixture {
protected:
    // The archive's entries by name, read back with minizip.
    QMap<QString, QByteArray> unpack(const QString& name) const
    {
        // A map sorts by key, so a comparison of its keys does not depend on the order in which
        // the exporter stored the entries.
        QMap<QString, QByteArray> entries;
        unzFile zip = unzOpen64(QFile::encodeName(file(name)).constData());
        // An archive that cannot be opened gives an empty map, so the caller's comparison of entry
        // names fails with a readable difference.
        if (!zip)
            return entries;
        // The loop ends on whatever is not UNZ_OK, which covers the end of the directory, an empty
        // archive and an error alike.
        for (int step = unzGoToFirstFile(zip); step == UNZ_OK; step = unzGoToNextFile(zip)) {
            char entryName[512];
            unz_file_info64 info {};
            unzGetCurrentFileInfo64(zip, &info, entryName, sizeof entryName, nullptr, 0, nullptr, 0);
            // The size comes from the entry's directory record, so the info has to be fetched
            // before the buffer is made; the single read below then takes the whole entry.
            QByteArray bytes(static_cast<int>(info.uncompressed_size), '\0');
            // minizip reads from the entry currently open, so each one is opened, read and closed
            // before the loop moves to the next.
            unzOpenCurrentFile(zip);
            unzReadCurrentFile(zip, bytes.data(), static_cast<unsigned>(bytes.size()));
            unzCloseCurrentFile(zip);
            entries.insert(QString::fromUtf8(entryName), bytes);
        }
        unzClose(zip);
        return entries;
    }
    QString picture(const QString& name, QRgb colour)
    {
        // Two pictures made here differ in colour alone, which is enough for a byte comparison to
        // tell which of them an archive entry holds. The format is passed by name, so the file's
        // extension does not decide it.
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(colour);
        image.save(file(name), "BMP");
        return file(name);
    }
};

// The exact text expected of the export, blanks at line ends included, such as the one after the
// closing PolyStyle tag. A "]]>" inside a text cannot stand in a CDATA section, so "a]]>b" is
// split into a section ending in "]]" and one starting with ">b". The polygon has three tuples for
// an area of two points because its ring is closed by repeating the first.
const char* const kAreaAndLine = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<kml xmlns=\"http://earth.google.com/kml/2.0\">\n"
                                 " <Folder>\n"
                                 "  <Placemark>\n"
                                 "    <name><![CDATA[Gipfel ä]]></name>\n"
                                 "    <description><![CDATA[a]]]]><![CDATA[>b]]></description>\n"
                                 "    <LookAt>\n"
                                 "      <longitude>8.50000000</longitude>\n"
                                 "      <latitude>47.25000000</latitude>\n"
                                 "      <range>500</range>\n"
                                 "      <tilt>0</tilt>\n"
                                 "      <heading>3</heading>\n"
                                 "    </LookAt>\n"
                                 "    <Style>\n"
                                 "      <IconStyle>\n"
                                 "        <Icon>\n"
                                 "          <href><![CDATA[.\\default.jpg]]></href>\n"
                                 "        </Icon>\n"
                                 "      </IconStyle>\n"
                                 "    </Style>\n"
                                 "    <Point>\n"
                                 "      <coordinates>8.50000000,47.25000000,0</coordinates>\n"
                                 "    </Point>\n"
                                 "  </Placemark>\n"
                                 "  <Placemark>\n"
                                 "    <name><![CDATA[Ohne Bild]]></name>\n"
                                 "    <description><![CDATA[]]></description>\n"
                                 "    <LookAt>\n"
                                 "      <longitude>-0.50000000</longitude>\n"
                                 "      <latitude>-1.00000000</latitude>\n"
                                 "      <range>500</range>\n"
                                 "      <tilt>0</tilt>\n"
                                 "      <heading>3</heading>\n"
                                 "    </LookAt>\n"
                                 "    <Style>\n"
                                 "      <LabelStyle>\n"
                                 "        <color>ff0000ff</color>\n"
                                 "        <colorMode>normal</colorMode>\n"
                                 "      </LabelStyle>\n"
                                 "    </Style>\n"
                                 "    <Point>\n"
                                 "      <coordinates>-0.50000000,-1.00000000,512.5</coordinates>\n"
                                 "    </Point>\n"
                                 "  </Placemark>\n"
                                 "  <Placemark>\n"
                                 "    <name><![CDATA[See]]></name>\n"
                                 "    <Style>\n"
                                 "      <PolyStyle>\n"
                                 "        <color>80ff0000</color>\n"
                                 "        <colorMode>normal</colorMode>\n"
                                 "        <fill>1</fill>\n"
                                 "        <outline>1</outline>\n"
                                 "      </PolyStyle> \n"
                                 "    </Style>\n"
                                 "    <Polygon>\n"
                                 "      <outerBoundaryIs>\n"
                                 "        <LinearRing>\n"
                                 "          <coordinates>\n"
                                 "               1.00000000,2.00000000,100.25\n"
                                 "               -3.00000000,-4.00000000,100.25\n"
                                 "               1.00000000,2.00000000,100.25\n"
                                 "          </coordinates>\n"
                                 "        </LinearRing>\n"
                                 "      </outerBoundaryIs>\n"
                                 "    </Polygon>\n"
                                 "  </Placemark>\n"
                                 "  <Placemark>\n"
                                 "    <name><![CDATA[Weg]]></name>\n"
                                 "    <Style>\n"
                                 "      <LineStyle>\n"
                                 "        <color>ff000000</color>\n"
                                 "        <width>4</width>\n"
                                 "      </LineStyle>\n"
                                 "    </Style>\n"
                                 "    <LineString>\n"
                                 "      <coordinates>\n"
                                 "        5.00000000,6.00000000,1.23457e+06\n"
                                 "      </coordinates>\n"
                                 "    </LineString>\n"
                                 "  </Placemark>\n"
                                 " </Folder>\n"
                                 "</kml>\n";

} // namespace

// Builds one object for each shape of placemark, namely a point with a picture, a point without
// one, an area and a line, and compares the whole file with the constant above. A deliberate
// change of the layout has to be made in both places.
TEST_F(KMLFormatTest, WritesTheLayoutLineForLine)
{
    POI* poi = point(QString::fromUtf8("Gipfel ä"), 8.5, 47.25);
    // Text 2 is what the export writes as the description; the name comes from the object itself.
    poi->setText(2, "a]]>b");
    // Every sign has a picture name (the default one unless set): only a point without any writes
    // the label style.
    POI* plain = point("Ohne Bild", -0.5, -1);
    // An empty description is still written, as an empty CDATA section, so the element is expected
    // in the file.
    plain->setText(2, "");
    plain->setElevation(512.5);
    plain->setTextColor(0, RGBAColor(1, 0, 0, 1));
    plain->setPicFileNameUnchecked("");
    Path* area = track("See", { P2D(1, 2), P2D(-3, -4) });
    // The helper makes a line; switching the draw type is what turns it into a Polygon with
    // PolyStyle in the export.
    area->setDrawType(Path::areaType);
    area->setPathColor(0, RGBAColor(0, 0, 1, 0.5f));
    Path* line = track("Weg", { P2D(5, 6) });
    // A height this large shows the number format: six significant digits, so 1234567 becomes
    // 1.23457e+06. The area's points keep the 100.25 they have from the helper.
    line->pointAt(0)->setHeight(1234567);
    line->setPathColor(0, RGBAColor(0, 0, 0, 1));
    // Selected in another order than created. The expected file lists the points, the area and the
    // line as they were created, so the order of selection must not show in it.
    for (KtGeoObject* o : { static_cast<KtGeoObject*>(line), static_cast<KtGeoObject*>(area),
             static_cast<KtGeoObject*>(poi), static_cast<KtGeoObject*>(plain) })
        o->setSelected(true);
    ASSERT_TRUE(exporter->exportObjects(2, file("out.kml")));
    EXPECT_EQ(exporter->status(), 0);
    EXPECT_EQ(QString::fromUtf8(get("out.kml")).toStdString(), kAreaAndLine);
}

// KML writes a colour as eight hex digits with the alpha first and the red last, the reverse of
// the constructor's red, green, blue, alpha.
TEST_F(KMLFormatTest, ColoursAreWrittenAlphaBlueGreenRed)
{
    // Each part is scaled to 255 and rounded: 0.2, 0.4 and 0.6 give 51, 102 and 153, that is 33,
    // 66 and 99 in hex, written backwards as ff996633. Half alpha is 127.5 and rounds up to 128,
    // hex 80; cutting it off would give 7f.
    const struct {
        RGBAColor colour;
        const char* text;
    } cases[] = {
        { RGBAColor(1, 0, 0, 1), "ff0000ff" },
        { RGBAColor(1, 0, 0, 0), "000000ff" },
        { RGBAColor(0, 0, 1, 0.5f), "80ff0000" },
        { RGBAColor(0.2f, 0.4f, 0.6f, 1), "ff996633" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(KMLFormat::kmlColor(c.colour), QByteArray(c.text)) << c.text;
}

// Walks through three ways an export can fail and tells them apart by status: 10 for an empty
// selection, 20 for a file that cannot be created, and 0 for the export of a single object, which
// returns false without setting an error.
TEST_F(KMLFormatTest, NothingSelectedWritesNothing)
{
    // The point exists but is not selected, so the failure below comes from the selection and not
    // from an empty manager.
    point("P", 1, 2);
    put("keep.kml", "old");
    for (int type : { 2, 9 }) {
        const QString name = type == 2 ? "keep.kml" : "none.kmz";
        EXPECT_FALSE(exporter->exportObjects(type, file(name)));
        EXPECT_EQ(exporter->status(), 10);
    }
    // The old content is intact, so the selection has to be checked before the target is opened
    // for writing, which would empty it.
    EXPECT_EQ(get("keep.kml"), "old");
    EXPECT_FALSE(QFile::exists(file("none.kmz")));
    EXPECT_FALSE(exporter->exportObject(2, file("single.kml"), manager->allObjects().first()));
    EXPECT_EQ(exporter->status(), 0);
    // With an object selected the first check passes, and the missing folder becomes the reason
    // for the failure.
    manager->allObjects().first()->setSelected(true);
    EXPECT_FALSE(exporter->exportObjects(2, file("missing/folder.kml")));
    EXPECT_EQ(exporter->status(), 20);
}

// Covers how pictures are named and shared inside an archive, what happens to a missing picture
// and to an existing target, and that the result can be imported again.
TEST_F(KMLFormatTest, KmzHoldsTheDocumentAndEachPictureUnderItsHref)
{
    const QString red = picture("flag.bmp", qRgb(255, 0, 0));
    QDir().mkpath(file("other"));
    // The same file name in another folder: both pictures would land on files/flag.bmp, so the
    // second one has to get a name of its own, flag_2.bmp.
    const QString blue = picture("other/flag.bmp", qRgb(0, 0, 255));
    POI* a = point("A", 1, 2);
    POI* b = point("B", 3, 4);
    POI* c = point("C", 5, 6);
    POI* d = point("D", 7, 8);
    ASSERT_TRUE(a->setPicFileName(0, red));
    ASSERT_TRUE(b->setPicFileName(0, blue));
    // A and C share one picture file. It is expected once in the archive, with two placemarks
    // pointing to it.
    ASSERT_TRUE(c->setPicFileName(0, red));
    // The picture of D does not exist. The export still succeeds, with no entry for it and, as
    // checked below, no path of this machine in the document.
    d->setPicFileNameUnchecked(file("gone.bmp"));
    manager->setAllSelected(true);
    // The target already exists and is no archive, so the export has to replace it and not append
    // to it. The extension in capitals must still count as KMZ.
    put("out.KMZ", "old archive");
    ASSERT_TRUE(exporter->exportObjects(9, file("out.KMZ"))) << exporter->status();
    const QMap<QString, QByteArray> entries = unpack("out.KMZ");
    EXPECT_EQ(entries.keys(), QStringList({ "doc.kml", "files/flag.bmp", "files/flag_2.bmp" }));
    const QString document = QString::fromUtf8(entries.value("doc.kml"));
    EXPECT_EQ(document.count("<href><![CDATA[files/flag.bmp]]></href>"), 2);
    EXPECT_EQ(document.count("<href><![CDATA[files/flag_2.bmp]]></href>"), 1);
    EXPECT_FALSE(document.contains(QString::fromStdString(folder.path())));
    QFile redFile(red), blueFile(blue);
    // The entries are compared with the files on disk byte by byte, so a picture has to be stored
    // as it is and not encoded anew. This also shows that flag_2.bmp is the blue one and the two
    // were not swapped.
    ASSERT_TRUE(redFile.open(QIODevice::ReadOnly) && blueFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(entries.value("files/flag.bmp"), redFile.readAll());
    EXPECT_EQ(entries.value("files/flag_2.bmp"), blueFile.readAll());
    // A name ending in ".kmz.kml" is plain KML, its hrefs the pictures' own paths.
    ASSERT_TRUE(exporter->exportObjects(9, file("plain.kmz.kml")));
    EXPECT_TRUE(get("plain.kmz.kml").contains(red.toUtf8()));

    // Without this the imported objects would join the exported ones, which bear the same names,
    // and the list of names would not match.
    manager->clear();
    ASSERT_TRUE(importer->importFile(10, file("out.KMZ")));
    EXPECT_EQ(names(), QStringList({ "A", "B", "C", "D" }));
    // The filter matches names that start with the archive's name and go on after another dot,
    // which the archive itself does not.
    QDir scratch(QString::fromStdString(folder.path()));
    EXPECT_TRUE(scratch.entryList({ "out.KMZ.*" }, QDir::Files).isEmpty()); // no temporary left
}

// One document with the geometries a placemark can hold, checked for which of them become objects,
// under which names, and what is reported about the rest.
TEST_F(KMLFormatTest, PlacemarksBecomePointsAndPaths)
{
    // The Multi placemark holds several geometries, one of them in a nested MultiGeometry with a
    // name of its own. The coordinates of Weg run over a line break and contain two tuples that
    // give no position.
    put("in.kml", R"(<?xml version="1.0" encoding="UTF-8"?>
<kml xmlns="http://www.opengis.net/kml/2.2"><Document><Folder>
 <Placemark><name>Gipfel &amp; Hütte</name><Point><coordinates>8.5,47.3,500</coordinates></Point></Placemark>
 <Placemark><name>Weg</name><visible>0</visible><LineString><coordinates>8.5,47.3,0
   8.6,47.4,0 9 -1e3,2</coordinates></LineString></Placemark>
 <Placemark><name>Multi</name><MultiGeometry><Point><coordinates>1,2</coordinates></Point>
   <Point><visible>true</visible><coordinates>3,4</coordinates></Point>
   <LineString><coordinates>5,6 7,8</coordinates></LineString>
   <MultiGeometry><name>Innen</name><Point><coordinates>9,10</coordinates></Point></MultiGeometry>
   <Point><coordinates>11,12</coordinates></Point></MultiGeometry></Placemark>
 <Placemark><name>Fläche</name><Polygon><outerBoundaryIs><LinearRing><coordinates>1,1 2,2 1,1</coordinates>
   </LinearRing></outerBoundaryIs></Polygon></Placemark>
 <Placemark><name>Ring</name><LinearRing><coordinates>-1.5,-2.5 -3,-4</coordinates></LinearRing></Placemark>
 <Placemark><name>Kurz</name><Point><coordinates>7</coordinates></Point></Placemark>
 <kml:Placemark><name>Präfix</name><Point><coordinates>1,1</coordinates></Point></kml:Placemark>
</Folder></Document></kml>)");
    ASSERT_TRUE(importer->importFile(2, file("in.kml")));
    EXPECT_EQ(importer->status(), 0);
    // A geometry takes its placemark's name, and repeats are numbered from the second on: Multi,
    // Multi (1), Multi (2). The nested MultiGeometry's own name wins for the point inside it. No
    // object is expected for the point after that nested group, the Polygon, the point with a
    // single number, or the placemark with the kml: prefix.
    EXPECT_EQ(names(),
        QStringList(
            { QString::fromUtf8("Gipfel & Hütte"), "Weg", "Multi", "Multi (1)", "Multi (2)", "Innen", "Ring" }));
    // The indexes below follow the list of names above: paths stand at 1, 4 and 6 and points at
    // the others. The static_casts rely on that, so a placemark added in the middle of the
    // document shifts them.
    const QList<KtGeoObject*> all = manager->allObjects();
    auto* gipfel = static_cast<POI*>(all.at(0));
    EXPECT_EQ(gipfel->drawType2D(), 1);
    EXPECT_NEAR(gipfel->geoPosition().x, 8.5, 1e-9);
    EXPECT_NEAR(gipfel->geoPosition().y, 47.3, 1e-9);
    // The tuple has a third number, 500, but the point gets no elevation from it; the line's
    // points below likewise get neither height nor time.
    EXPECT_FALSE(gipfel->hasElevation());
    bool ok = false;
    EXPECT_EQ(gipfel->text(0, ok), QString::fromUtf8("Gipfel & Hütte"));
    // The name is put into both of the first two texts of a point.
    EXPECT_EQ(gipfel->text(1, ok), QString::fromUtf8("Gipfel & Hütte"));
    EXPECT_TRUE(gipfel->isVisible());
    auto* weg = static_cast<Path*>(all.at(1));
    EXPECT_FALSE(weg->isVisible());
    // "9" has no second number, and "-1e3,2" lies at longitude -1000: neither is a position (the
    // exponent's "e" once split it into "-1" and "3,2", a point at 3, 2 that no tuple holds). Both
    // are left out and told.
    ASSERT_EQ(weg->pointCount(), 2);
    EXPECT_NEAR(weg->pointAt(1)->geoPosition().y, 47.4, 1e-9);
    EXPECT_FALSE(weg->pointAt(1)->hasHeight());
    EXPECT_FALSE(weg->pointAt(1)->dateTime().isValid());
    // The report counts tuples as they stand in the file, from 1, and not the points kept: the
    // line has two points, yet the ones left out are numbers 3 and 4. The text quotes the source
    // as written, so it can be searched for in the file.
    const QString told = importer->unreadText();
    EXPECT_TRUE(told.contains(QString::fromUtf8("Linie \u201eWeg\u201c: Punkt 3 ausgelassen, Position unlesbar: "
                                                "coordinates=\"9\"; Punkt 4 ausgelassen, Position unlesbar: "
                                                "coordinates=\"-1e3,2\"")))
        << told.toStdString();
    EXPECT_TRUE(
        told.contains(QString::fromUtf8("Punkt \u201eKurz\u201c: ausgelassen, Position unlesbar: coordinates=\"7\"")))
        << told.toStdString();
    // The flag in question stands inside the Point, not the Placemark, so it is read at that level
    // too and affects this one object.
    EXPECT_FALSE(all.at(3)->isVisible()); // "true" is not "1"
    EXPECT_EQ(all.at(4)->type(), 1);
    auto* ring = static_cast<Path*>(all.at(6));
    ASSERT_EQ(ring->pointCount(), 2);
    EXPECT_NEAR(ring->pointAt(0)->geoPosition().x, -1.5, 1e-9);
}

// Texts in pieces, names with characters from far apart, placemarks below elements the reader does
// not know, styles used before they are defined, repeated attributes, and the document's encoding.
TEST_F(KMLFormatTest, NamesAreTheWholeOfTheirText)
{
    // The geometry is the same each time, so the name is what differs between these placemarks.
    const auto placemark = [](const QByteArray& name) {
        return "<Placemark>" + name + "<Point><coordinates>8.5,47.3</coordinates></Point></Placemark>\n";
    };
    // Several names here belong to no object: the one of the NetworkLink and the name attribute
    // inside ExtendedData must not leak into a placemark. The style reference comes before the
    // name and before the style it points to.
    const QByteArray body = placemark("<name>Lange Hütte<![CDATA[Alm]]></name>") // a shorter piece after a longer
        + placemark("<name>A<![CDATA[Bergkamm über dem Tal]]></name>") + placemark("<name>Berg<!-- vorne -->Tal</name>")
        + "<Placemark id=\"a\" kml:id=\"b\"><styleUrl>#später</styleUrl><name>Straße é \xf0\x9d\x84\x9e Ende</name>"
          "<ExtendedData><Data name=\"höhe\"><value>512</value></Data></ExtendedData>"
          "<Point><coordinates>1,2</coordinates></Point></Placemark>\n"
          "<NetworkLink><name>Fern</name><Link><href>fern.kml</href></Link></NetworkLink>\n"
          "<Unbekannt x=\"1\"><Tiefer>"
        + placemark("<name>Versteckt</name>")
        + "</Tiefer></Unbekannt>\n<Style id=\"später\"><IconStyle><scale>2</scale></IconStyle></Style>\n";
    // Four bytes in UTF-8 and a surrogate pair in UTF-16, so a reader that takes one unit for one
    // character would break it.
    const QString outside = QString::fromUtf8("\xf0\x9d\x84\x9e"); // a character outside Latin-1
    const QStringList expected = { QString::fromUtf8("Lange HütteAlm"), QString::fromUtf8("ABergkamm über dem Tal"),
        "BergTal", QString::fromUtf8("Straße é ") + outside + " Ende", "Versteckt" };
    // The body is kept once, as text, with a gap for the encoding's name. Each case fills in the
    // declaration and encodes the same text to match it, so the names expected are the same as
    // well.
    const QString document = QString::fromUtf8(
        "<?xml version=\"1.0\" encoding=\"%1\"?>\n<kml><Document>\n" + body + "</Document></kml>\n");
    const QString utf16Document = QString(document).replace("%1", "UTF-16");
    // The two bytes are the mark for little-endian UTF-16. The code units are appended in the
    // machine's own order, so the two agree on a little-endian machine. The length is counted in
    // bytes, two for each unit.
    QByteArray utf16("\xff\xfe", 2);
    utf16.append(reinterpret_cast<const char*>(utf16Document.utf16()), utf16Document.size() * 2);
    QStringList withoutOutside = expected;
    // The character has no Latin-1 form, so it is taken out of both the document and the fourth
    // expected name. The blanks on either side of it stay, and the name is expected with two in a
    // row: blanks inside a name are not folded.
    withoutOutside[3].remove(outside);
    const struct {
        const char* name;
        QByteArray bytes;
        QStringList names;
    } cases[] = {
        { "utf8.kml", QString(document).replace("%1", "UTF-8").toUtf8(), expected },
        { "utf16.kml", utf16, expected },
        { "latin1.kml", QString(document).replace("%1", "ISO-8859-1").remove(outside).toLatin1(), withoutOutside },
    };
    // The manager is cleared for each encoding, as the same names a second time would be numbered.
    for (const auto& c : cases) {
        manager->clear();
        put(c.name, c.bytes);
        EXPECT_TRUE(importer->importFile(2, file(c.name))) << c.name << " " << importer->status();
        EXPECT_EQ(names(), c.names) << c.name;
    }
}

// Files of other programs lay a text out over lines and in CDATA sections: the whole text counts, a
// name without the blanks around it. Before, the last piece alone counted, and such a file imported
// nothing while the import said it had succeeded.
TEST_F(KMLFormatTest, TextsInPiecesReadWhole)
{
    // Pieces have to be joined with nothing between them: "9.", a comment and "5" make 9.5, while
    // a blank or a break would give two numbers. For a line lastX and lastY are its last point, so
    // a reader that kept one piece of the text would fail on the count or on that position.
    const struct {
        const char* what;
        QByteArray placemark;
        QString name;
        int points; // 0: a text point
        double lastX, lastY;
    } cases[] = {
        { "a pretty-printed CDATA name",
            "<name>\n  <![CDATA[Alm]]>\n</name><Point><coordinates>9.5,47.2</coordinates></Point>", "Alm", 0, 9.5,
            47.2 },
        { "CDATA coordinates of a point",
            "<name>P</name><Point><coordinates>\n<![CDATA[9.5,47.2,100]]>\n</coordinates></Point>", "P", 0, 9.5, 47.2 },
        { "CDATA coordinates of a line",
            "<name>Weg</name><LineString><coordinates><![CDATA[9.5,47.2 9.6,47.3]]></coordinates>"
            "</LineString>",
            "Weg", 2, 9.6, 47.3 },
        { "a line's coordinates in several pieces",
            "<name>Weg</name><LineString><coordinates>9.5,47.2 <![CDATA[9.6,47.3]]>"
            "<!-- Mitte --> 9.7,47.4</coordinates></LineString>",
            "Weg", 3, 9.7, 47.4 },
        { "a number split by a comment", "<name>P</name><Point><coordinates>9.<!---->5,47.2</coordinates></Point>", "P",
            0, 9.5, 47.2 },
        { "a visible flag on its own line",
            "<name>P</name><visible>\n  0\n</visible><Point><coordinates>1,2</coordinates></Point>", "P", 0, 1, 2 },
    };
    for (const auto& c : cases) {
        manager->clear();
        put("pieces.kml", "<kml><Placemark>" + c.placemark + "</Placemark></kml>");
        ASSERT_TRUE(importer->importFile(2, file("pieces.kml"))) << c.what;
        // Stops the test here if nothing was made, because the next line takes the first object.
        ASSERT_EQ(manager->objectCount(), 1) << c.what;
        KtGeoObject* object = manager->allObjects().at(0);
        EXPECT_EQ(object->name(), c.name) << c.what;
        // The dynamic_cast also checks the kind of object, so a line read as a point fails here
        // and not on a wrong member.
        if (c.points == 0) {
            const auto* poi = dynamic_cast<POI*>(object);
            ASSERT_NE(poi, nullptr) << c.what;
            EXPECT_NEAR(poi->geoPosition().x, c.lastX, 1e-9) << c.what;
            EXPECT_NEAR(poi->geoPosition().y, c.lastY, 1e-9) << c.what;
        } else {
            const auto* path = dynamic_cast<Path*>(object);
            ASSERT_NE(path, nullptr) << c.what;
            ASSERT_EQ(path->pointCount(), c.points) << c.what;
            EXPECT_NEAR(path->pointAt(c.points - 1)->geoPosition().x, c.lastX, 1e-9) << c.what;
            EXPECT_NEAR(path->pointAt(c.points - 1)->geoPosition().y, c.lastY, 1e-9) << c.what;
        }
        // The expectation hangs on the description of the case: the one whose text contains
        // "visible" carries the flag 0 and must be hidden, the others must be shown. Rewording a
        // description can therefore change what is tested.
        EXPECT_EQ(object->isVisible(), !QByteArray(c.what).contains("visible")) << c.what;
    }
}

// gpsbabel's own KML (its descriptions in CDATA sections, the track's points over lines) and a file
// laid out by hand read as gpsbabel reads them: the same names and positions.
TEST_F(KMLFormatTest, FilesReadAsGpsbabelReadsThem)
{
    const QString gpsbabel = QStandardPaths::findExecutable("gpsbabel");
    if (gpsbabel.isEmpty())
        GTEST_SKIP() << "gpsbabel is not installed";
    put("in.gpx",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gpx version=\"1.1\" creator=\"t\" "
        "xmlns=\"http://www.topografix.com/GPX/1/1\">\n<wpt lat=\"47.2\" lon=\"9.5\"><name>Hütte &lt;Alm&gt; "
        "&amp; Co</name><desc>Rast</desc></wpt>\n<trk><name>Runde</name><trkseg><trkpt lat=\"47.2\" lon=\"9.5\"/>"
        "<trkpt lat=\"47.3\" lon=\"9.6\"/><trkpt lat=\"47.25\" lon=\"9.75\"/></trkseg></trk>\n</gpx>\n");
    put("pieces.kml",
        "<?xml version=\"1.0\"?>\n<kml xmlns=\"http://www.opengis.net/kml/2.2\"><Document>\n<Placemark><name>\n"
        "<![CDATA[Alm & Hütte]]>\n</name><Point><coordinates>\n<![CDATA[9.5,47.2,100]]>\n</coordinates></Point>"
        "</Placemark>\n<Placemark><name>Weg</name><LineString><coordinates><![CDATA[9.5,47.2\n9.6,47.3]]>\n"
        "9.7,47.4</coordinates></LineString></Placemark>\n</Document></kml>\n");
    // A program that does not start, runs past 20 seconds or ends with another exit code than 0
    // gives false, which the callers turn into a failed test.
    const auto run = [&gpsbabel](const QStringList& arguments) {
        QProcess process;
        process.start(gpsbabel, arguments);
        return process.waitForFinished(20000) && process.exitCode() == 0;
    };
    ASSERT_TRUE(run({ "-w", "-t", "-i", "gpx", "-f", file("in.gpx"), "-o", "kml", "-F", file("theirs.kml") }));
    // A precondition of the comparison: if gpsbabel wrote no CDATA sections, its file would not
    // exercise the joining of pieces.
    ASSERT_TRUE(get("theirs.kml").contains("<![CDATA["));
    // Waypoints by name and position, track points by position.
    const auto entry = [](const char* kind, const QString& name, double lat, double lon) {
        // Both sides go through this one function, so a difference in blanks around a name or
        // beyond the sixth decimal does not count. The order is latitude first, while our
        // positions hold the longitude in x.
        return QString("%1 %2 %3 %4").arg(kind, name.trimmed()).arg(lat, 0, 'f', 6).arg(lon, 0, 'f', 6);
    };
    for (const char* kml : { "theirs.kml", "pieces.kml" }) {
        SCOPED_TRACE(kml);
        // gpsbabel reads the same KML that is imported below, and its GPX is the reference. The
        // file is overwritten for each of the two documents.
        ASSERT_TRUE(run({ "-w", "-t", "-i", "kml", "-f", file(kml), "-o", "gpx", "-F", file("theirs.gpx") }));
        QStringList theirs;
        QXmlStreamReader xml(get("theirs.gpx"));
        QString name;
        double lat = 0, lon = 0;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && (xml.name() == QLatin1String("wpt") || xml.name() == QLatin1String("trkpt"))) {
                lat = xml.attributes().value("lat").toDouble();
                lon = xml.attributes().value("lon").toDouble();
                // Without clearing, a waypoint without a name would get the last one read, perhaps
                // that of a track.
                name.clear();
                // A track point is complete with its attributes. A waypoint's name is a child
                // element, so its entry has to wait for the end tag, with the position kept in lat
                // and lon until then.
                if (xml.name() == QLatin1String("trkpt"))
                    theirs << entry("T", QString(), lat, lon);
            } else if (xml.isStartElement() && xml.name() == QLatin1String("name")) {
                name = xml.readElementText();
            } else if (xml.isEndElement() && xml.name() == QLatin1String("wpt")) {
                theirs << entry("W", name, lat, lon);
            }
        }
        QStringList ours;
        manager->clear();
        ASSERT_TRUE(importer->importFile(2, file(kml))) << importer->status();
        for (KtGeoObject* object : manager->allObjects()) {
            if (const auto* poi = dynamic_cast<POI*>(object))
                ours << entry("W", poi->name(), poi->geoPosition().y, poi->geoPosition().x);
            else if (const auto* path = dynamic_cast<Path*>(object))
                for (int i = 0; i < path->pointCount(); ++i)
                    ours << entry("T", QString(), path->pointAt(i)->geoPosition().y, path->pointAt(i)->geoPosition().x);
        }
        // GPX and the manager may list waypoints and tracks in different orders, so the entries
        // are compared as sorted lists.
        std::sort(theirs.begin(), theirs.end());
        std::sort(ours.begin(), ours.end());
        // Each document holds one waypoint and three track points. Without this check two empty
        // lists would count as equal.
        EXPECT_GE(theirs.size(), 4);
        EXPECT_EQ(ours.join('\n').toStdString(), theirs.join('\n').toStdString());
    }
}

// A point's coordinates as written: numbers out of range, words, a sign before them, a long run.
TEST_F(KMLFormatTest, APointTakesTheFirstTwoNumbersOfItsCoordinates)
{
    // Where no point is expected, x and y are not looked at. An exponent is part of the number, so
    // "-0.5E1" is -5 and valid, while "1e3" is 1000 and beyond any longitude. Seventy leading
    // zeros do not change a value, so a limit on the length of the digits would show here.
    const struct {
        QByteArray coordinates;
        bool made;
        double x, y;
    } cases[] = {
        { "8.5,47.3,500", true, 8.5, 47.3 },
        // Beyond a double, or left by a number that is none: no position (once 0, 2 and 47.3, 0).
        { "1E999,2", false, 0, 0 },
        { "nan,47.3,0", false, 0, 0 },
        { "NaN,INF", false, 0, 0 },
        { "8.5,47.3e0", true, 8.5, 47.3 },
        { "1e3,2", false, 0, 0 }, // longitude 1000
        { "9.5,,0", false, 0, 0 }, // no latitude (once the equator)
        { "-0.5E1,+4.25", true, -5, 4.25 },
        { " \n\t 7.25 , 46.5 ", true, 7.25, 46.5 },
        { QByteArray(70, '0') + "8.5," + QByteArray(70, '0') + "47.3", true, 8.5, 47.3 },
        { "", false, 0, 0 },
    };
    for (const auto& c : cases) {
        manager->clear();
        put("point.kml",
            "<kml><Placemark><name>P</name><Point><coordinates>" + c.coordinates
                + "</coordinates></Point></Placemark></kml>");
        // The import succeeds even where no point results: an unreadable position is left out, and
        // the document as a whole still counts as read.
        ASSERT_TRUE(importer->importFile(2, file("point.kml"))) << c.coordinates.constData();
        ASSERT_EQ(manager->objectCount(), c.made ? 1 : 0) << c.coordinates.constData();
        if (!c.made)
            continue;
        const P2D geo = static_cast<POI*>(manager->allObjects().at(0))->geoPosition();
        EXPECT_NEAR(geo.x, c.x, 1e-9) << c.coordinates.constData();
        EXPECT_NEAR(geo.y, c.y, 1e-9) << c.coordinates.constData();
    }
}

// Objects are made only from a whole document: every cut of one gives status 21 and adds nothing.
TEST_F(KMLFormatTest, ADocumentCutAnywhereAddsNothing)
{
    // The text ends with the last ">" and no line break after it. A break would make the longest
    // cut a complete document, which would import and fail the test.
    QByteArray whole = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kml><Document><Folder><name>Hütten</name>\n";
    for (int i = 0; i < 4; ++i)
        whole += "<Placemark><name>Hütte " + QByteArray::number(i) + "</name><Point><coordinates>9."
            + QByteArray::number(i) + ",48</coordinates></Point></Placemark>\n";
    whole += "</Folder></Document></kml>";
    put("whole.kml", whole);
    // Shows first that the uncut document gives its four objects; otherwise the cuts could fail
    // for some other reason.
    ASSERT_TRUE(importer->importFile(2, file("whole.kml")));
    ASSERT_EQ(manager->objectCount(), 4);
    manager->clear();
    // Starts at 0, an empty file, and stops one byte short of the whole. Cutting by bytes also
    // splits the two bytes of an "ü".
    for (int cut = 0; cut < whole.size(); ++cut) {
        put("cut.kml", whole.left(cut));
        EXPECT_FALSE(importer->importFile(2, file("cut.kml"))) << cut;
        EXPECT_EQ(importer->status(), 21) << cut;
        ASSERT_EQ(manager->objectCount(), 0) << "cut after " << cut << " bytes";
    }
}

// Tells a file that cannot be opened, status 20, from one that opens but does not parse, status
// 21. All of them go through the KMZ importer, so it has to cope with plain KML as well as with
// broken archives.
TEST_F(KMLFormatTest, BadFilesGiveAStatus)
{
    // A hundred thousand open elements, one inside the other: the reader has to give up with a
    // status and not run out of stack on the nesting.
    QByteArray deep;
    for (int i = 0; i < 100000; ++i)
        deep += "<a>";
    // A null byte array means that no file is written, while "" is empty but not null and gives a
    // file of zero bytes. That is the difference between missing.kml and empty.kml. The document
    // with the byte fc declares no encoding, so it counts as UTF-8, where that byte is invalid.
    const struct {
        const char* name;
        QByteArray bytes;
        int status;
    } cases[] = {
        { "missing.kml", QByteArray(), 20 },
        { "broken.kml", "<kml><Placemark></kml>", 21 },
        { "empty.kml", "", 21 },
        { "deep.kml", deep, 21 },
        { "deep-bad-byte.kml", deep + "\xff", 21 },
        { "zip.kmz", QByteArray("PK\x03\x04garbage", 11), 21 },
        { "no-utf8.kml",
            "<kml><Placemark><name>H\xfctte</name><Point><coordinates>1,2</coordinates></Point>"
            "</Placemark></kml>",
            21 },
        { "folder.kml", QByteArray(), 20 },
    };
    // A folder with the name of a file: the path exists, yet it cannot be read as a file.
    QDir(QString::fromStdString(folder.path())).mkdir("folder.kml");
    for (const auto& c : cases) {
        if (!c.bytes.isNull())
            put(c.name, c.bytes);
        EXPECT_FALSE(importer->importFile(10, file(c.name))) << c.name;
        EXPECT_EQ(importer->status(), c.status) << c.name;
        EXPECT_EQ(manager->objectCount(), 0) << c.name;
    }
}

// A KMZ of the documents given, each deflated (level 1: the tests' documents are long runs).
void writeKmz(const QString& path, const QList<QByteArray>& documents)
{
    // The function returns void because the ASSERT macros need that. A failed one leaves this
    // function, not the test that called it, though the test is still marked as failed.
    zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    ASSERT_NE(zip, nullptr);
    for (int i = 0; i < documents.size(); ++i) {
        zip_fileinfo info {};
        // Numbered names keep the entries apart, and all end in .kml.
        const QByteArray name = "doc" + QByteArray::number(i) + ".kml";
        ASSERT_EQ(
            zipOpenNewFileInZip64(zip, name.constData(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 1, 1),
            ZIP_OK);
        ASSERT_EQ(
            zipWriteInFileInZip(zip, documents[i].constData(), static_cast<unsigned>(documents[i].size())), ZIP_OK);
        zipCloseFileInZip(zip);
    }
    // Closing writes the archive's directory, without which it cannot be opened.
    ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
}

// A line of n points written as compactly as they can be ("9,9 ").
QByteArray compactLine(int n)
{
    return "<kml><Placemark><LineString><coordinates>" + QByteArray("9,9 ").repeated(n)
        + "</coordinates></LineString></Placemark></kml>";
}

// More points than one import holds, or documents larger than one archive holds, are refused before
// any object is made: a line's point takes about 300 bytes once built, 68 times what "9,9 " takes.
TEST_F(KMLFormatTest, AnImportPastItsPointsOrItsArchiveBoundMakesNothing)
{
    // The number is written out in the message, so it has to follow if the limit on the points is
    // changed.
    const QString points = QString::fromUtf8("mehr als 1.000.000 Punkte: so große Dateien kann das Programm nicht "
                                             "aufnehmen");
    // 33 MiB are 34,603,008 bytes. One such document stays below the bound of 67,108,864, two
    // together make more than 69 million and pass it, although packed they are small. The bound
    // therefore has to hold for what is unpacked, summed over the archive.
    const QByteArray name = "<kml><Placemark><name>" + QByteArray(33 << 20, 'n')
        + "</name><Point><coordinates>9,47</coordinates></Point></Placemark></kml>";
    put("one-more.kml", compactLine(KMLFormat::maxPoints + 1));
    // Half and half plus one make one point more than allowed, with neither document past the
    // limit alone: the count has to go on from one entry to the next.
    writeKmz(file("halves.kmz"), { compactLine(KMLFormat::maxPoints / 2), compactLine(KMLFormat::maxPoints / 2 + 1) });
    writeKmz(file("names.kmz"), { name, name });
    const struct {
        const char* name;
        int type;
        QString unread;
    } cases[] = {
        { "one-more.kml", 2, "Zeile 1: " + points },
        { "halves.kmz", 10, "Zeile 1: " + points },
        { "names.kmz", 10, "Zeile 1: Dokument größer als 67108864 Bytes" },
    };
    for (const auto& c : cases) {
        QElapsedTimer timer;
        timer.start();
        EXPECT_FALSE(importer->importFile(c.type, file(c.name))) << c.name;
        // The refusal has to come while reading. Building the objects first and dropping them
        // afterwards would cost far more time and memory.
        EXPECT_LT(timer.elapsed(), 3000) << c.name;
        EXPECT_EQ(importer->status(), 21) << c.name;
        EXPECT_EQ(manager->objectCount(), 0) << c.name;
        // The whole text is compared, so a message about any other problem would fail too. It also
        // says that nothing was read, in keeping with the empty manager.
        EXPECT_EQ(importer->unreadText().toStdString(),
            (QString::fromUtf8("Gelesen: nichts.\nNicht gelesen:\n") + c.unread).toStdString())
            << c.name;
    }
    // Either half alone is within the bound.
    writeKmz(file("half.kmz"), { compactLine(1000), name.left(100) + "</name></Placemark></kml>" });
    // The second document is cut to a name of 78 letters and closed without a geometry, so the
    // line of the first one is the one object expected.
    ASSERT_TRUE(importer->importFile(10, file("half.kmz"))) << importer->status();
    EXPECT_EQ(manager->objectCount(), 1);
}

// The coordinate tuples are counted as the text comes, in pieces or not.
TEST(KmlElementTreeTest, TheTupleLimitCountsTheTuplesOfEveryCoordinatesText)
{
    // The fourth case joins to "1,2 3,45,6", two tuples. Counted piece by piece it would be five
    // and wrongly refused. In the third, the numbers inside x do not count because it is no
    // coordinates element, and in the fifth the single tuple and the three others add up to four.
    const struct {
        QByteArray document;
        bool within;
    } cases[] = {
        { "<kml><coordinates>1,2 3,4\n5,6</coordinates></kml>", true },
        { "<kml><coordinates>1,2 3,4 5,6 7,8</coordinates></kml>", false },
        { "<kml><coordinates>1,2</coordinates><a><coordinates>3,4 5,6</coordinates></a><x>7,8 9,9</x></kml>", true },
        { "<kml><coordinates>1,<![CDATA[2 3]]>,4<!-- x -->5,6</coordinates></kml>", true },
        { "<kml><coordinates>1,2</coordinates><coordinates>3,4 5,6 7,8</coordinates></kml>", false },
    };
    for (const auto& c : cases) {
        // Tree and handler are made anew for each case, so no count is carried over.
        KmlElementTree tree;
        KmlFormatQtXmlHandler handler(tree);
        handler.tupleLimit = 3;
        EXPECT_EQ(handler.parse(c.document), c.within) << c.document.constData();
        // A failed parse alone could also mean broken markup; this tells that the limit was the
        // reason.
        EXPECT_EQ(handler.passedTupleLimit(), !c.within) << c.document.constData();
    }
}

// A document whose texts pass what the tree can hold is refused as unread, whether the excess is in
// an element's text or an attribute's value, instead of aborting on the allocation.
TEST(KmlElementTreeTest, TextsBeyondTheLimitRefuseTheDocument)
{
    // Two of these fill the limit of 100 exactly, so each refused case adds a "y" and is just one
    // character past it, in one text, over two texts or in an attribute.
    const QByteArray fifty(50, 'x');
    const struct {
        const char* what;
        QByteArray document;
        bool read;
    } cases[] = {
        { "text within", "<kml><name>" + fifty + "</name></kml>", true },
        { "texts within, a shorter piece reusing the place", "<kml><name>" + fifty + "<!--c-->ab</name></kml>", true },
        { "text past", "<kml><name>" + fifty + fifty + "y</name></kml>", false },
        { "texts past together", "<kml><name>" + fifty + "</name><name>" + fifty + "y</name></kml>", false },
        { "attribute past", "<kml><Style id=\"" + fifty + fifty + "y\"/></kml>", false },
    };
    for (const auto& c : cases) {
        KmlElementTree tree;
        // Lowered before the parse, so that a few bytes are enough to reach it.
        tree.textLimit = 100;
        KmlFormatQtXmlHandler handler(tree);
        EXPECT_EQ(handler.parse(c.document), c.read) << c.what;
    }
}

// Throws cut and altered files at the importer. The main point is that it comes back each time; a
// failed import must also give one of the two statuses for unreadable content.
TEST_F(KMLFormatTest, TruncatedAndRandomFilesGiveAStatus)
{
    POI* poi = point("P", 1, 2);
    ASSERT_TRUE(poi->setPicFileName(0, picture("p.bmp", qRgb(1, 2, 3))));
    track("T", { P2D(1, 2), P2D(3, 4) });
    manager->setAllSelected(true);
    ASSERT_TRUE(exporter->exportObjects(9, file("whole.kmz")));
    ASSERT_TRUE(exporter->exportObjects(2, file("whole.kml")));
    // Both files are read into memory once and the damage is done to copies, so the rounds do not
    // build on each other.
    const QByteArray wholes[] = { get("whole.kmz"), get("whole.kml") };
    manager->clear();
    // The fixed seed makes every run use the same sequence, so a failing round can be repeated.
    std::mt19937 random(107);
    for (int round = 0; round < 300; ++round) {
        const QByteArray& whole = wholes[round % 2];
        // The plus one lets the length reach the full size, so some files may have altered bytes
        // alone. It also keeps the divisor above zero.
        QByteArray bytes = whole.left(static_cast<int>(random() % (whole.size() + 1)));
        // An empty array has no byte to alter, and the remainder by its size would divide by zero.
        for (int k = 0; k < 3 && !bytes.isEmpty(); ++k)
            bytes[static_cast<int>(random() % bytes.size())] = static_cast<char>(random() % 256);
        // KML and KMZ bytes are put under the same .kmz name in turn, so the importer has to go by
        // the content.
        put("f.kmz", bytes);
        // Damage may hit a harmless place, such as a letter of a name, so a successful import is
        // accepted here. What it adds stays in the manager for the following rounds.
        if (!importer->importFile(10, file("f.kmz"))) {
            EXPECT_TRUE(importer->status() == 11 || importer->status() == 21) << importer->status();
        }
    }
}

// A round trip through another program: our KML is turned into GPX and checked as text, then that
// GPX is turned back into KML and imported.
TEST_F(KMLFormatTest, GpsbabelReadsAndWritesTheFiles)
{
    const QString gpsbabel = QStandardPaths::findExecutable("gpsbabel");
    if (gpsbabel.isEmpty())
        GTEST_SKIP() << "gpsbabel is not installed";
    // Longitude comes first here. Southern and western positions show a lost sign or swapped axes.
    POI* poi = point(QString::fromUtf8("Kap Süd"), -18.42, -33.868);
    poi->setElevation(12);
    track("Runde", { P2D(9.5, 49.25), P2D(-70.5, -12.25) });
    manager->setAllSelected(true);
    ASSERT_TRUE(exporter->exportObjects(2, file("ours.kml")));
    QProcess run;
    run.start(gpsbabel,
        { "-w", "-t", "-i", "kml", "-f", file("ours.kml"), "-o", "gpx,gpxver=1.1", "-F", file("theirs.gpx") });
    ASSERT_TRUE(run.waitForFinished(20000));
    ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    const QString theirs = QString::fromUtf8(get("theirs.gpx"));
    // The pieces are looked for one by one, since the rest of the file belongs to gpsbabel. The
    // height of 100.25 on the track's points comes from the helper that builds them.
    for (const char* piece :
        { "<name>Kap Süd</name>", "lat=\"-33.868000000\" lon=\"-18.420000000\"", "<ele>12.000</ele>",
            "<name>Runde</name>", "lat=\"-12.250000000\" lon=\"-70.500000000\"", "<ele>100.250</ele>" })
        EXPECT_TRUE(theirs.contains(QString::fromUtf8(piece))) << piece << "\n" << theirs.toStdString();

    // The same process object can be started again because the first run has been waited for.
    run.start(gpsbabel, { "-w", "-t", "-i", "gpx", "-f", file("theirs.gpx"), "-o", "kml", "-F", file("back.kml") });
    ASSERT_TRUE(run.waitForFinished(20000));
    ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    manager->clear();
    ASSERT_TRUE(importer->importFile(2, file("back.kml"))) << importer->status();
    const QStringList read = names();
    // Asks for the name among others and not for an exact list, as the file's other placemarks are
    // gpsbabel's choice.
    EXPECT_TRUE(read.contains(QString::fromUtf8("Kap Süd"))) << read.join(",").toStdString();
    // gpsbabel puts the track's line into a folder named after it, as a placemark "Path".
    const Path* runde = nullptr;
    // The path is found by its kind and not by its name, which does not survive the trip.
    for (KtGeoObject* object : manager->allObjects())
        if (object->type() == 1)
            runde = static_cast<Path*>(object);
    ASSERT_NE(runde, nullptr) << read.join(",").toStdString();
    // Both points have to be there before the second one is read.
    ASSERT_EQ(runde->pointCount(), 2);
    EXPECT_NEAR(runde->pointAt(1)->geoPosition().x, -70.5, 1e-9);
    EXPECT_NEAR(runde->pointAt(1)->geoPosition().y, -12.25, 1e-9);
}
