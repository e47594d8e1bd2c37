/*
 * Checks the text code in which tours travel between desktop and phone, and the messages built on
 * it. Records are coded field by field as differences from the record before, so a reader has to
 * take them in order from the start. The first tests drive this code alone. The later ones share a
 * fixture that resets the undo stack and the object manager, and they turn paths into message
 * lines, parse lines and import tour lists as paths. Lines written by saveTourMessage serve as
 * input to the parser and the import, which holds both directions together.
 */
#include "mobileexport/KtBlob.h"
#include "mobileexport/KtBlobRecord.h"
#include "mobileexport/PhoneLinkMessages.h"

#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/QtUndoStack.h"
#include "geoobjects/coords/CoordManager.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathPoint.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QJsonArray>

#include <cstdint>
#include <limits>
#include <string>

namespace {

std::string phoneBlobText(const std::vector<char>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

KtBlobType latLngBlobType()
{
    return phonelink::latLngsType();
}

std::string codedLatLngs(const std::vector<std::pair<double, double>>& points)
{
    // The blob writes into the record through the pointer it is given, so the record is declared
    // first and outlives it. The text is taken from the record, not from the blob.
    KtBlobRecord record;
    KtBlob blob(latLngBlobType(), &record);
    for (const auto& p : points) {
        KtModelData model;
        model.setDouble("lat", p.first);
        model.setDouble("lng", p.second);
        blob.append(model);
    }
    return phoneBlobText(record.bytes({}));
}

} // namespace

TEST(PhoneLinkRecordTest, SingleValuesCodeAsPrintableCharacters)
{
    // The sign moves to the lowest bit: n becomes 2n, and a negative n becomes -2n - 1. The result
    // is cut into groups of five bits, lowest first; 32 is added to each group that has a
    // successor, then 63 to each. So 100 becomes 200, which is 6 * 32 + 8: 8 + 32 + 63 is 'g' and
    // 6 + 63 is 'E'. -100 becomes 199 and gives "fE".
    const struct {
        std::int64_t value;
        const char* code;
    } cases[]
        = { { 0, "?" }, { 1, "A" }, { 2, "C" }, { -2, "B" }, { 15, "]" }, { 32, "_A" }, { 100, "gE" }, { -100, "fE" } };
    for (const auto& c : cases)
        EXPECT_EQ(phoneBlobText(KtBlob::encodeValue(c.value)), c.code) << c.value;
}

TEST(PhoneLinkRecordTest, ValuesOfAllWidthsComeBackUnchanged)
{
    KtBlobType type("values");
    type.addField(KtBlobField("i", 1));
    type.addField(KtBlobField("l", 2));
    type.addField(KtBlobField("x", 7));
    // Differences travel shifted left by one bit, so they must lie within +-2^62.
    const std::int64_t longs[] = { 0, 1, -1, 31, 32, -33, 1LL << 40, 1LL << 61, -(1LL << 61), -7 };
    // The step from the smallest to the largest value is 4294967295, more than a signed 32-bit
    // integer holds, and must still come back exactly.
    const std::int32_t ints[] = { 0, -1, 5, std::numeric_limits<std::int32_t>::min(),
        std::numeric_limits<std::int32_t>::max(), 17, -17, 0, 3, 3 };
    KtBlobRecord record;
    KtBlob writer(type, &record);
    for (int i = 0; i < 10; ++i) {
        KtModelData model;
        model.setInt("i", ints[i]);
        model.setInt64("l", longs[i]);
        writer.append(model);
    }
    // A group is at most 31, or 63 with its continuation mark, so with 63 added the characters run
    // from 63 '?' to 126 '~'.
    for (char c : record.bytes({})) {
        EXPECT_GE(c, 63);
        EXPECT_LE(c, 126);
    }
    KtBlobRecord copy(record.bytes({}));
    KtBlob reader(type, &copy);
    for (int i = 0; i < 10; ++i) {
        // Values are sums of the differences read so far, so after a failed read the later
        // comparisons would mean nothing and the test stops.
        ASSERT_TRUE(reader.readNext()) << i;
        const KtModelData model = reader.currentRecord();
        EXPECT_EQ(model.getInt("i"), ints[i]) << i;
        EXPECT_EQ(model.getInt64("l"), longs[i]) << i;
        // An unknown type code is written as 0 and read as nothing.
        EXPECT_FALSE(model.has("x"));
    }
    EXPECT_FALSE(reader.readNext());
    EXPECT_FALSE(reader.isDamaged());
    // The last record stays current after the end.
    EXPECT_EQ(reader.currentRecord().getInt64("l"), -7);
}

TEST(PhoneLinkRecordTest, PositionsCodeAsDifferencesOfHundredThousandths)
{
    // The first position is coded whole, as 3850000 and -12020000 units. The second is coded as
    // the differences 220000 and -75000, which give "_ulL" and "nnqC".
    EXPECT_EQ(codedLatLngs({ { 38.5, -120.2 }, { 40.7, -120.95 } }), "_p~iF~ps|U_ulLnnqC");
    // The same position again is a zero difference in each field.
    EXPECT_EQ(codedLatLngs({ { 1.5, 2.5 }, { 1.5, 2.5 } }).substr(codedLatLngs({ { 1.5, 2.5 } }).size()), "??");

    // Rounding by floor(value * 100000 + 0.5); reading gives the count * 0.00001.
    const struct {
        double value;
        std::int64_t units;
    } rounding[] = { { 0.000004, 0 }, { 0.000006, 1 }, { -0.000004, 0 }, { -0.000006, -1 }, { 0.123456, 12346 } };
    // Rounding down is what separates the small negative values: -0.000006 is -0.6 units, plus 0.5
    // is -0.1, and floor gives -1, where a cut toward zero would give 0.
    for (const auto& r : rounding) {
        KtBlobRecord record;
        KtBlob blob(latLngBlobType(), &record);
        KtModelData model;
        model.setDouble("lat", r.value);
        blob.append(model);
        KtBlob reader(latLngBlobType(), &record);
        ASSERT_TRUE(reader.readNext());
        EXPECT_DOUBLE_EQ(reader.currentRecord().getDouble("lat"), static_cast<double>(r.units) * 0.00001) << r.value;
    }
}

TEST(PhoneLinkRecordTest, EmptyAndCutTextsAreToldApart)
{
    KtBlobRecord empty;
    KtBlob none(latLngBlobType(), &empty);
    EXPECT_FALSE(none.readNext());
    EXPECT_TRUE(none.currentRecord().empty());
    EXPECT_FALSE(none.isDamaged());

    // The text is 18 bytes long: two values of 5 bytes for the first position and two of 4 for the
    // second.
    const std::string whole = codedLatLngs({ { 38.5, -120.2 }, { 40.7, -120.95 } });
    const struct {
        std::size_t length;
        int records;
        bool damaged;
    } cuts[] = {
        { whole.size(), 2, false }, { whole.size() - 1, 2, true }, // the last value lost its last byte
        { 9, 1, true }, // the second record ends after its first field
        { 5, 1, true }, // the first value is whole, the second missing
        { 3, 1, true }, // inside the first value
    };
    for (const auto& c : cuts) {
        KtBlobRecord record(std::vector<char>(whole.begin(), whole.begin() + static_cast<long>(c.length)));
        KtBlob reader(latLngBlobType(), &record);
        int records = 0;
        while (reader.readNext())
            ++records;
        EXPECT_EQ(reader.isDamaged(), c.damaged) << c.length;
        // Whether readNext counts the damaged record is left open: one is added only when the text
        // is damaged and the count falls short. With the last byte missing, both 1 + 1 and a plain
        // 2 satisfy the expected 2.
        EXPECT_EQ(records + (c.damaged && records < c.records ? 1 : 0), c.records) << c.length;
    }
    // Bytes outside the code's range decode into some value without harm.
    KtBlobRecord odd(std::vector<char> { '\x01', '\x7f', '\xff', '!', '~' });
    KtBlob reader(latLngBlobType(), &odd);
    // The loop ends only when readNext returns false, so a reader that stopped advancing on odd
    // bytes would hang here.
    while (reader.readNext()) { }

    // Two blobs on two storages keep their own state.
    KtBlobRecord a, b;
    KtBlob first(latLngBlobType(), &a);
    KtBlob second(latLngBlobType(), &b);
    KtModelData model;
    model.setDouble("lat", 1.0);
    first.append(model);
    first.append(model);
    second.append(model);
    // The repeated record costs one '?' for each of the two fields, although "lng" was not set.
    // Were the previous values shared between the blobs, the record of the second would also
    // shrink to differences of zero.
    EXPECT_EQ(phoneBlobText(a.bytes("anything")).size(), phoneBlobText(b.bytes({})).size() + 2);
}

TEST(PhoneLinkRecordTest, ModelDataKeepsEachWidth)
{
    KtModelData model;
    model.setInt("a", -5);
    model.setInt64("b", -(1LL << 50));
    model.setDouble("c", 2.25);
    model.setInt("a", 6);
    EXPECT_EQ(model.getInt("a"), 6);
    EXPECT_EQ(model.getInt64("b"), -(1LL << 50));
    EXPECT_EQ(model.getDouble("c"), 2.25);
    // A missing name reads as zero, the same as a stored zero; has() tells the two apart.
    EXPECT_EQ(model.getInt("missing"), 0);
    EXPECT_EQ(model.getDouble("missing"), 0.0);
    // A 4-byte entry does not read as 8 bytes.
    EXPECT_EQ(model.getInt64("a"), 0);
}

namespace {

class PhoneLinkMessageTest : public testing::Test {
protected:
    void SetUp() override
    {
        CoordManager::instance()->setMapSystem(csGK, 3);
        QtUndoStack::instance(1)->clear();
    }
    // The undo stack and the object manager outlive a single test. Paths or steps left behind
    // would upset the counts that the next test compares.
    void TearDown() override
    {
        QtUndoStack::instance()->clear();
        GeoObjectManager::instance()->deleteAll();
    }

    // The caller owns the returned path and either hands it to the object manager or wraps it in a
    // unique_ptr. The geometry is updated once, after the last point is in.
    static Path* tour(const QString& name, const std::vector<PathPoint>& points)
    {
        auto* path = new Path(5);
        path->setName(name);
        for (const PathPoint& p : points)
            path->appendPoint(p, true);
        path->updateGeometry(false);
        return path;
    }

    // Longitude comes first here and ends up in x of geoPosition(), while the coded records carry
    // latitude first.
    static PathPoint point(double lng, double lat)
    {
        PathPoint p;
        p.setGeoPosition(lng, lat);
        return p;
    }
};

// Times in the messages count seconds from midnight of 1 January 1970 in local time, not UTC.
// Building them the same way keeps the expected texts free of the machine's time zone.
QDateTime phoneLinkLocalTime(int secondsAfter1970)
{
    return QDateTime(QDate(1970, 1, 1), QTime(0, 0), Qt::LocalTime).addSecs(secondsAfter1970);
}

} // namespace

TEST_F(PhoneLinkMessageTest, ATourBecomesOneSaveTourLine)
{
    // The height 99.5 is rounded to 100 and gives "gE". The second point has neither height nor
    // time, both are sent as 0, and the difference of -100 gives "fE".
    PathPoint a = point(-120.2, 38.5);
    a.setHeight(99.5);
    a.setDateTime(phoneLinkLocalTime(100));
    PathPoint b = point(-120.95, 40.7);
    std::unique_ptr<Path> path(tour(QString::fromUtf8("Rund \"um\" \\ Öhringen"), { a, b }));
    // The first number is written as a signed 32-bit integer, so 0xfffffffe appears as -2. The
    // second does not appear in the message.
    path->id = KtGUID(0xfffffffeu, 7);
    // The line holds one character per UTF-8 byte, so the single letter Ö shows up as the two
    // characters 0xc3 and 0x96.
    const QString line = phonelink::saveTourMessage(*path);
    EXPECT_EQ(line,
        QString::fromLatin1("{\"cmd\":\"SaveTourMessage\",\"version\":1,"
                            "\"name\":\"Rund \\\"um\\\" \\\\ \xc3\x96hringen\",\"tourId\":\"-2\","
                            "\"encodedLatLngs\":\"_p~iF~ps|U_ulLnnqC\",\"encodedAltitudes\":\"gEfE\","
                            "\"encodedTimestamps\":\"gEfE\"}\n"));
    // Sent one byte per character, the line is JSON in UTF-8 that gives the name back.
    const phonelink::PhoneMessage parsed = phonelink::parseMessage(QString::fromUtf8(line.toLatin1()));
    EXPECT_EQ(parsed.command, "SAVETOURMESSAGE");
    EXPECT_EQ(parsed.object.value("name").toString(), path->name());

    EXPECT_EQ(phonelink::escapeJSON("a\"b\\c"), "a\\\"b\\\\c");
    EXPECT_EQ(phonelink::tourListRequest(), "{\"cmd\":\"TourListRequest\",\"version\":1}\n");
    EXPECT_EQ(phonelink::goodbyeMessage(), "{\"cmd\":\"GoodbyeMessage\",\"version\":1}\n");
}

TEST_F(PhoneLinkMessageTest, ReceivedLinesAreParsedStrictly)
{
    const struct {
        const char* text;
        const char* command;
        int password;
    } cases[] = {
        { "{\"cmd\":\"HelloMessage\",\"password\":4711}", "HELLOMESSAGE", 4711 },
        { "{\"cmd\":\"hellomessage\",\"password\":\"0815\"}", "HELLOMESSAGE", 815 },
        { "{\"cmd\":\"HELLOMESSAGE\"}", "HELLOMESSAGE", 0 },
        { "{\"cmd\":\"HELLOMESSAGE\",\"password\":1e300}", "HELLOMESSAGE", 0 },
        // What a script engine would have run is no message.
        { "{\"cmd\":(function(){while(1){}})(),\"password\":1}", "", 0 },
        { "{cmd:'HELLOMESSAGE'}", "", 0 },
        { "[\"HELLOMESSAGE\"]", "", 0 },
        { "", "", 0 },
        { "{\"cmd\":17}", "", 0 },
    };
    // Command names come back in upper case, and a password may be a number or a string: "0815" is
    // read as decimal 815. A missing password and one beyond the integer range both give 0. Text
    // that fails to parse yields nothing at all, so the password 1 beside the script is not picked
    // up either.
    for (const auto& c : cases) {
        const phonelink::PhoneMessage message = phonelink::parseMessage(QString::fromUtf8(c.text));
        EXPECT_EQ(message.command, c.command) << c.text;
        EXPECT_EQ(phonelink::passwordOf(message), c.password) << c.text;
    }
}

TEST_F(PhoneLinkMessageTest, ATourListBecomesPathsInOneUndoStep)
{
    GeoObjectManager* manager = GeoObjectManager::instance();
    PathPoint kept = point(9.5, 48.5);
    manager->addObject(tour("Vorher", { kept, point(9.6, 48.6) }));

    PathPoint a = point(9.0, 48.0);
    a.setHeight(310.4);
    a.setDateTime(phoneLinkLocalTime(1000000));
    PathPoint b = point(9.01, 48.02);
    b.setHeight(-3);
    PathPoint c = point(9.02, 48.03);
    std::unique_ptr<Path> sent(tour("Am Neckar", { a, b, c }));
    // The saved line of a tour is a tour of the list as it stands.
    QString saved = phonelink::saveTourMessage(*sent);
    saved.chop(1);
    const phonelink::PhoneMessage savedTour = phonelink::parseMessage(saved);
    QJsonObject shortTimes = savedTour.object;
    shortTimes.insert("name", QString::fromUtf8("Kürzer"));
    shortTimes.insert("encodedTimestamps", QString());
    // One height for three points: it stands for all of them.
    shortTimes.insert("encodedAltitudes", phonelink::bytesToString(KtBlob::encodeValue(315)));
    // A height without a position makes no point, so this entry is left out of the import.
    QJsonObject noPositions { { "name", "Leer" }, { "encodedLatLngs", "" }, { "encodedAltitudes", "?" } };
    QJsonObject cut = savedTour.object;
    cut.insert("name", "Abgeschnitten");
    // The last longitude step is 1000 units, coded as "o}@". Without its last two bytes only 'o'
    // remains, which announces a further group. The whole tour is then dropped, not just its last
    // point.
    cut.insert("encodedLatLngs", savedTour.object.value("encodedLatLngs").toString().chopped(2));
    QJsonArray list;
    for (const QJsonValue& entry : { QJsonValue(savedTour.object), QJsonValue(noPositions), QJsonValue(cut),
             QJsonValue(shortTimes), QJsonValue(17) })
        list.append(entry);
    QJsonObject message;
    message.insert("cmd", "TourListResponse");
    message.insert("version", 1);
    message.insert("tourList", list);
    // Of the five entries, the whole tour and the one with the shortened lists are imported. The
    // entry without positions, the cut one and the bare number 17 are passed over without stopping
    // the rest.
    const int count = phonelink::importTourList({ message, "TOURLISTRESPONSE" });
    EXPECT_EQ(count, 2);
    ASSERT_EQ(manager->topLevelCount(), 3);

    auto* back = static_cast<Path*>(manager->topLevelAt(1));
    EXPECT_EQ(back->name(), "Am Neckar");
    EXPECT_EQ(back->drawType(), 5);
    ASSERT_EQ(back->pointCount(), 3);
    EXPECT_NEAR(back->pointAt(1)->geoPosition().x, 9.01, 1e-9);
    EXPECT_NEAR(back->pointAt(1)->geoPosition().y, 48.02, 1e-9);
    // Heights travel as whole numbers, so 310.4 comes back as 310.
    EXPECT_EQ(back->pointAt(0)->height(), 310);
    EXPECT_EQ(back->pointAt(0)->dateTime(), phoneLinkLocalTime(1000000));
    // Heights of 0 or below and times of 0 are not set.
    EXPECT_FALSE(back->pointAt(1)->hasHeight());
    EXPECT_FALSE(back->pointAt(2)->hasHeight());
    EXPECT_FALSE(back->pointAt(2)->hasDateTime());

    auto* shorter = static_cast<Path*>(manager->topLevelAt(2));
    EXPECT_EQ(shorter->name(), QString::fromUtf8("Kürzer"));
    ASSERT_EQ(shorter->pointCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(shorter->pointAt(i)->height(), 315) << i;
        EXPECT_FALSE(shorter->pointAt(i)->hasDateTime()) << i;
    }

    // Both imported paths share one step, so a single undo removes them together and leaves the
    // path that was there before.
    ASSERT_EQ(QtUndoStack::instance()->count(), 1);
    QtUndoStack::instance()->undo();
    ASSERT_EQ(manager->topLevelCount(), 1);
    EXPECT_EQ(manager->topLevelAt(0)->name(), "Vorher");

    // No list: nothing imported, the step is still there to undo.
    EXPECT_EQ(phonelink::importTourList(phonelink::parseMessage("{\"cmd\":\"TOURLISTRESPONSE\"}")), 0);
    EXPECT_EQ(QtUndoStack::instance()->count(), 1);
}

// Tour lists as a careless or hostile phone might send them: every byte of a good one changed in
// turn, and cut at every length. Nothing may crash, and every path made has a place.
TEST_F(PhoneLinkMessageTest, MangledTourListsDoNoHarm)
{
    PathPoint a = point(9.0, 48.0);
    a.setHeight(400);
    a.setDateTime(phoneLinkLocalTime(5000));
    std::unique_ptr<Path> sent(tour("Quelle", { a, point(9.001, 48.002), point(9.003, 48.001) }));
    QString saved = phonelink::saveTourMessage(*sent);
    // Takes off the closing brace and the line feed. The fields from "name" onward are then
    // wrapped as the only entry of a tour list.
    saved.chop(2);
    const QByteArray good
        = ("{\"cmd\":\"TOURLISTRESPONSE\",\"tourList\":[{" + saved.mid(saved.indexOf("\"name\"")) + "}]}").toUtf8();
    // The quote, backslash and brace disturb the JSON itself. '?' ends a coded value early, '~'
    // carries it on into the next character, and 0x7f lies just above the code's range. 0xc3 opens
    // a two-byte UTF-8 character whose second byte does not follow.
    const char replacements[] = { '\0', '"', '\\', '}', '?', '~', '\x7f', static_cast<char>(0xc3) };
    GeoObjectManager* manager = GeoObjectManager::instance();
    int imported = 0;
    auto importAndCheck = [&](const QByteArray& text) {
        const phonelink::PhoneMessage message = phonelink::parseMessage(QString::fromUtf8(text));
        if (message.command != "TOURLISTRESPONSE")
            return;
        imported += phonelink::importTourList(message);
        // The cast holds because the manager is emptied after each variant and so contains nothing
        // but paths from this import.
        for (KtGeoObject* object : manager->topLevelObjects())
            ASSERT_GE(static_cast<Path*>(object)->pointCount(), 1);
        manager->deleteAll();
        QtUndoStack::instance()->clear();
    };
    for (int i = 0; i < good.size(); ++i) {
        for (char r : replacements) {
            // A fresh copy each time keeps the change to one byte.
            QByteArray mangled = good;
            mangled[i] = r;
            importAndCheck(mangled);
        }
        importAndCheck(good.left(i));
    }
    // Some variants must still get through, for instance those with a changed letter in the name;
    // otherwise the check on the points would not have run at all.
    EXPECT_GT(imported, 0);
}
