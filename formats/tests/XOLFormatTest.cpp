/*
 * Checks how XML overlay files with Swiss grid coordinates become points and tracks, and that bad
 * files add nothing. The helpers build a file from the inside out: points() wraps grid points,
 * overlays() puts shapes under a root element, and the importer then reads the result as format 6.
 * Objects are looked up by name afterwards, so the default names and the numbering of duplicates
 * matter to nearly the whole shape test. Writing is expected to be refused.
 */
#include "formats/xol/XOLFormat.h"

#include "formats/tests/FormatTestSupport.h"

#include <QDomDocument>
#include <QProcess>
#include <QStandardPaths>

#include <cmath>

namespace {

// (8.5, 47.25) in the Swiss grid, as gpsbabel converts it.
const char* const kPoint = "<point x=\"680346\" y=\"233775\"/>";
// Lies 7487 m east and 5665 m north of kPoint, so the two can serve as opposite corners of a
// rectangle.
const char* const kPoint2 = "<point x=\"687833\" y=\"239440\"/>";

class XOLFormatTest : public FormatFixture {
protected:
    // The root name goes into both the opening and the closing tag, so a test can try another
    // spelling or a wrong root and still have well-formed XML.
    static QByteArray overlays(const QByteArray& shapes, const char* root = "overlays")
    {
        return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<") + root + "><overlay version=\"1.0\"><shapes>"
            + shapes + "</shapes></overlay></" + root + ">\n";
    }
    static QByteArray points(std::initializer_list<const char*> list)
    {
        QByteArray out = "<points>";
        for (const char* p : list)
            out += p;
        return out + "</points>";
    }
    // Returns the first object of that name, or nullptr. Objects of all types are searched, so a
    // caller that casts the result must know what kind of object the name belongs to.
    KtGeoObject* named(const QString& name) const
    {
        for (KtGeoObject* object : manager->allObjects())
            if (object->name() == name)
                return object;
        return nullptr;
    }
};

TEST_F(XOLFormatTest, ParsesColours)
{
    // Text that is too short gives black, so "#FFF" is not white. A pair that is not hexadecimal
    // counts as 0 while the others are kept, digits after the sixth are ignored, and 80 is 128 of
    // 255.
    const struct {
        const char* text;
        RGBAColor colour;
    } cases[] = {
        { "#FF8000", { 1, 128 / 255.0f, 0, 1 } },
        { "FF8000", { 1, 128 / 255.0f, 0, 1 } },
        { "#FFF", { 0, 0, 0, 1 } },
        { "", { 0, 0, 0, 1 } },
        { "#zz00ff", { 0, 0, 1, 1 } },
        { "#00ff00ee", { 0, 1, 0, 1 } },
    };
    for (const auto& c : cases)
        expectColor(XOLFormat::parseColor(c.text), c.colour, c.text);
}

TEST_F(XOLFormatTest, ReadsEveryShape)
{
    // Besides one usable shape of each type, this holds variants that test the limits: upper case
    // in element and type names, a capital in the attribute Name, points placed directly in a
    // polyline, a polygon with two point lists, a rectangle with three points, a text without a
    // point and the unknown type circle.
    const QByteArray shapes = "<shape type=\"waypoint\" name=\"Gipfel\" comment=\"Aussicht\">"
        + points({ kPoint, kPoint2 })
        + "</shape>"
          "<SHAPE type=\"waypoint\" icon=\"Hütte\">"
        + points({ kPoint })
        + "</SHAPE>"
          "<shape type=\"waypoint\">"
        + points({ kPoint })
        + "</shape>"
          "<shape type=\"Polyline\" Name=\"nicht\" lineColor=\"#0000ff\"><waypoints>"
          "<shape type=\"waypoint\">"
        + points({ kPoint }) + "</shape><!-- x --><shape type=\"waypoint\">" + points({ kPoint2 })
        + "</shape></waypoints></shape>"
          "<shape type=\"polyline\" name=\"Leer\">"
        + points({ kPoint })
        + "</shape>"
          "<shape type=\"polygon\">"
        + points({ kPoint, kPoint2 }) + points({ kPoint })
        + "</shape>"
          "<shape type=\"rect\" name=\"Drei\">"
        + points({ kPoint, kPoint2, kPoint })
        + "</shape>"
          "<shape type=\"rect\">"
        + points({ kPoint, kPoint2 })
        + "</shape>"
          "<shape type=\"ellipse\">"
        + points({ kPoint, kPoint2 })
        + "</shape>"
          "<shape type=\"triangle\" name=\"Dreieck A\">"
        + points({ kPoint, kPoint2, kPoint })
        + "</shape>"
          "<shape type=\"text\" name=\"Hinweis\" lineColor=\"#ff0000\" fillColor=\"00ff00\" transparentBG=\"1\">"
        + points({ kPoint2, kPoint })
        + "<text>Rast</text></shape>"
          "<shape type=\"text\"><text>ohne Punkt</text></shape>"
          "<shape type=\"text\">"
        + points({ kPoint })
        + "<text>Zwei</text></shape>"
          "<shape type=\"circle\">"
        + points({ kPoint }) + "</shape><other/>";
    put("a.xol", overlays(shapes, "OVERLAYS"));
    ASSERT_TRUE(importer->importFile(6, file("a.xol")));
    EXPECT_EQ(importer->status(), 0);
    // A waypoint with two points gives two objects, the second numbered. Element and type names
    // are matched in any case tried here, but the attribute Name is not, so that line is called
    // "Linie". The three-point rectangle, the text without a point and the circle are dropped.
    EXPECT_EQ(names(),
        QStringList({ "Gipfel", "Gipfel (1)", QString::fromUtf8("Hütte"), POI::defaultName(2, 2), "Linie", "Leer",
            "Flaeche", "Rechteck", "Ellipse", "Dreieck A", "Hinweis", "Annotation" }));
    bool ok = false;
    auto* gipfel = static_cast<POI*>(named("Gipfel (1)"));
    EXPECT_EQ(gipfel->drawType2D(), 1);
    EXPECT_EQ(gipfel->drawType3D(), 1);
    EXPECT_EQ(gipfel->text(1, ok), QString("Gipfel"));
    EXPECT_EQ(gipfel->remark(), QString("Aussicht"));
    EXPECT_NEAR(static_cast<POI*>(named("Gipfel"))->geoPosition().x, 8.5, 5e-5);
    EXPECT_NEAR(static_cast<POI*>(named("Gipfel"))->geoPosition().y, 47.25, 5e-5);
    EXPECT_EQ(static_cast<POI*>(named(QString::fromUtf8("Hütte")))->text(0, ok), QString::fromUtf8("Hütte"));
    // A waypoint with neither name nor icon becomes a plain marker with a default name and no 3D
    // form, while the named ones above are drawn as text.
    auto* marker = static_cast<POI*>(named(POI::defaultName(2, 2)));
    EXPECT_EQ(marker->drawType2D(), 2);
    EXPECT_EQ(marker->drawType3D(), POI::noDrawType3D);

    auto* line = static_cast<Path*>(named("Linie"));
    EXPECT_EQ(line->drawType(), Path::lineType);
    ASSERT_EQ(line->pointCount(), 2);
    expectColor(line->pathColor(0, ok), RGBAColor(0, 0, 1, 1), "line 2D");
    expectColor(line->pathColor(1, ok), RGBAColor(0, 0, 1, 1), "line 3D");
    // A polyline takes its points from nested waypoint shapes. This one has a direct point list,
    // so it is kept but stays empty.
    EXPECT_EQ(static_cast<Path*>(named("Leer"))->pointCount(), 0);
    // The two point lists of the polygon are joined: 2 + 1 points.
    EXPECT_EQ(static_cast<Path*>(named("Flaeche"))->pointCount(), 3);
    EXPECT_EQ(static_cast<Path*>(named("Flaeche"))->drawType(), Path::areaType);

    auto* rect = static_cast<Path*>(named("Rechteck"));
    ASSERT_EQ(rect->pointCount(), 4);
    // The file gives two opposite corners, a and c. The reader adds the other two so that the
    // outline runs a, (c.x, a.y), c, (a.x, c.y).
    const P2D a = rect->pointAt(0)->geoPosition(), c = rect->pointAt(2)->geoPosition();
    EXPECT_DOUBLE_EQ(rect->pointAt(1)->geoPosition().x, c.x);
    EXPECT_DOUBLE_EQ(rect->pointAt(1)->geoPosition().y, a.y);
    EXPECT_DOUBLE_EQ(rect->pointAt(3)->geoPosition().x, a.x);
    EXPECT_DOUBLE_EQ(rect->pointAt(3)->geoPosition().y, c.y);
    auto* ellipse = static_cast<Path*>(named("Ellipse"));
    // 20 points are 18 degrees apart, so point 5 is at 90 degrees, where the ellipse touches the
    // second corner's y.
    ASSERT_EQ(ellipse->pointCount(), 20);
    EXPECT_NEAR(ellipse->pointAt(0)->geoPosition().x, c.x, 1e-9); // centre + a is the second corner's x
    EXPECT_NEAR(ellipse->pointAt(0)->geoPosition().y, (a.y + c.y) / 2, 1e-9);
    EXPECT_NEAR(ellipse->pointAt(5)->geoPosition().y, c.y, 1e-6);
    EXPECT_EQ(static_cast<Path*>(named("Dreieck A"))->pointCount(), 3);

    auto* label = static_cast<POI*>(named("Hinweis"));
    EXPECT_EQ(label->drawType2D(), 3);
    EXPECT_EQ(label->drawType3D(), POI::noDrawType3D);
    EXPECT_EQ(label->text(0, ok), QString("Rast"));
    EXPECT_NEAR(label->geoPosition().x, 8.5, 5e-5); // the last point
    expectColor(label->textColor(0, ok), RGBAColor(1, 0, 0, 1), "text");
    expectColor(label->frameColor(0, ok), RGBAColor(0, 1, 0, 1), "background");
    // transparentBG="1" gives a nearly clear background of 0.1, and a text without the attribute
    // gets 0.9.
    EXPECT_FLOAT_EQ(label->backAlpha(0, ok), 0.1f);
    EXPECT_FLOAT_EQ(static_cast<POI*>(named("Annotation"))->backAlpha(0, ok), 0.9f);
}

TEST_F(XOLFormatTest, FailuresAddNothing)
{
    // The first case is cut at 120 bytes, in the middle of its first point. The second is
    // well-formed and has a valid shape, so its root name alone causes the refusal. The two deep
    // cases hold 100000 and 200000 open tags.
    const struct {
        const char* what;
        QByteArray bytes;
        int status;
    } cases[] = {
        { "not well-formed", overlays("<shape type=\"waypoint\">" + points({ kPoint })).left(120), 21 },
        { "root overlay", overlays("<shape type=\"waypoint\" name=\"a\">" + points({ kPoint }) + "</shape>", "overlay"),
            21 },
        { "empty file", "", 21 },
        { "nested too deep", "<overlays><overlay><shapes>" + QByteArray(3 * 100000, 'x').replace("xxx", "<a>"), 21 },
        { "nested too deep before a bad byte", "<overlays>" + QByteArray("<a>").repeated(200000) + "\xff", 21 },
    };
    for (const auto& c : cases) {
        put("f.xol", c.bytes);
        EXPECT_FALSE(importer->importFile(6, file("f.xol"))) << c.what;
        EXPECT_EQ(importer->status(), c.status) << c.what;
        EXPECT_TRUE(manager->allObjects().isEmpty()) << c.what;
    }
    // A missing file has a status of its own, 20, apart from the 21 for unusable content.
    EXPECT_FALSE(importer->importFile(6, file("missing.xol")));
    EXPECT_EQ(importer->status(), 20);
    // A selected point rules out an empty selection as the reason, so the refusal comes from the
    // format itself. No file may be left behind.
    point("Gipfel", 8.5, 47.25)->setSelected(true);
    EXPECT_FALSE(exporter->exportObjects(6, file("out.xol")));
    EXPECT_EQ(exporter->status(), 11);
    EXPECT_FALSE(QFile::exists(file("out.xol")));
}

TEST_F(XOLFormatTest, ReadsWhatGpsbabelWrites)
{
    const QString gpsbabel = QStandardPaths::findExecutable("gpsbabel");
    if (gpsbabel.isEmpty())
        GTEST_SKIP() << "gpsbabel is not installed";
    // One waypoint and one two-point track, so that both kinds of shape gpsbabel writes are read.
    put("in.gpx",
        "<?xml version=\"1.0\"?><gpx version=\"1.1\" creator=\"t\"><wpt lat=\"46.95\" lon=\"7.44\">"
        "<name>Bern</name></wpt><trk><name>Aare</name><trkseg><trkpt lat=\"46.95\" lon=\"7.44\"/>"
        "<trkpt lat=\"47.05\" lon=\"8.3\"/></trkseg></trk></gpx>");
    QProcess run;
    run.start(gpsbabel, { "-w", "-t", "-i", "gpx", "-f", file("in.gpx"), "-o", "xol", "-F", file("theirs.xol") });
    ASSERT_TRUE(run.waitForFinished(20000));
    ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    ASSERT_TRUE(importer->importFile(6, file("theirs.xol"))) << importer->status();
    auto* bern = static_cast<POI*>(named("Bern"));
    ASSERT_NE(bern, nullptr) << names().join(",").toStdString();
    // Metres: the grid values are whole metres, and the two programs' datum shifts differ a little.
    const double metresPerDegree = 111320;
    EXPECT_NEAR(bern->geoPosition().y, 46.95, 5 / metresPerDegree);
    // A degree of longitude shrinks with the cosine of the latitude. At 46.95 it is about 76 km,
    // so 5 m are about 6.6e-5 degrees here against 4.5e-5 for latitude.
    EXPECT_NEAR(bern->geoPosition().x, 7.44, 5 / (metresPerDegree * std::cos(46.95 * M_PI / 180)));
    // The track comes back under the default name "Linie", not as "Aare".
    auto* aare = static_cast<Path*>(named("Linie"));
    ASSERT_NE(aare, nullptr) << names().join(",").toStdString();
    ASSERT_EQ(aare->pointCount(), 2);
    EXPECT_NEAR(aare->pointAt(1)->geoPosition().y, 47.05, 5 / metresPerDegree);
    EXPECT_NEAR(aare->pointAt(1)->geoPosition().x, 8.3, 5 / (metresPerDegree * std::cos(47.05 * M_PI / 180)));
}

} // namespace
