/*
 * Writes paths as text files in Gauss-Krüger coordinates and reads them back, checking lines,
 * positions and linked texts. A file has three head lines followed by one line per point: easting,
 * northing and, where a point is linked to a text point, its text. On import those texts become
 * text points of their own, which the path's points link to. The tests empty the manager before
 * reading where they count or look up objects, as the importer adds to what is there. Broken head
 * data rejects the whole file, while a position outside the grid costs only its own point.
 */
#include "formats/pth/PTHFormat.h"

#include "formats/tests/FormatTestSupport.h"

namespace {

class PTHFormatTest : public FormatFixture {
protected:
    // Index 0 is the first line, so point i of a path stands at index 3 + i. A line break at the
    // end of the file would add an empty entry.
    QList<QByteArray> lines(const QString& name) const { return get(name).split('\n'); }
    // Counts by the name the importer gives, "Pfadpunkt" with or without a number behind it.
    // Labels the tests create themselves have other names and are not counted.
    int textPoints() const
    {
        int n = 0;
        for (KtGeoObject* object : manager->allObjects())
            n += object->name().startsWith("Pfadpunkt");
        return n;
    }
};

TEST_F(PTHFormatTest, PathsAreWrittenInTheGaussKruegerZoneOfEachPoint)
{
    // Eastings carry the zone: 10.49 degrees lies in the 9 degree zone (3), 10.5 in the 12 degree one.
    Path* path = track("Tour", { P2D(9.2, 49.5), P2D(10.49, 49.5), P2D(10.5, 49.5), P2D(-1.6, 51.0) });
    ASSERT_TRUE(exporter->exportObject(3, file("tour.pth"), path)) << exporter->status();
    const QList<QByteArray> l = lines("tour.pth");
    // Three head lines and four points; an eighth entry would mean a line break at the end.
    ASSERT_EQ(l.size(), 7);
    EXPECT_EQ(l[0], "# Path2D file format V1.0 - Kartello");
    EXPECT_EQ(l[1], "Pathsize: 4");
    EXPECT_EQ(l[2], "selectedPoint: -1"); // no current point
    EXPECT_FALSE(get("tour.pth").endsWith('\n'));
    // The millions of an easting are the zone, a third of its central meridian. For -1.6 degrees
    // the nearest meridian is -3, that is 357, and 357 / 3 = 119 gives eastings from 119 to 120
    // million.
    const struct {
        int line;
        double minEasting;
        double maxEasting;
    } zones[] = { { 3, 3e6, 4e6 }, { 4, 3e6, 4e6 }, { 5, 4e6, 5e6 }, { 6, 119e6, 120e6 } }; // -3 + 360 = 357
    for (const auto& z : zones) {
        const QList<QByteArray> fields = l[z.line].split('\t');
        // Two fields only, because none of these points is linked to a text.
        ASSERT_EQ(fields.size(), 2) << l[z.line].constData();
        EXPECT_TRUE(fields[0].endsWith(' ') && fields[1].startsWith(' ')) << l[z.line].constData();
        const double easting = fields[0].trimmed().toDouble();
        EXPECT_GT(easting, z.minEasting) << l[z.line].constData();
        EXPECT_LT(easting, z.maxEasting) << l[z.line].constData();
        // Two decimals, so positions are stored to the centimetre.
        EXPECT_EQ(fields[1].trimmed().split('.').value(1).size(), 2);
    }

    // Read back: the same positions to a few centimetres, named after the file, current point kept.
    path->selectPoint(2, true);
    ASSERT_TRUE(exporter->exportObject(3, file("tour.pth"), path));
    manager->deleteAll();
    ASSERT_TRUE(importer->importFile(3, file("tour.pth"))) << importer->status();
    ASSERT_EQ(manager->topLevelCount(), 1);
    auto* read = dynamic_cast<Path*>(manager->topLevelAt(0));
    ASSERT_NE(read, nullptr);
    // The name comes from the file and not from the path written, which was "Tour" with a capital
    // letter.
    EXPECT_EQ(read->name(), "tour");
    ASSERT_EQ(read->pointCount(), 4);
    EXPECT_EQ(read->currentPointIndex(), 2);
    const P2D expected[] = { P2D(9.2, 49.5), P2D(10.49, 49.5), P2D(10.5, 49.5), P2D(-1.6, 51.0) };
    for (int i = 0; i < 4; ++i) {
        // 1e-6 degrees is about 11 centimetres of latitude, room enough for the rounding to
        // centimetres.
        EXPECT_NEAR(read->pointAt(i)->geoPosition().x, expected[i].x, 1e-6) << i;
        EXPECT_NEAR(read->pointAt(i)->geoPosition().y, expected[i].y, 1e-6) << i;
    }
}

TEST_F(PTHFormatTest, PointTextsBecomeLinkedTextPoints)
{
    Path* path = track("Tour", { P2D(9.2, 49.5), P2D(9.3, 49.6), P2D(9.4, 49.7) });
    const char* texts[] = { "  Gipfelkreuz ", "X", nullptr }; // one character: no text
    for (int i = 0; i < 3; ++i) {
        if (!texts[i])
            continue;
        POI* label = point(QString("t%1").arg(i), 9.2, 49.5);
        label->setText(2, QString::fromUtf8(texts[i]));
        // A path point knows its text point by the numeric form of its id, so the label has to
        // exist before the link can be set.
        path->pointAt(i)->setLinkID(label->id.toUInt64());
    }
    path->pointAt(2)->setLinkID(path->id.toUInt64()); // linked, but not to a text point
    POI* umlaut = point("u", 9.2, 49.5);
    umlaut->setText(2, QString::fromUtf8("Straße"));
    path->pointAt(2)->setLinkID(umlaut->id.toUInt64());
    ASSERT_TRUE(exporter->exportObject(3, file("t.pth"), path));
    const QList<QByteArray> l = lines("t.pth");
    // Blanks around the text are removed on writing.
    EXPECT_TRUE(l[3].endsWith("\tGipfelkreuz")) << l[3].constData();
    // A single tab separates the two coordinates; a second one would announce a text.
    EXPECT_EQ(l[4].count('\t'), 1) << l[4].constData();
    // The literal is split because the e is a hexadecimal digit and would otherwise be taken into
    // the escape.
    EXPECT_TRUE(l[5].endsWith("\tStra\xdf"
                              "e"))
        << l[5].constData(); // Windows-1252

    manager->deleteAll();
    ASSERT_TRUE(importer->importFile(3, file("t.pth")));
    EXPECT_EQ(textPoints(), 2);
    const QStringList all = names();
    // Both text points get the same base name, and the second is told apart by a number.
    EXPECT_TRUE(all.contains("Pfadpunkt") && all.contains("Pfadpunkt (1)")) << all.join(",").toStdString();
    Path* read = nullptr;
    for (KtGeoObject* object : manager->allObjects())
        if (auto* p = dynamic_cast<Path*>(object))
            read = p;
    ASSERT_NE(read, nullptr);
    // The link has to lead to an object in the manager, which shows that the importer entered the
    // new text point's id in the path.
    auto* linked = dynamic_cast<POI*>(manager->findObject(KtGUID::fromUInt64(read->pointAt(2)->linkID())));
    ASSERT_NE(linked, nullptr);
    bool ok = false;
    EXPECT_EQ(linked->text(1, ok), QString::fromUtf8("Straße"));
    EXPECT_EQ(linked->drawType2D(), 1);
    EXPECT_FALSE(read->pointAt(1)->isLinked());
}

TEST_F(PTHFormatTest, FilesThatAreNoPathFilesLeaveNothingBehind)
{
    const QByteArray head = "# Path2D file format V1.0 - Kartello\n";
    // Ends without a line break, so cases that add a point line put one in front of it. Both lines
    // carry texts, which lets the checks below notice text points left by a rejected file.
    const QByteArray good = "3500000.00 \t 5400000.00\tEins\n3500100.00 \t 5400100.00\tZwei";
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        { "header", "# Path2D file format V1.1 - Kartello\nPathsize: 2\nselectedPoint: -1\n" + good },
        { "size line", head + "Pfadgroesse: 2\nselectedPoint: -1\n" + good },
        { "selection line", head + "Pathsize: 2\nselected: -1\n" + good },
        { "no separator", head + "Pathsize: 3\nselectedPoint: -1\n" + good + "\n3500000.00" },
        { "five announced, four there", head + "Pathsize: 5\nselectedPoint: 0\n" + good + "\n" + good },
        { "header only", head },
        // Numbers that no int holds.
        { "a count no int holds", head + "Pathsize: 3e+13\nselectedPoint: -1\n" + good },
        { "a count no int holds behind a wrong prefix", head + "PathSize: 3e+13\nselectedPoint: -1\n" + good },
        { "a current point no int holds", head + "Pathsize: 2\nselectedPoint: 3e+13\n" + good },
    };
    for (const auto& c : cases) {
        put("bad.pth", c.bytes);
        EXPECT_FALSE(importer->importFile(3, file("bad.pth"))) << c.what;
        EXPECT_EQ(importer->status(), 24) << c.what;
        // The texts are readable in most of these files, but they may not turn into objects before
        // the file as a whole is accepted.
        EXPECT_EQ(manager->topLevelCount(), 0) << c.what; // no path, no text points
    }
    // Eastings of no zone (3 x zone is the central meridian) and a northing beyond the grid: the
    // path file is one, its point lines count; their points are left out, with their texts, and told.
    const struct {
        const char* what;
        QByteArray line;
        // The coordinates as the message shows them: the characters of the file, with one blank in
        // place of the tab and its blanks.
        const char* told;
    } outside[] = {
        { "an easting of zone 3e7", "3e+13 \t 5400000.00\tDrei", "3e+13 5400000.00" },
        { "an easting of zone 120", "120000000.00 \t 5400000.00\tDrei", "120000000.00 5400000.00" },
        { "an easting of zone -2", "-2000000.00 \t 5400000.00\tDrei", "-2000000.00 5400000.00" },
        { "a northing beyond the grid", "3500000.00 \t 99999999.00\tDrei", "3500000.00 99999999.00" },
    };
    for (const auto& c : outside) {
        manager->deleteAll();
        put("outside.pth", head + "Pathsize: 3\nselectedPoint: -1\n" + good + "\n" + c.line);
        ASSERT_TRUE(importer->importFile(3, file("outside.pth"))) << c.what;
        EXPECT_EQ(manager->topLevelCount(), 3) << c.what; // the path and the texts of its two points
        EXPECT_EQ(textPoints(), 2) << c.what;
        const QString told = importer->unreadText();
        EXPECT_TRUE(told.contains(
            QStringLiteral("Punkt 3 ausgelassen, Position unlesbar: \"%1\" in Zeile 6").arg(QLatin1String(c.told))))
            << c.what << ": " << told.toStdString();
    }
    EXPECT_FALSE(importer->importFile(3, file("missing.pth")));
    // A file that cannot be opened gives 21, which keeps it apart from the 24 of a file with the
    // wrong content.
    EXPECT_EQ(importer->status(), 21);
    // Blank point lines are skipped, the separator may be a blank.
    put("ok.pth", head + "Pathsize: 2\nselectedPoint: 1\n\n3500000.00 5400000.00\n\n3500100.00\t5400100.00");
    ASSERT_TRUE(importer->importFile(3, file("ok.pth"))) << importer->status();
    // The first and the last zone (central meridians 0 and 357 degrees); a fractional count is cut.
    manager->deleteAll();
    // The count 2.7 becomes 2, matching the two lines. An easting of 500000 within a zone is its
    // central meridian: zone 0 gives 0 degrees, and zone 119 gives 357, read as -3.
    put("ends.pth", head + "Pathsize: 2.7\nselectedPoint: 1\n500000.00 \t 5400000.00\n119500000.00 \t 5400000.00");
    ASSERT_TRUE(importer->importFile(3, file("ends.pth"))) << importer->status();
    auto* ends = dynamic_cast<Path*>(manager->topLevelAt(0));
    ASSERT_NE(ends, nullptr);
    ASSERT_EQ(ends->pointCount(), 2);
    EXPECT_EQ(ends->currentPointIndex(), 1);
    // The tolerance is coarse but still tells zones apart, since their meridians lie 3 degrees
    // from each other.
    EXPECT_NEAR(ends->pointAt(0)->geoPosition().x, 0, 0.01);
    EXPECT_NEAR(ends->pointAt(1)->geoPosition().x, -3, 0.01);
}

TEST_F(PTHFormatTest, SelectionsGoToOneFileEachOrReportWhyNot)
{
    // Status 10 means nothing was selected; 11 below means that the selection holds no path.
    EXPECT_FALSE(exporter->exportObjects(3, file("base.pth")));
    EXPECT_EQ(exporter->status(), 10);

    POI* label = point("Text", 9, 49);
    label->setSelected(true);
    EXPECT_FALSE(exporter->exportObjects(3, file("base.pth"))); // a single text point: nothing to write
    EXPECT_EQ(exporter->status(), 11);
    EXPECT_FALSE(QFile::exists(file("base.pth")));
    EXPECT_FALSE(exporter->exportObject(3, file("base.pth"), label));
    EXPECT_EQ(exporter->status(), 11);

    // The label from above is still selected, so the export meets a text point along with the two
    // paths. It is passed over without making the export fail.
    track("A", { P2D(9, 49) })->setSelected(true);
    track("B", { P2D(9.1, 49) })->setSelected(true);
    ASSERT_TRUE(exporter->exportObjects(3, file("base.pth"))) << exporter->status();
    EXPECT_EQ(exporter->status(), 0);
    // With several paths the given name serves only as a base: the files are base_1.pth and
    // base_2.pth, and no file bears the plain name.
    EXPECT_FALSE(QFile::exists(file("base.pth")));
    EXPECT_FALSE(QFile::exists(file("base_0.pth")));
    EXPECT_TRUE(get("base_1.pth").contains("Pathsize: 1"));
    EXPECT_TRUE(QFile::exists(file("base_2.pth")));

    EXPECT_FALSE(exporter->exportObjects(3, file("no/such/folder/base.pth")));
    EXPECT_EQ(exporter->status(), 20);
}

} // namespace
