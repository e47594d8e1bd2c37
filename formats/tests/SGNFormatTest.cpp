/*
 * Exercises the sign format in both directions: selected points are written as [Sign0], [Sign1]
 * and so on, followed by a KACHELKOORD trailer with two tile numbers, and such files are read back
 * into points. Sign coordinates have a place on the map only together with a region and the tiles,
 * and the region is asked for in a dialog. The fixture therefore answers that dialog through the
 * prompter, and the answer stays in force until a test sets another. Expected positions come from
 * a WinBundesland set to the same entry. The first and last tests use the region dialog and the
 * ini reader directly.
 */
#include "formats/sgn/SGNFormat.h"
#include "formats/sgn/IniFile.h"
#include "formats/sgn/WinBundesland.h"

#include "formats/tests/FormatPrompter.h"
#include "formats/tests/FormatTestSupport.h"
#include "geoobjects/coords/CoordTransform.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {

// Holds the canned dialog answer and the helpers that turn a written file or the manager's content
// into values to compare.
class SGNFormatTest : public FormatFixture {
protected:
    // The region dialog is answered with the entry (or cancelled for -1).
    void answerRegion(int entry)
    {
        // The entry is captured by value because the handler runs later, when answerRegion has
        // already returned.
        prompter.onDialog = [entry](QDialog* dialog) {
            if (entry < 0)
                return int(QDialog::Rejected);
            // The combo box is found by its object name and used without a check, so the dialog
            // shown must contain a combo_Land.
            dialog->findChild<QComboBox*>("combo_Land")->setCurrentIndex(entry);
            return int(QDialog::Accepted);
        };
    }
    // Keeps the manager's order, which the tests that index into the result rely on. The type is
    // tested first because the static_cast itself checks nothing.
    QList<POI*> points() const
    {
        QList<POI*> result;
        for (KtGeoObject* object : manager->allObjects())
            if (object->type() == 0)
                result << static_cast<POI*>(object);
        return result;
    }
    // The geographic position of sign coordinates in a region with tiles (5, 5).
    static P2D signPosition(int entry, double x, double y)
    {
        WinBundesland region;
        region.combo_Land->setCurrentIndex(entry);
        region.setPart(5, 5);
        double lon = 0, lat = 0;
        // A function that returns a value cannot use ASSERT_TRUE. A failed conversion is recorded
        // here, and the function still returns whatever lon and lat hold.
        EXPECT_TRUE(region.Sign2Geo(x, y, lon, lat)) << entry;
        return P2D(lon, lat);
    }
    // The number of a key line of a written sign file.
    static double signValue(const QByteArray& text, const QByteArray& key)
    {
        // Keys are padded to 12 columns, so P.x is searched as "P.x", nine blanks and "= ", 14
        // characters in all. The leading line break keeps the key from matching inside another
        // line, which also means that the first line of a file is not found.
        const QByteArray head = key.leftJustified(12, ' ') + "= ";
        const int at = text.indexOf("\n" + head);
        // at is the line break before the key, so the value starts at at + 1 + 14. With at = 0 and
        // the value 100.000000 the next break is at 25, and 25 - 0 - 1 - 14 = 10 characters are
        // taken. A missing key gives -1e9, far from the values the tests expect.
        return at < 0 ? -1e9
                      : text.mid(at + 1 + head.size(), text.indexOf('\n', at + 1) - at - 1 - head.size()).toDouble();
    }
    FormatPrompter prompter;
};

TEST_F(SGNFormatTest, RegionDialogFormAndGrids)
{
    WinBundesland region;
    EXPECT_EQ(region.objectName(), QString("Gui_Bundesland"));
    EXPECT_EQ(region.windowTitle(), QString("Bundesland der Datei"));
    EXPECT_EQ(region.combo_Land->count(), 15);
    EXPECT_EQ(region.combo_Land->currentIndex(), 0);
    EXPECT_EQ(region.combo_Land->itemText(14), QString::fromUtf8("Thüringen"));
    EXPECT_TRUE(
        region.textLabel1->text().startsWith("Das Schild-Format (\".SGN\") ist leider nicht eindeutig.\nZu jeder"));
    EXPECT_EQ(region.button_OK->text(), QString("&OK"));
    EXPECT_EQ(region.button_Cancel->text(), QString("&Abbruch"));
    EXPECT_TRUE(region.button_OK->isDefault());
    EXPECT_EQ(region.tileXValue(), 0);

    // Entry 0, tiles (5, 5), sign (0, 0): Gauss-Krueger 3 400 000 / 5 489 999 on meridian 9.
    CoordTransform gk;
    gk.setupGkToWgs84();
    double lat = 0, lon = 0;
    // gkToGeo fills latitude before longitude, while Sign2Geo takes longitude first. Mixing up the
    // two orders would compare the wrong pairs.
    gk.gkToGeo(9, 3400000, 5489999, lat, lon);
    region.setPart(5, 5);
    double gotLon = 0, gotLat = 0;
    ASSERT_TRUE(region.Sign2Geo(0, 0, gotLon, gotLat));
    EXPECT_DOUBLE_EQ(gotLon, lon);
    EXPECT_DOUBLE_EQ(gotLat, lat);
    // Entry 1: 4 295 100 / 5 570 850 in zone 4 on meridian 12; a sign far west falls into zone 3.
    region.combo_Land->setCurrentIndex(1);
    gk.gkToGeo(12, 4295100, 5570850, lat, lon);
    ASSERT_TRUE(region.Sign2Geo(0, 0, gotLon, gotLat));
    EXPECT_DOUBLE_EQ(gotLon, lon);
    EXPECT_DOUBLE_EQ(gotLat, lat);
    // 77 is a marker value: a conversion that fails must leave the caller's variable as it was.
    gotLon = gotLat = 77;
    EXPECT_FALSE(region.Sign2Geo(-300000, 0, gotLon, gotLat));
    EXPECT_EQ(gotLon, 77);
    // A larger tileY moves signs south.
    region.setPart(5, 6);
    // Entry 1 is still selected and lat still holds its result for tiles (5, 5), so the two
    // latitudes differ by the tile alone.
    ASSERT_TRUE(region.Sign2Geo(0, 0, gotLon, gotLat));
    EXPECT_LT(gotLat, lat);

    answerRegion(-1);
    EXPECT_FALSE(region.slotGetBundesland());
    answerRegion(3);
    EXPECT_TRUE(region.slotGetBundesland());
    // The plain form returns false although the handler in place still accepts with entry 3.
    Gui_Bundesland form;
    EXPECT_FALSE(form.slotGetBundesland());
}

// A sign written in each of the 15 regions reads back at its place with the same region.
TEST_F(SGNFormatTest, RoundTripInEveryRegion)
{
    // Each round starts from an empty manager, and the entry is streamed into the messages to tell
    // which region failed.
    for (int entry = 0; entry < 15; ++entry) {
        manager->clear();
        const P2D geo = signPosition(entry, 1234.5, 2345.25);
        auto* poi = new POI(1, 1);
        poi->setGeoPosition(geo);
        manager->addObject(poi);
        poi->setText(2, QString::fromUtf8("Grüße"));
        poi->setTextColor(2, RGBAColor(0.25f, 0.5f, 0.75f, 1));
        poi->setSelected(true);
        // One answer serves both the export and the import below. The file does not have to name
        // the region: the same numbers read with another entry would land somewhere else.
        answerRegion(entry);
        ASSERT_TRUE(exporter->exportObjects(8, file("r.sgn"))) << entry;
        const QByteArray text = get("r.sgn");
        // The datum shift there and back keeps a position to about a centimetre.
        EXPECT_NEAR(signValue(text, "P.x"), 1234.5, 0.05) << entry;
        // These numbers come out only if the exporter picks the tiles signPosition used, (5, 5),
        // because P.x and P.y count from the tile. The trailer check below confirms the choice.
        EXPECT_NEAR(signValue(text, "P.y"), 2345.25, 0.05) << entry;
        EXPECT_TRUE(text.endsWith("\nKACHELKOORD\n5\n5\n"));
        manager->clear();
        ASSERT_TRUE(importer->importFile(4, file("r.sgn"))) << entry;
        const QList<POI*> read = points();
        ASSERT_EQ(read.size(), 1);
        // 1e-6 degrees of latitude is about 0.11 m, wide enough for the centimetre lost in the
        // datum shift.
        EXPECT_NEAR(read[0]->geoPosition().x, geo.x, 1e-6) << entry;
        EXPECT_NEAR(read[0]->geoPosition().y, geo.y, 1e-6) << entry;
        bool ok = false;
        EXPECT_EQ(read[0]->text(1, ok), QString::fromUtf8("Grüße"));
        expectColor(read[0]->textColor(1, ok), RGBAColor(0.25f, 0.5f, 0.75f, 1), "text 3D");
    }
}

TEST_F(SGNFormatTest, WritesMarkersWithTheDefaultsOfMissingSigns)
{
    // This point has no 3D form and no text is set on it. The sign then gets its Text from the
    // name and default values for the rest.
    auto* marker = new POI(2, POI::noDrawType3D);
    marker->setGeoPosition(signPosition(0, 100, 200));
    manager->addObject(marker);
    marker->setName("Treffpunkt");
    marker->setSelected(true);
    // The selected track must not disturb the export: the file still holds a single sign.
    track("Weg", { P2D(9, 49), P2D(9.1, 49.1) })->setSelected(true);
    answerRegion(0);
    ASSERT_TRUE(exporter->exportObjects(8, file("m.sgn")));
    const QByteArray text = get("m.sgn");
    EXPECT_EQ(text.count("[Sign"), 1);
    EXPECT_TRUE(text.startsWith("[Sign0]\nA.b         = 0.600000\nA.g         = 0.600000\nA.r         = 0.600000\n"
                                "Alpha       = "));
    // The pieces stop at P.x and start again after it because its last digits depend on the datum
    // shift. signValue checks the coordinates with a tolerance below.
    for (const char* piece : { "AntiA       = 0\nArrow       = 1Head\nArrowDir    = FromSign\n",
             "Border      = Single\nD.x         = 1.000000\nD.y         = 0.000000\n"
             "D.z         = 0.000000\nDistance    = 750.000000\n",
             "Face        = \nFrame       = Solid\nHeight      = 850.000000\nMarked      = 1\n"
             "Orientation = Screen\nP.x         = ",
             "Position    = BottomCenter\nPrecision   = 5.000000\nRounded     = 1\nSharedFont  = 1\n",
             "Text        = Treffpunkt\nTextMode    = Fill\nU.x         = 0.000000\n"
             "U.y         = 0.000000\nU.z         = 1.000000\n\nKACHELKOORD\n5\n5\n" })
        EXPECT_TRUE(text.contains(piece)) << piece << "\n" << text.toStdString();
    // One section line, 38 key lines, one blank line and the three trailer lines make 43 line
    // breaks.
    EXPECT_EQ(text.count('\n'), 1 + 38 + 1 + 3);
    EXPECT_NEAR(signValue(text, "P.x"), 100, 0.05);
    EXPECT_NEAR(signValue(text, "P.y"), 200, 0.05);

    manager->clear();
    // Status 11 is for a selection without a point in it, and 10 for an empty selection.
    track("A", { P2D(9, 49) })->setSelected(true);
    track("B", { P2D(9, 49) })->setSelected(true);
    EXPECT_FALSE(exporter->exportObjects(8, file("p.sgn")));
    EXPECT_EQ(exporter->status(), 11);
    manager->setAllSelected(false);
    EXPECT_FALSE(exporter->exportObjects(8, file("p.sgn")));
    EXPECT_EQ(exporter->status(), 10);
    point("Gipfel", 9, 49)->setSelected(true);
    answerRegion(-1);
    EXPECT_FALSE(exporter->exportObjects(8, file("p.sgn")));
    // Cancelling the dialog returns false but leaves the status at 0, so the status alone does not
    // tell whether a file was written.
    EXPECT_EQ(exporter->status(), 0);
    EXPECT_FALSE(QFile::exists(file("p.sgn")));
    answerRegion(0);
    // The folder does not exist, so the file cannot be opened for writing.
    EXPECT_FALSE(exporter->exportObjects(8, file("no/such/p.sgn")));
    EXPECT_EQ(exporter->status(), 22);
}

TEST_F(SGNFormatTest, TrailerDecidesBeforeTheDialog)
{
    // The trailer line must match exactly, in case and without a trailing blank, though CR LF line
    // ends are accepted. The two numbers may be split by any of the white space tried here, must
    // both be there and must not be negative.
    const struct {
        const char* what;
        QByteArray text;
        bool read;
    } cases[] = {
        { "no trailer", "[Sign0]\nText = a\n", false },
        { "trailer last line", "[Sign0]\nText = a\nKACHELKOORD", false },
        { "trailer then nothing", "[Sign0]\nText = a\nKACHELKOORD\n", false },
        { "trailer with a blank", "[Sign0]\nKACHELKOORD \n5\n5\n", false },
        { "lower case", "[Sign0]\nkachelkoord\n5\n5\n", false },
        { "negative tile", "[Sign0]\nKACHELKOORD\n-1\n5\n", false },
        { "CR LF", "[Sign0]\r\nText = a\r\nP.x = 0\r\nP.y = 0\r\nKACHELKOORD\r\n5\r\n5\r\n", true },
        { "numbers on one line", "[Sign0]\nP.x = 0\nP.y = 0\nKACHELKOORD\n  5 5\n", true },
    };
    // The handler would accept, so a dialog count of 0 shows that the file was refused before the
    // question was put.
    answerRegion(0);
    for (const auto& c : cases) {
        manager->clear();
        prompter.dialogs = 0;
        put("t.sgn", c.text);
        EXPECT_EQ(importer->importFile(4, file("t.sgn")), c.read) << c.what;
        EXPECT_EQ(importer->status(), c.read ? 0 : 21) << c.what;
        EXPECT_EQ(prompter.dialogs, c.read ? 1 : 0) << c.what;
        EXPECT_EQ(points().size(), c.read ? 1 : 0) << c.what;
    }
    // A file that cannot be opened gives the same status as one without a usable trailer.
    EXPECT_FALSE(importer->importFile(4, file("missing.sgn")));
    EXPECT_EQ(importer->status(), 21);
    manager->clear();
    // t.sgn still holds the last case, which is readable, so the cancelled dialog alone stops this
    // import. It is reported as 50, unlike the cancelled export with its 0.
    answerRegion(-1);
    EXPECT_FALSE(importer->importFile(4, file("t.sgn")));
    EXPECT_EQ(importer->status(), 50);
    EXPECT_TRUE(points().isEmpty());
}

TEST_F(SGNFormatTest, SectionsAndValues)
{
    const QByteArray at = "P.x = 0\nP.y = 0\n";
    // Five signs survive. [sign3] fails on its lower case, [Other] is no sign, the first [Sign1]
    // is replaced and [Sign5] lacks a position. The x after [Sign4] does no harm.
    put("s.sgn",
        "[Sign2]\nText = zwei\n" + at + "[Sign10]\nText = zehn\n" + at + "[sign3]\nText = klein\n[Sign1]\nText = eins\n"
            + "[Sign0]\n" + at + "\n[Sign4]x\nText = vier\n" + at
            + "Alpha = 0,5\nHeight =\nDistance = 12.5e1xyz\n; Kommentar\n[Sign1]\nT.r = 0\n" + at
            + "[Sign5]\nText = ohne\n[Other]\nText = nein\nKACHELKOORD\n5\n5\n");
    answerRegion(0);
    ASSERT_TRUE(importer->importFile(4, file("s.sgn")));
    const QList<POI*> read = points();
    QStringList texts;
    bool ok = false;
    for (POI* poi : read)
        texts << poi->text(0, ok);
    // Sections come in byte order, not by number: Sign0, Sign1, Sign10, Sign2, Sign4. The second
    // text is empty because the later [Sign1] has no Text, and "eins" is not kept from the earlier
    // one.
    EXPECT_EQ(texts, QStringList({ "", "", "zehn", "zwei", "vier" }));
    // [Sign5] has no coordinates: it is left out and told, not put at sign (0, 0).
    EXPECT_TRUE(importer->unreadText().contains(
        QString::fromUtf8("Punkt \u201eTextpunkt\u201c: ausgelassen, Position unlesbar: Sign5: P.x fehlt, P.y fehlt")))
        << importer->unreadText().toStdString();
    // [Sign0] has no keys but its coordinates: white colours, alpha, distance and height 0.
    const POI* empty = read[0];
    EXPECT_EQ(empty->drawType2D(), 1);
    EXPECT_EQ(empty->drawType3D(), 1);
    expectColor(empty->textColor(0, ok), RGBAColor(1, 1, 1, 1), "text");
    expectColor(empty->borderColor(0, ok), RGBAColor(1, 1, 1, 1), "border");
    expectColor(empty->frameColor(1, ok), RGBAColor(1, 1, 1, 1), "background 3D");
    expectColor(empty->arrowColor(ok), RGBAColor(1, 1, 1, 1), "arrow");
    EXPECT_FLOAT_EQ(empty->backAlpha(0, ok), 0);
    EXPECT_FLOAT_EQ(empty->height(1, ok), 0);
    const P2D origin = signPosition(0, 0, 0);
    EXPECT_NEAR(empty->geoPosition().x, origin.x, 1e-9);
    EXPECT_NEAR(empty->geoPosition().y, origin.y, 1e-9);
    // The later [Sign1] replaces the earlier one whole.
    expectColor(read[1]->textColor(0, ok), RGBAColor(0, 1, 1, 1), "Sign1 text");
    const POI* four = read[4];
    // A decimal comma is not understood, so "0,5" gives 0. An empty value gives 0 as well, while
    // "12.5e1xyz" is read up to the x and gives 125.
    EXPECT_FLOAT_EQ(four->backAlpha(0, ok), 0);
    EXPECT_FLOAT_EQ(four->height(0, ok), 0);
    EXPECT_DOUBLE_EQ(four->distance(1, ok), 125);
}

TEST_F(SGNFormatTest, IniFileReadsLikeTheSignFiles)
{
    // Covers a key before the first section, sections out of order, a line without an equals sign,
    // and blanks and tabs around a value.
    put("i.ini", "key = before\n[b]\n x = 1 \ny\n[a]\nz=\t2.5\t\n");
    IniFile ini(file("i.ini"));
    EXPECT_EQ(ini.sectionNames(), QList<QByteArray>({ "a", "b" }));
    EXPECT_DOUBLE_EQ(ini.readDouble("z", 7), 2.5); // the first section is current
    ini.selectSection("b");
    EXPECT_EQ(ini.readString("x", "d"), QByteArray("1"));
    // A line without an equals sign is no entry, and a key before the first section belongs to
    // neither a nor b. Both give the caller's default.
    EXPECT_EQ(ini.readString("y", "d"), QByteArray("d"));
    EXPECT_EQ(ini.readString("key", "d"), QByteArray("d"));
    // Selecting an unknown name adds it as a section, so the list grows from two to three.
    ini.selectSection("new");
    EXPECT_EQ(ini.sectionNames().size(), 3);
    IniFile missing(file("missing.ini"));
    // A missing file is no error here: it reads as one section with an empty name, and each lookup
    // falls back to its default.
    EXPECT_EQ(missing.sectionNames(), QList<QByteArray>({ QByteArray() }));
    EXPECT_DOUBLE_EQ(missing.readDouble("x", 3), 3);
}

} // namespace
