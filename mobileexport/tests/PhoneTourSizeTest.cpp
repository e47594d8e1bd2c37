// Tours from a phone larger than the program holds are refused with a message, and an answer
// longer than the connection takes a line ends the wait with a message: the user never waits for
// an import that will not come. Tours within the bound keep their points and times.
#include "mobileexport/tests/PhoneLinkTestSupport.h"

#include "mobileexport/KtBlob.h"
#include "mobileexport/KtBlobRecord.h"
#include "mobileexport/PhoneLinkMessages.h"

#include <QDateTime>
#include <QRadioButton>

#include <ctime>

namespace phone_tour_size_test {

using namespace phonelinktest;

// A tour entry of the tour list whose positions are n records at the start of the code (both
// deltas 0, "??"), without heights and times.
QByteArray tourOfRecords(const char* name, int n)
{
    return "{\"name\":\"" + QByteArray(name) + "\",\"encodedLatLngs\":\"" + QByteArray(2 * n, '?')
        + "\",\"encodedAltitudes\":\"\",\"encodedTimestamps\":\"\"}";
}

class PhoneTourSizeTest : public PhoneLinkFixture { };

TEST_F(PhoneTourSizeTest, RecordsAreCountedByTheBytesThatEndAValue)
{
    struct Case {
        const char* code;
        std::size_t fields;
        std::size_t records;
    };
    // '?' (63) ends a value of its own, '_' (95) and above go on to the next byte.
    const Case cases[] = {
        { "", 2, 0 },
        { "??", 2, 1 },
        { "???", 2, 2 },
        { "_?_??", 2, 2 },
        { "??_", 2, 2 },
        { "____", 1, 1 },
        { "?\x01", 1, 2 },
        { "\xff?", 1, 2 },
    };
    for (const Case& c : cases) {
        const std::string code(c.code);
        EXPECT_EQ(KtBlob::recordCount(std::vector<char>(code.begin(), code.end()), c.fields), c.records) << c.code;
    }
    // As many as readNext reads, whatever the values.
    KtBlobRecord record;
    KtBlob writer(phonelink::latLngsType(), &record);
    for (int i = 0; i < 500; ++i) {
        KtModelData position;
        position.setDouble("lat", 48 + 0.37 * (i % 7) - 0.001 * i);
        position.setDouble("lng", 9 - 0.2 * i);
        writer.append(position);
    }
    KtBlob reader(phonelink::latLngsType(), &record);
    std::size_t read = 0;
    while (reader.readNext())
        ++read;
    EXPECT_EQ(KtBlob::recordCount(record.bytes({}), 2), read);
    EXPECT_EQ(read, 500u);
}

TEST_F(PhoneTourSizeTest, ATourOverTheBoundIsRefusedByNameAndTheOthersAreImported)
{
    const QByteArray line = "{\"cmd\":\"TOURLISTRESPONSE\",\"tourList\":[" + tourOfRecords("Klein", 3) + ","
        + tourOfRecords("Riesig", phonelink::maxTourPoints + 1) + "," + tourOfRecords("Auch klein", 2) + "]}";
    QStringList refused;
    EXPECT_EQ(phonelink::importTourList(phonelink::parseMessage(QString::fromLatin1(line)), &refused), 2);
    EXPECT_EQ(refused, QStringList { "Riesig" });
    GeoObjectManager* manager = GeoObjectManager::instance();
    ASSERT_EQ(manager->topLevelCount(), 2);
    EXPECT_EQ(manager->topLevelAt(0)->name(), "Klein");
    EXPECT_EQ(static_cast<Path*>(manager->topLevelAt(0))->pointCount(), 3);
    EXPECT_EQ(manager->topLevelAt(1)->name(), "Auch klein");
}

// The time stamps are the start of 1970 in local time plus the seconds, as QDateTime::addSecs
// gives them, also across the changes of summer time.
TEST_F(PhoneTourSizeTest, TimesAreTheSecondsAfterTheLocalStartOf1970)
{
    const QByteArray zone = qgetenv("TZ");
    qputenv("TZ", "Europe/Berlin");
    tzset();
    const QDateTime start(QDate(1970, 1, 1), QTime(0, 0), Qt::LocalTime);
    const std::int32_t seconds[]
        = { 1, 86400, 1711846799, 1711846800, 1711850400, 1729990799, 1729994400, -3600, 2147483647 };
    Path tour(5);
    tour.setName("Zeiten");
    for (const std::int32_t s : seconds) {
        PathPoint p;
        p.setGeoPosition(9, 48);
        p.setDateTime(start.addSecs(s));
        tour.appendPoint(p, true);
    }
    QString saved = phonelink::saveTourMessage(tour);
    saved.chop(2);
    const QString line = "{\"cmd\":\"TOURLISTRESPONSE\",\"tourList\":[{" + saved.mid(saved.indexOf("\"name\"")) + "}]}";
    EXPECT_EQ(phonelink::importTourList(phonelink::parseMessage(line)), 1);
    const auto* imported = static_cast<const Path*>(GeoObjectManager::instance()->topLevelAt(0));
    ASSERT_TRUE(imported);
    ASSERT_EQ(imported->pointCount(), static_cast<int>(std::size(seconds)));
    for (int i = 0; i < imported->pointCount(); ++i) {
        const QDateTime expected = start.addSecs(seconds[i]);
        EXPECT_EQ(imported->pointAt(i)->dateTime(), expected) << seconds[i];
        EXPECT_EQ(imported->pointAt(i)->dateTime().timeSpec(), Qt::LocalTime) << seconds[i];
        EXPECT_EQ(imported->pointAt(i)->dateTime().toString(Qt::ISODate), expected.toString(Qt::ISODate)) << seconds[i];
    }
    if (zone.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", zone);
    tzset();
}

// As the user has it: the phone answers the request for its tours; the window says what it did not
// import and closes, whether a tour was too large or the whole answer too long for the link.
TEST_F(PhoneTourSizeTest, TheWindowSaysWhatItRefusedAndDoesNotWaitOn)
{
    struct Case {
        const char* what;
        QByteArray answer;
        QStringList boxes;
        int imported;
    };
    const QByteArray tooLong(Connection::maxLineBytes + 1024, '?');
    const Case cases[] = {
        { "a tour over the bound",
            "{\"cmd\":\"TourListResponse\",\"tourList\":[" + tourOfRecords("Fünf Wochen", phonelink::maxTourPoints + 5)
                + "," + tourOfRecords("Heute", 4) + "]}\n",
            { "Tour zu groß: Die Tour \"Fünf Wochen\" hat mehr als 1.000.000 Punkte. So große Touren kann das "
              "Programm nicht aufnehmen; sie wurde nicht importiert.",
                "Import erfolgreich: Es wurde eine Linie importiert." },
            1 },
        { "an answer longer than a line may be",
            "{\"cmd\":\"TourListResponse\",\"tourList\":[{\"name\":\"x\",\"encodedLatLngs\":\"" + tooLong + "\"}]}\n",
            { "Touren zu groß: Die Touren des Telefons sind zusammen länger als 32 MB und wurden nicht importiert." },
            0 },
    };
    for (const Case& c : cases) {
        prompter.texts.clear();
        GeoObjectManager::instance()->deleteAll();
        WinIPhoneConnect window(nullptr, Qt::WindowFlags());
        TestPhone phone;
        ASSERT_TRUE(pair(window, phone, 4711)) << c.what;
        window.radio_GetLines->setChecked(true);
        window.slotContinue();
        EXPECT_EQ(phone.waitForLine(), phonelink::tourListRequest().trimmed().toLatin1()) << c.what;
        phone.send(QString::fromUtf8(c.answer).toUtf8());
        ASSERT_TRUE(waitForPhoneLink([&] { return !window.isAwaitingTours() && !window.isVisible(); }, 20000))
            << c.what << ": the window still waits";
        EXPECT_EQ(prompter.texts, c.boxes) << c.what;
        EXPECT_EQ(GeoObjectManager::instance()->topLevelCount(), c.imported) << c.what;
    }
}

} // namespace phone_tour_size_test
