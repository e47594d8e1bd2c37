/*
 * Writes points to XML text, reads such text back and checks values, element order and the
 * treatment of missing or out-of-range input. In the round trip, written lets an object write
 * itself into a KtGeoObject element, and readInto finds that element again and passes it to
 * readXML of a point. Hand-made texts for a whole point come from pointElement, while the tests of
 * a single sign build a small document around an element S and call the sign's own readXML. The
 * points and signs are local variables and are not given to the manager.
 */
#include "GeoTestSupport.h"

#include "geoobjects/poi/POI.h"
#include "geoobjects/poi/POIDrawable2D.h"
#include "geoobjects/poi/POIDrawable3D.h"
#include "geoobjects/xml/XML_File.h"

#include <QDomDocument>

namespace {

class PoiXmlTest : public GeoFixture {
protected:
    // The document text of one object element "KtGeoObject" the object wrote itself into.
    static QString written(const KtGeoObject& object)
    {
        XML_File out;
        EXPECT_TRUE(out.openStringForSaving("Test"));
        // What the object writes through this element ends up in out, so the text may be taken
        // from out only after writeXML has returned.
        XML_File element = out.addElement("KtGeoObject");
        object.writeXML(element);
        // Turns each character of the returned string into one byte and decodes the bytes as
        // UTF-8. An arrow, three bytes long in UTF-8, thus becomes a single character again and
        // the text can be loaded or compared.
        return QString::fromUtf8(out.closeToString().toLatin1());
    }
    // Reads the element of such a text into the point.
    static bool readInto(POI& point, const QString& text)
    {
        XML_File in;
        EXPECT_TRUE(in.openStringForLoading(text, "doc"));
        XML_File element = in.element("KtGeoObject");
        // The check does not end the helper, so readXML is called even with an invalid element and
        // its result is still returned.
        EXPECT_TRUE(element.isValid());
        return point.readXML(element);
    }
    // A point element with the given children.
    static QString pointElement(const QString& children)
    {
        return "<Root><KtGeoObject><Name>P</Name>" + children + "</KtGeoObject></Root>";
    }
    static QStringList childNames(const QString& text, const QString& element)
    {
        QDomDocument doc;
        doc.setContent(text);
        QStringList names;
        // elementsByTagName searches at any depth and the first match is used. Without a match the
        // element is null, the loop does not run and the list stays empty.
        const QDomElement parent = doc.documentElement().elementsByTagName(element).at(0).toElement();
        for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            names << e.tagName();
        return names;
    }
};

// Sets values on the point and on both signs, writes, reads into a default point and compares. The
// two signs get different values where possible, such as heights 21 and 77, so that a mix-up
// between them would show.
TEST_F(PoiXmlTest, EveryStoredValueOfAPointComesBack)
{
    POI point(1, 1);
    point.setName(QString::fromUtf8("Aussichtspunkt „Hohe Wacht“"));
    point.setRemark("Bemerkung");
    point.setLink("http://example.org");
    point.setPriority(4);
    point.setLocked(true);
    // Nine decimals are set and compared within 1e-9 below, so the text has to carry the position
    // with at least that precision.
    point.setGeoPosition(P2D(9.123456789, 49.987654321));
    point.setDateTime(QDateTime(QDate(2010, 7, 4), QTime(17, 5, 9)));
    point.setElevation(1234.5678901);
    // The setters are called on the sign itself, through a reference into the point, so each value
    // reaches one sign only.
    POIDrawable2D& s2 = *point.poiDrawable2D();
    // The arrow and the tick lie outside Latin-1, so a text stored with one byte per character
    // would lose them.
    s2.setText(QString::fromUtf8("Ausblick → Ost ✓"));
    s2.setBorderColor(RGBAColor(0.1f, 0.2f, 0.3f));
    s2.setTextColor(RGBAColor(0.4f, 0.5f, 0.6f));
    s2.setBorderType(1);
    s2.setBackRounded(0);
    s2.setDistance(12.5f);
    s2.setBackAlpha(0.75);
    s2.setArrowColor(RGBAColor(0.7f, 0.8f, 0.9f));
    s2.setFrameColor(RGBAColor(0.9f, 0.8f, 0.7f));
    s2.setHeight(21);
    s2.setFrame(0);
    s2.setPicFileName("/nirgends/bild.png");
    s2.setMarkerType(3);
    s2.setAntiAliasing(true);
    s2.setOrientation(3);
    s2.setScaleFac(2.25);
    POIDrawable3D& s3 = *point.poiDrawable3D();
    s3.setText(QString::fromUtf8("Ω-Tafel"));
    s3.setBorderColor(RGBAColor(0.15f, 0.25f, 0.35f));
    s3.setTextColor(RGBAColor(0.45f, 0.55f, 0.65f));
    s3.setBorderType(0);
    s3.setDistance(88.5f);
    s3.setBackAlpha(0.125);
    s3.setArrowColor(RGBAColor(0.2f, 0.4f, 0.6f));
    s3.setArrowType(3);
    s3.setFrameColor(RGBAColor(0.6f, 0.4f, 0.2f));
    s3.setHeight(77);
    s3.setPicFileName("/nirgends/tafel.jpg");
    s3.setOrientation(2);
    s3.setScaleFac(0.5f);

    const QString text = written(point);
    // The order of the elements is part of the format. "DateTime" and "Height" appear because this
    // point has a date and an elevation; points without them write neither.
    const QStringList expectedOrder = { "Name", "Remark", "Link", "Priority", "ID", "Locked", "GeoPosition",
        "DrawType2D", "DrawType3D", "DateTime", "Height", "POIDrawable2D", "POIDrawable3D" };
    EXPECT_EQ(childNames(text, "KtGeoObject"), expectedOrder);
    // The sign writes its full list, including values this test leaves alone such as "Frame" and
    // "TextDesc".
    EXPECT_EQ(childNames(text, "POIDrawable3D"),
        QStringList({ "Text", "BorderColor", "TextColor", "BorderType", "BackRounded", "Distance", "BackAlpha",
            "ArrowColor", "ArrowType", "FrameColor", "Height", "Frame", "PicFileName", "antiAliasing", "TextDesc",
            "Orientation", "ScaleFac" }));

    POI back;
    ASSERT_TRUE(readInto(back, text));
    EXPECT_EQ(back.name(), point.name());
    EXPECT_EQ(back.remark(), "Bemerkung");
    EXPECT_EQ(back.link(), "http://example.org");
    EXPECT_EQ(back.priority(), 4);
    EXPECT_TRUE(back.isLocked());
    // The id comes from the document, so the copy takes over the identity of the written point,
    // which links between objects refer to.
    EXPECT_EQ(back.id, point.id);
    EXPECT_NEAR(back.geoPosition().x, 9.123456789, 1e-9);
    EXPECT_NEAR(back.geoPosition().y, 49.987654321, 1e-9);
    EXPECT_EQ(back.mapPosition(), point.mapPosition());
    EXPECT_EQ(back.dateTime(), point.dateTime());
    EXPECT_TRUE(back.hasElevation());
    EXPECT_NEAR(back.elevation(), 1234.5678901, 1e-6);
    // Reading is no edit: the values set on the way must not leave the point marked as modified.
    EXPECT_FALSE(back.isModified());
    EXPECT_EQ(back.drawType2D(), 1);
    EXPECT_EQ(back.drawType3D(), 1);

    const POIDrawable2D& b2 = *back.poiDrawable2D();
    EXPECT_EQ(b2.text(), s2.text());
    expectColor(b2.borderColor(), s2.borderColor(), "2D border");
    expectColor(b2.textColor(), s2.textColor(), "2D text");
    EXPECT_EQ(b2.borderType(), 1);
    EXPECT_EQ(b2.backRounded(), 0);
    EXPECT_FLOAT_EQ(b2.distance(), 12.5f);
    EXPECT_FLOAT_EQ(b2.backAlpha(), 0.75f);
    expectColor(b2.arrowColor(), s2.arrowColor(), "2D arrow");
    expectColor(b2.frameColor(), s2.frameColor(), "2D background");
    EXPECT_FLOAT_EQ(b2.height(), 21);
    EXPECT_EQ(b2.frame(), 0);
    EXPECT_EQ(b2.picFileName(), "/nirgends/bild.png") << "a missing picture keeps its stored name";
    EXPECT_EQ(b2.markerType(), 3);
    EXPECT_TRUE(b2.antiAliasing());
    EXPECT_EQ(b2.orientation(), 3);
    EXPECT_FLOAT_EQ(b2.scaleFac(), 2.25f);

    const POIDrawable3D& b3 = *back.poiDrawable3D();
    EXPECT_EQ(b3.text(), s3.text());
    expectColor(b3.borderColor(), s3.borderColor(), "3D border");
    expectColor(b3.textColor(), s3.textColor(), "3D text");
    EXPECT_EQ(b3.borderType(), 0);
    EXPECT_FLOAT_EQ(b3.distance(), 88.5f);
    EXPECT_DOUBLE_EQ(b3.backAlpha(), 0.125);
    expectColor(b3.arrowColor(), s3.arrowColor(), "3D arrow");
    EXPECT_EQ(b3.arrowType(), 3);
    expectColor(b3.frameColor(), s3.frameColor(), "3D background");
    EXPECT_FLOAT_EQ(b3.height(), 77);
    EXPECT_EQ(b3.picFileName(), "/nirgends/tafel.jpg");
    EXPECT_FLOAT_EQ(b3.textDescender(), s3.textDescender());
    EXPECT_EQ(b3.orientation(), 2);
    EXPECT_FLOAT_EQ(b3.scaleFac(), 0.5f);

    // Written again, the document is the same.
    EXPECT_EQ(written(back), text);
}

TEST_F(PoiXmlTest, APointWithoutAThreeDimensionalSignReadsWithoutOne)
{
    // 3D type 2 stands for no 3D sign. The number is still written, only the sign element is left
    // out, and the reader ends up without a 3D sign.
    POI marker(2, 2);
    const QString text = written(marker);
    EXPECT_TRUE(text.contains("<DrawType3D>2</DrawType3D>"));
    EXPECT_FALSE(text.contains("POIDrawable3D"));
    // A date that was never set is not written, and its absence reads back as a null date.
    EXPECT_FALSE(text.contains("<DateTime>"));
    POI back;
    ASSERT_TRUE(readInto(back, text));
    EXPECT_EQ(back.drawable3D(), nullptr);
    ASSERT_NE(back.drawable2D(), nullptr);
    EXPECT_EQ(back.drawType2D(), 2);
    EXPECT_TRUE(back.dateTime().isNull());
    EXPECT_TRUE(back.linkedIds().empty());
}

TEST_F(PoiXmlTest, ElevationIsReadOnlyFromThePointsOwnHeight)
{
    // The signs store a "Height" of their own: a point without elevation must not pick it up.
    POI point(1, 1);
    const QString text = written(point);
    // The point's own children must not include "Height" while those of its sign do. A search
    // below the point at any depth would find the sign's value and take it for an elevation.
    EXPECT_FALSE(childNames(text, "KtGeoObject").contains("Height"));
    EXPECT_TRUE(childNames(text, "POIDrawable2D").contains("Height"));
    POI back;
    ASSERT_TRUE(readInto(back, text));
    EXPECT_FALSE(back.hasElevation());

    struct Case {
        const char* height;
        bool has;
    };
    // The limit itself counts as no elevation: -990000.0 is refused and -989999.0 accepted. Zero
    // is a real elevation, and text that is no number gives none.
    const Case cases[]
        = { { "-990000.0", false }, { "-1000000", false }, { "-989999.0", true }, { "0", true }, { "x", false } };
    for (const Case& c : cases) {
        POI p;
        ASSERT_TRUE(readInto(p,
            pointElement(
                QString("<DrawType2D>1</DrawType2D><DrawType3D>1</DrawType3D><Height>%1</Height>").arg(c.height))));
        EXPECT_EQ(p.hasElevation(), c.has) << c.height;
    }
}

TEST_F(PoiXmlTest, DrawTypesDecideWhetherAnElementIsAPoint)
{
    struct Case {
        const char* children;
        bool ok;
        int type2D, type3D;
    };
    // Both draw types must be present, or readXML fails. Numbers out of range do not fail: 9 and
    // -3 become 2D type 4, and 5 becomes 3D type 2.
    const Case cases[] = {
        { "<DrawType3D>1</DrawType3D>", false, 0, 0 },
        { "<DrawType2D>1</DrawType2D>", false, 0, 0 },
        { "<DrawType2D>9</DrawType2D><DrawType3D>5</DrawType3D>", true, 4, 2 },
        { "<DrawType2D>-3</DrawType2D><DrawType3D>0</DrawType3D>", true, 4, 0 },
        { "<DrawType2D>3</DrawType2D><DrawType3D>1</DrawType3D>", true, 3, 1 },
    };
    for (const Case& c : cases) {
        POI point;
        EXPECT_EQ(readInto(point, pointElement(c.children)), c.ok) << c.children;
        // After a refused element nothing is promised about the point, so no more is checked.
        if (!c.ok)
            continue;
        // Both sign elements are missing here: the point loses both signs and keeps its name.
        EXPECT_EQ(point.drawable2D(), nullptr) << c.children;
        EXPECT_EQ(point.drawable3D(), nullptr) << c.children;
        // Type 4 is reported even for the case that stores 3, because without a sign element there
        // is no 2D sign left to have that type.
        EXPECT_EQ(point.drawType2D(), 4) << c.children;
        EXPECT_EQ(point.name(), "P");
    }
    POI typed;
    // Empty sign elements are enough to keep the signs; their types then come from the limited
    // numbers, 9 to 4 and 5 to 2.
    ASSERT_TRUE(readInto(typed,
        pointElement("<DrawType2D>9</DrawType2D><DrawType3D>5</DrawType3D>"
                     "<POIDrawable2D/><POIDrawable3D/>")));
    EXPECT_EQ(typed.drawType2D(), 4);
    EXPECT_EQ(typed.drawType3D(), 2);
    EXPECT_NE(typed.drawable2D(), nullptr) << "a sign element keeps a sign of draw type 4";
}

TEST_F(PoiXmlTest, ASignStopsReadingAtAValueOutOfRange)
{
    struct Case {
        const char* bad;
        bool distanceRead;
    };
    // The reader follows its own order, not that of the text. "Distance" stands before the bad
    // element in each document, yet a bad "BorderType" prevents it from being read, since the
    // border type comes first for the reader. The other three come after the distance.
    const Case cases[] = { { "<BorderType>3</BorderType>", false }, { "<Frame>2</Frame>", true },
        { "<MarkerType>4</MarkerType>", true }, { "<Orientation>-1</Orientation>", true } };
    for (const Case& c : cases) {
        POIDrawable2D sign(nullptr, 1);
        // Taken before reading, because a distance that is not reached must stay exactly as it
        // was.
        const float distanceBefore = sign.distance();
        XML_File in;
        ASSERT_TRUE(
            in.openStringForLoading(QString("<Root><S><Text>T</Text><BorderColor Red=\"1\" Green=\"0\" "
                                            "Blue=\"0\"/><Distance>5</Distance>%1<ScaleFac>7</ScaleFac></S></Root>")
                                        .arg(c.bad),
                "doc"));
        XML_File view = in.element("S");
        // Failure does not roll back: the text and the border colour read before the bad value
        // stay in the sign.
        EXPECT_FALSE(sign.readXML(view)) << c.bad;
        EXPECT_EQ(sign.text(), "T");
        EXPECT_FLOAT_EQ(sign.borderColor().r, 1.0f);
        EXPECT_FLOAT_EQ(sign.distance(), c.distanceRead ? 5.0f : distanceBefore) << c.bad;
        EXPECT_NE(sign.scaleFac(), 7.0f) << "nothing after the bad value is read";
    }
    POIDrawable3D board(nullptr, 1);
    XML_File in;
    // The highest arrow type is 3, which the round trip above stores and reads; 4 is the first one
    // refused.
    ASSERT_TRUE(in.openStringForLoading("<Root><S><ArrowType>4</ArrowType></S></Root>", "doc"));
    XML_File view = in.element("S");
    EXPECT_FALSE(board.readXML(view));
}

TEST_F(PoiXmlTest, MissingSignValuesKeepTheirFormerValues)
{
    POIDrawable2D sign(nullptr, 1);
    // Values set beforehand tell "left alone" from "reset": the scale factor must stay 3.5, while
    // the text must become empty.
    sign.setScaleFac(3.5);
    sign.setText("vorher");
    XML_File in;
    ASSERT_TRUE(in.openStringForLoading("<Root><S><Distance>9</Distance></S></Root>", "doc"));
    XML_File view = in.element("S");
    ASSERT_TRUE(sign.readXML(view));
    EXPECT_TRUE(sign.text().isEmpty()) << "only the text has a default of its own";
    EXPECT_FLOAT_EQ(sign.scaleFac(), 3.5f);
    EXPECT_FLOAT_EQ(sign.distance(), 9.0f);
    EXPECT_EQ(sign.picFileName(), QString::fromLatin1(".\\default.jpg")) << "no stored picture reads as the default";
}

TEST_F(PoiXmlTest, APictureOfAnotherMachineKeepsItsName)
{
    POIDrawable2D sign(nullptr, 0);
    XML_File in;
    ASSERT_TRUE(in.openStringForLoading("<Root><S><PicFileName>C:\\Bilder\\weg.jpg</PicFileName></S></Root>", "doc"));
    XML_File view = in.element("S");
    // Reading succeeds although the path belongs to another machine. The name is kept as stored,
    // so saving the point again does not lose it.
    ASSERT_TRUE(sign.readXML(view));
    EXPECT_EQ(sign.picFileName(), "C:\\Bilder\\weg.jpg") << "a picture of another machine keeps its name";
}

} // namespace
