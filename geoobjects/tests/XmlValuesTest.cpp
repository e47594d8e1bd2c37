/*
 * Checks how values are stored in XML and what the readers return for damaged, missing or
 * out-of-range content. A round trip writes with one XML_File, ends it through closeToString() or
 * close(), and loads the result into a second one; hand-written fragments go through Loaded
 * instead. The defaults passed to the readers mostly differ from the stored values, so getting the
 * default back shows that the content was refused. The checks on errorText() need a
 * QCoreApplication, because XML_File::setError() keeps no text without one.
 */
#include "TestObjects.h"
#include "geometry/base/BBox2D.h"
#include "geometry/base/P2D.h"

#include "geoobjects/xml/XML_File.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A loaded document whose root holds one element V with the given content.
struct Loaded {
    // The wrapper supplies the single root that XML demands, so the content may also be several
    // sibling elements. The assignment runs after the initialiser of ok, so the result of the load
    // is what stays.
    explicit Loaded(const QString& content) { ok = root.openStringForLoading("<Root>" + content + "</Root>", "doc"); }
    XML_File root;
    bool ok = false;
};

TEST(XmlValuesTest, IntegersReadOnlyWholeNumbersInRange)
{
    // 99 is the default handed to readInt(), so a row with 99 expects a refusal. Blanks around the
    // number are accepted, trailing letters and fractions are not. 3000000000 lies above
    // 2147483647, the largest int, which itself must still read.
    const std::vector<std::pair<const char*, int>> cases = {
        { "<V>42</V>", 42 },
        { "<V>-17</V>", -17 },
        { "<V> 8 </V>", 8 },
        { "<V>12abc</V>", 99 },
        { "<V></V>", 99 },
        { "<V>3000000000</V>", 99 },
        { "<V>1.5</V>", 99 },
        { "<W>1</W>", 99 },
        { "<V>2147483647</V>", 2147483647 },
    };
    for (const auto& c : cases) {
        Loaded doc(c.first);
        ASSERT_TRUE(doc.ok);
        EXPECT_EQ(doc.root.readInt("V", 99), c.second) << c.first;
    }
}

TEST(XmlValuesTest, Int64IsWrittenUnsignedAndReadBackUnchanged)
{
    // Negative numbers are stored as their unsigned 64-bit pattern: -1 becomes 2^64 - 1 =
    // 18446744073709551615, and the smallest value, -2^63, becomes 9223372036854775808. Reading
    // has to turn both back into the signed value.
    XML_File out;
    ASSERT_TRUE(out.openStringForSaving("F"));
    const qint64 values[] = { -1, 0, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max(), 12345 };
    for (int i = 0; i < 5; ++i)
        out.writeInt64(QString("V%1").arg(i), values[i]);
    const QString text = out.closeToString();
    EXPECT_TRUE(text.contains("<V0>18446744073709551615</V0>"));
    EXPECT_TRUE(text.contains("<V2>9223372036854775808</V2>"));
    XML_File in;
    ASSERT_TRUE(in.openStringForLoading(text, "doc"));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(in.readInt64(QString("V%1").arg(i), 7), values[i]) << i;

    // Since the stored form is unsigned, a sign is refused, even the minus of a number that would
    // fit. Unlike readInt(), a leading blank is refused too.
    for (const char* bad : { "<V>+5</V>", "<V>-5</V>", "<V> 5</V>", "<V></V>", "<V>X</V>", "<V>1e3</V>" }) {
        Loaded doc(bad);
        EXPECT_EQ(doc.root.readInt64("V", 7), 7) << bad;
    }
}

TEST(XmlValuesTest, BooleansAreTrueAndFalseOnly)
{
    // 1 and 0 are the expected results; -1 marks a text that must not read, where the result has
    // to follow the default.
    const std::vector<std::pair<const char*, int>> cases = {
        { "<V>True</V>", 1 },
        { "<V>False</V>", 0 },
        { "<V>true</V>", -1 },
        { "<V>1</V>", -1 },
        { "<V>FALSE</V>", -1 },
    };
    for (const auto& c : cases) {
        Loaded doc(c.first);
        // Reading once with each default tells a real value from a fallback: "1" gives true here
        // and false on the next line, while "False" gives false both times.
        EXPECT_EQ(doc.root.readBool("V", true), c.second == -1 ? true : c.second == 1) << c.first;
        EXPECT_EQ(doc.root.readBool("V", false), c.second == -1 ? false : c.second == 1) << c.first;
    }
}

TEST(XmlValuesTest, DoublesUseTenDecimalsAndReadBackInDoublePrecision)
{
    XML_File out;
    ASSERT_TRUE(out.openStringForSaving("F"));
    out.writeDouble("A", 1.5);
    out.writeDouble("B", 0.1234567891);
    // At this size neighbouring doubles lie about 9.3e-10 apart, hence the tolerance of 1e-9 when
    // this value is read back. The other numbers have at most ten decimals, so writing loses
    // nothing and they are compared exactly.
    out.writeDouble("C", -5729214.1234567891);
    out.writePoint("P", P2D(7.1234567891, 50.9876543219));
    out.writePoint3D("Q", P3D(1, -2, 3.25));
    const QString text = out.closeToString();
    EXPECT_TRUE(text.contains("<A>1.5000000000</A>"));
    // A point keeps its coordinates as attributes of one element, with the same ten decimals as a
    // plain number.
    EXPECT_TRUE(text.contains("X=\"7.1234567891\""));
    XML_File in;
    ASSERT_TRUE(in.openStringForLoading(text, "doc"));
    EXPECT_EQ(in.readDouble("A", 0), 1.5);
    EXPECT_EQ(in.readDouble("B", 0), 0.1234567891);
    EXPECT_NEAR(in.readDouble("C", 0), -5729214.1234567891, 1e-9);
    const P2D p = in.readPoint("P", P2D());
    EXPECT_EQ(p.x, 7.1234567891);
    EXPECT_EQ(p.y, 50.9876543219);
    const P3D q = in.readPoint3D("Q", P3D());
    EXPECT_EQ(q.z, 3.25);

    // 1e40 would fit a double but exceeds the largest float, about 3.4e38, and is refused like a
    // text that is no number.
    for (const char* bad : { "<V>1e40</V>", "<V>abc</V>", "<V></V>", "<V>inf</V>", "<V>nan</V>" }) {
        Loaded doc(bad);
        EXPECT_EQ(doc.root.readDouble("V", -3.0), -3.0) << bad;
    }
    // Blanks around the number and an exponent are accepted: -2.5e2 is -250.
    Loaded spaced("<V> -2.5e2 </V>");
    EXPECT_EQ(spaced.root.readDouble("V", 0), -250.0);
}

TEST(XmlValuesTest, IncompletePointsGiveTheWholeDefault)
{
    // P lacks Y, Q has an empty Y, R has a Z that is no number, and S is complete for two
    // dimensions. A half-read point such as (1, -2) must not come out; the default is taken whole.
    Loaded doc("<P X=\"1\"/><Q X=\"1\" Y=\"\"/><R X=\"1\" Y=\"2\" Z=\"a\"/><S X=\"1\" Y=\"2\"/>");
    const P2D def(-1, -2);
    EXPECT_EQ(doc.root.readPoint("P", def), def);
    EXPECT_EQ(doc.root.readPoint("Q", def), def);
    EXPECT_EQ(doc.root.readPoint("S", def), P2D(1, 2));
    EXPECT_EQ(doc.root.readPoint("None", def), def);
    // This has to stand before the 3D lookups below, because the missing element there does leave
    // an error text.
    EXPECT_TRUE(doc.root.errorText().isEmpty()); // points of the direct lookup report nothing missing
    const P3D def3(9, 9, 9);
    EXPECT_EQ(doc.root.readPoint3D("R", def3), def3);
    EXPECT_EQ(doc.root.readPoint3D("None", def3), def3);
    // The message names the path of the view that was asked, /Root, followed by the name it looked
    // for.
    EXPECT_EQ(doc.root.errorText(), QString::fromUtf8("Das Element /Root/None wurde nicht gefunden!"));
}

// Attributes that are no numbers make the whole point or colour the default, as a missing one does:
// a NaN coordinate of a project's point or a settings view never reaches the views.
TEST(XmlValuesTest, AttributesThatAreNoNumbersGiveTheWholeDefault)
{
    const P2D def2(-1, -2);
    const P3D def3(9, 9, 9);
    const RGBAColor defColour(0.1f, 0.2f, 0.3f, 0.5f);
    // 1e39 and -1e308 are finite doubles beyond the range of float, while 1e999 is too large even
    // for a double. All three count as no number here, like the spelled-out infinities.
    for (const char* bad :
        { "nan", "NaN", "-nan", "inf", "-inf", "+Infinity", "1e39", "-1e308", "1e999", "abc", " " }) {
        const QString b = QString::fromLatin1(bad);
        // arg() replaces every occurrence of %1, so one call puts the same bad text into the
        // point, the 3D point and the colour.
        Loaded doc(
            QString("<P X=\"1\" Y=\"%1\"/><Q X=\"%1\" Y=\"2\" Z=\"3\"/><C Red=\"1\" Green=\"1\" Blue=\"%1\"/>").arg(b));
        ASSERT_TRUE(doc.ok) << bad;
        EXPECT_EQ(doc.root.readPoint("P", def2), def2) << bad;
        EXPECT_EQ(doc.root.readPoint3D("Q", def3), def3) << bad;
        // The alpha is enough to recognise the default: a colour that reads gets alpha 1, the
        // default has 0.5.
        EXPECT_EQ(doc.root.readColor("C", defColour).a, 0.5f) << bad;
    }
    // The limit concerns the magnitude only. -3.4e38 is just inside the range of float, and
    // 1e-300, which a float would round to zero, keeps its double value.
    Loaded good("<P X=\"-3.4e38\" Y=\"1e-300\"/>");
    EXPECT_EQ(good.root.readPoint("P", def2), P2D(-3.4e38, 1e-300));
}

// The forms for the objects of a file tell a damaged value from a missing one and name what did
// not read; a point changes only when it reads whole, a colour keeps its own channel where the
// stored one does not read.
TEST(XmlValuesTest, ObjectValuesTellWhatDidNotReadAndKeepTheRest)
{
    using State = XML_File::ValueState;
    // Each row gives the stored element, the expected state and the expected description of the
    // damage. An element without any coordinate counts as missing, one with only some of them as
    // damaged. The long number has 29 characters, so its description shows the first 24 and an
    // ellipsis.
    const struct {
        const char* stored;
        State state;
        const char* damaged;
    } points[] = {
        { "<P X=\"9.5\" Y=\"48.25\"/>", State::Read, "" },
        { "<P X=\"nan\" Y=\"48.25\"/>", State::Damaged, "X=\"nan\"" },
        { "<P X=\"\" Y=\"1e308\"/>", State::Damaged, "X=\"\", Y=\"1e308\"" },
        { "<P Y=\"48.25\"/>", State::Damaged, "X fehlt" },
        { "<P X=\"1234567890123456789012345e300\" Y=\"1\"/>", State::Damaged, "X=\"123456789012345678901234\u2026\"" },
        { "<P/>", State::Missing, "" },
        { "<Q X=\"1\" Y=\"2\"/>", State::Missing, "" },
    };
    for (const auto& c : points) {
        Loaded doc(QString::fromUtf8(c.stored));
        ASSERT_TRUE(doc.ok) << c.stored;
        // The preset (-1, -2) must survive every state but Read, also when one of the two
        // coordinates was good.
        P2D p(-1, -2);
        QString damaged;
        EXPECT_EQ(doc.root.readPointValue("P", p, &damaged), c.state) << c.stored;
        EXPECT_EQ(damaged, QString::fromUtf8(c.damaged)) << c.stored;
        EXPECT_EQ(p, c.state == State::Read ? P2D(9.5, 48.25) : P2D(-1, -2)) << c.stored;
    }

    // Red and Blue read and replace 0.5 and 0.75 by 1 and 0; Green does not and stays at 0.25.
    // readColor() would return its default as a whole instead.
    Loaded colour("<C Red=\"1\" Green=\"banane\" Blue=\"0\"/><H>1e39</H>");
    RGBAColor c(0.5f, 0.25f, 0.75f, 0.5f);
    QString damaged;
    EXPECT_EQ(colour.root.readColorChannels("C", c, &damaged), State::Damaged);
    EXPECT_EQ(damaged, QStringLiteral("Green=\"banane\""));
    EXPECT_EQ(c.r, 1.0f);
    EXPECT_EQ(c.g, 0.25f) << "the damaged channel keeps the colour's own";
    EXPECT_EQ(c.b, 0.0f);
    double height = 7;
    // Emptied so that the text left by the colour cannot pass for the description of the height.
    damaged.clear();
    EXPECT_EQ(colour.root.readDoubleValue("H", height, &damaged), State::Damaged);
    EXPECT_EQ(height, 7);
    // The value of an element is described in the same form as an attribute, with the element's
    // name in front.
    EXPECT_EQ(damaged, QStringLiteral("H=\"1e39\""));
    EXPECT_EQ(colour.root.readDoubleValue("None", height, &damaged), State::Missing);
}

TEST(XmlValuesTest, ColoursKeepRedGreenBlueAndReadWithFullAlpha)
{
    XML_File out;
    ASSERT_TRUE(out.openStringForSaving("F"));
    // 0.5, 0.25 and 1 are exact both in binary and in four decimals, which allows the exact
    // comparisons after reading.
    out.writeColor("C", RGBAColor(0.5f, 0.25f, 1.0f, 0.3f));
    const QString text = out.closeToString();
    EXPECT_TRUE(text.contains("Red=\"0.5000\""));
    EXPECT_TRUE(text.contains("Green=\"0.2500\""));
    // None of the three stored channels contains these characters, so finding them would mean that
    // the alpha of 0.3 was written.
    EXPECT_FALSE(text.contains("0.3"));
    XML_File in;
    ASSERT_TRUE(in.openStringForLoading(text + "", "doc"));
    // The default carries alpha 0.5, so the 1 expected below cannot come from it.
    const RGBAColor c = in.readColor("C", RGBAColor(0, 0, 0, 0.5f));
    EXPECT_EQ(c.r, 0.5f);
    EXPECT_EQ(c.g, 0.25f);
    EXPECT_EQ(c.b, 1.0f);
    EXPECT_EQ(c.a, 1.0f);

    // Blue is missing, so the good Red of 1 is dropped as well and the default's 0.1 is returned.
    Loaded partial("<C Red=\"1\" Green=\"1\"/>");
    const RGBAColor def(0.1f, 0.2f, 0.3f, 0.5f);
    const RGBAColor d = partial.root.readColor("C", def);
    EXPECT_EQ(d.r, 0.1f);
    EXPECT_EQ(d.a, 0.5f);
    EXPECT_EQ(partial.root.readColor("None", def).a, 0.5f);
}

TEST(XmlValuesTest, BoxesAreSpannedByTheirCorners)
{
    // The corners of B are crossed on purpose of the check: MAX is (1, 5) and MIN is (3, 2).
    // Taking the smaller and the larger number per axis gives (1, 2) and (3, 5).
    Loaded doc("<B><MAX X=\"1\" Y=\"5\"/><MIN X=\"3\" Y=\"2\"/></B><H><MAX X=\"4\" Y=\"6\"/></H>");
    const BBox2D box = doc.root.readBBox2D("B", BBox2D());
    EXPECT_EQ(box.min, P2D(1, 2));
    EXPECT_EQ(box.max, P2D(3, 5));
    // H has no MIN corner; the box is then expected to span from (0, 0) to the corner that is
    // there, not to become the default.
    const BBox2D half = doc.root.readBBox2D("H", BBox2D());
    EXPECT_EQ(half.min, P2D(0, 0));
    EXPECT_EQ(half.max, P2D(4, 6));
    const BBox2D def(P2D(-1, -1), P2D(1, 1));
    EXPECT_EQ(doc.root.readBBox2D("None", def).max, P2D(1, 1));
}

TEST(XmlValuesTest, DatesAndTimesRoundTripAndInvalidDatesAreKept)
{
    XML_File out;
    ASSERT_TRUE(out.openStringForSaving("F"));
    // The time goes in as UTC and comes back as local time with the same clock figures,
    // 13:05:59.250. It is not converted, so the instant may differ while date and time compare
    // equal.
    const QDateTime stamp(QDate(2009, 7, 14), QTime(13, 5, 59, 250), Qt::UTC);
    out.writeDateTime("When", stamp);
    out.writeDate("D", QDate(2010, 2, 28));
    out.writeTime("T", QTime(0, 0, 1, 2));
    const QString text = out.closeToString();
    XML_File in;
    ASSERT_TRUE(in.openStringForLoading(text, "doc"));
    const QDateTime read = in.readDateTime("When", QDateTime());
    EXPECT_EQ(read.date(), stamp.date());
    EXPECT_EQ(read.time(), stamp.time());
    EXPECT_EQ(read.timeSpec(), Qt::LocalTime);
    EXPECT_EQ(in.readDate("D", QDate()), QDate(2010, 2, 28));
    EXPECT_EQ(in.readTime("T", QTime()), QTime(0, 0, 1, 2));

    // D and W hold 30 February: all parts are there, but no such day exists. E lacks its day
    // altogether.
    Loaded bad("<D Year=\"2010\" Month=\"2\" Day=\"30\"/><E Year=\"2010\" Month=\"2\"/>"
               "<W><Date Year=\"2010\" Month=\"2\" Day=\"30\"/><Time Hour=\"1\" Minute=\"2\" Second=\"3\" "
               "Millisecond=\"4\"/></W>");
    const QDate def(2000, 1, 1);
    // A complete but impossible date comes back as an invalid QDate, which callers must test with
    // isValid(). Only the incomplete date E yields the default.
    const QDate invalid = bad.root.readDate("D", def);
    EXPECT_FALSE(invalid.isValid());
    EXPECT_NE(invalid, def);
    EXPECT_EQ(bad.root.readDate("E", def), def);
    // For a combined date and time the impossible day does lead to the default, although the time
    // part is good.
    const QDateTime defTime(QDate(1999, 1, 1), QTime(1, 1));
    EXPECT_EQ(bad.root.readDateTime("W", defTime), defTime);
}

TEST(XmlValuesTest, TextsAndCDataReadTheWholeTextContent)
{
    XML_File out;
    ASSERT_TRUE(out.openStringForSaving("F"));
    out.writeString("S", "a < b & \"c\"");
    // The sequence ]]> ends a CDATA section, so this text cannot stand in a single one; it still
    // has to come back whole.
    out.writeCData("C", "x ]]> y <z>");
    out.writeString("E", "");
    const QString text = out.closeToString();
    XML_File in;
    ASSERT_TRUE(in.openStringForLoading(text, "doc"));
    EXPECT_EQ(in.readString("S", "-"), "a < b & \"c\"");
    EXPECT_EQ(in.readText("C", "-"), "x ]]> y <z>");
    // A stored empty text is a value of its own and differs from a missing element, which gives
    // the default.
    EXPECT_EQ(in.readString("E", "-"), "");
    EXPECT_EQ(in.readString("Missing", "-"), "-");
}

TEST(XmlValuesTest, ValuesAreReadFromTheViewsOwnChildrenOnly)
{
    // A point saved without elevation whose sign element carries a height of its own.
    Loaded doc("<KtGeoObject><Name>P</Name><POIDrawable2D><Height>16</Height></POIDrawable2D></KtGeoObject>");
    // element() searches at any depth, whereas the value readers look at direct children only.
    // Without that limit the object would take the 16 of its sign for its own elevation.
    XML_File object = doc.root.element("KtGeoObject");
    EXPECT_EQ(object.readDouble("Height", -999999.0), -999999.0);
    EXPECT_EQ(object.readString("Height", "none"), "none");
    EXPECT_EQ(object.element("POIDrawable2D").readDouble("Height", 0), 16.0);
    // Name is a grandchild of the root, so the root does not see it.
    EXPECT_EQ(doc.root.readString("Name", "none"), "none");
}

TEST(XmlValuesTest, ASecondValueOfTheSameKeyIsRefused)
{
    XML_File out;
    ASSERT_TRUE(out.openStringForSaving("F"));
    out.writeInt("N", 1);
    out.writeInt("N", 2);
    // The name list of the view refuses the second N; the message is kept in the writer itself.
    EXPECT_EQ(out.errorText(), QString::fromUtf8("In Element /Root ist der Elementname N nicht eindeutig!"));
    XML_File in;
    // A refused value does not spoil the document: it can still be closed, and it holds the first
    // value, 1.
    ASSERT_TRUE(in.openStringForLoading(out.closeToString(), "doc"));
    EXPECT_EQ(in.readInt("N", 0), 1);
}

TEST(XmlValuesTest, RelativeFilePathsResolveAgainstTheDocumentsFolder)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("p.xml");
    {
        // The inner block destroys the QFile, which flushes and closes it before the document is
        // opened below.
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The mark at the start of a path stands for the document's folder. It is recognised in
        // either case and after leading blanks, and paths without it stay as they are.
        f.write("<Root><L> *relative*pics/a.jpg </L><A>/abs/b.jpg</A><Obj><L2>*RELATIVE*x.png</L2></Obj></Root>");
    }
    XML_File file;
    ASSERT_TRUE(file.openForLoading(name, "doc"));
    const QString folder = QFileInfo(name).absolutePath();
    EXPECT_EQ(file.readFilePath("L", "d"), folder + "/pics/a.jpg");
    EXPECT_EQ(file.readFilePath("A", "d"), "/abs/b.jpg");
    // A view of an inner element still knows the file it came from.
    EXPECT_EQ(file.element("Obj").readFilePath("L2", "d"), folder + "/x.png");
    // Trimming applies to stored paths; the default comes back untouched.
    EXPECT_EQ(file.readFilePath("Missing", "  keep  "), "  keep  ");

    // A document loaded from a string has no folder, so only the mark is removed and the path
    // stays relative.
    Loaded text("<L>*RELATIVE*pics/a.jpg</L>");
    EXPECT_EQ(text.root.readFilePath("L", "d"), "pics/a.jpg");
}

TEST(XmlValuesTest, GeoObjectBaseValuesRoundTrip)
{
    QTemporaryDir dir;
    TestObject object("Gipfel");
    object.setRemark(QString::fromUtf8("Aussicht über das Tal"));
    object.setLink("https://example.org/a?b=c&d");
    object.setPriority(12);
    object.setLocked(true);
    // The second part is 2147483649, above the largest signed 32-bit number, so a signed detour in
    // writing or reading would show.
    object.id = KtGUID(0x01020304u, 0x80000001u);

    XML_File out;
    ASSERT_TRUE(out.openForSaving(dir.filePath("o.xml"), "Objects"));
    XML_File element = out.addElement("KtGeoObject");
    object.writeXML(element);
    // Holds a name and nothing else, for the check of what readXML() does with missing values.
    out.addElement("Partial").writeString("Name", "Other");
    XML_File relative = out.addElement("Relative");
    relative.writeString("Link", "*RELATIVE*doc/readme.txt");
    // The file comes into being only here; until close() the elements exist in memory alone.
    ASSERT_TRUE(out.close());

    XML_File in;
    ASSERT_TRUE(in.openForLoading(dir.filePath("o.xml"), "doc"));
    // Starts with another name, so the values compared below must come from the file.
    TestObject read("x");
    XML_File e = in.element("KtGeoObject");
    EXPECT_TRUE(read.readXML(e));
    EXPECT_EQ(read.name(), "Gipfel");
    EXPECT_EQ(read.remark(), object.remark());
    EXPECT_EQ(read.link(), object.link());
    EXPECT_EQ(read.priority(), 12);
    EXPECT_EQ(read.id, object.id);
    EXPECT_TRUE(read.isLocked());

    // Missing values keep the current ones, except the lock, which is released.
    const KtGUID own = read.id;
    // Read into the object that is already filled, so that kept and replaced values can be told
    // apart.
    XML_File partial = in.element("Partial");
    EXPECT_TRUE(read.readXML(partial));
    EXPECT_EQ(read.name(), "Other");
    EXPECT_EQ(read.id, own);
    EXPECT_EQ(read.priority(), 12);
    EXPECT_FALSE(read.isLocked());

    XML_File rel = in.element("Relative");
    read.readXML(rel);
    EXPECT_EQ(read.link(), QFileInfo(dir.filePath("o.xml")).absolutePath() + "/doc/readme.txt");
}

} // namespace
