/*
 * Tests the reader of Ciclo HAC training files and the dialog that lays a training onto a path,
 * without any sample files. An image builder writes start, sample, partial and end records into a
 * ring in memory and turns them into the file bytes of one of three variants, checksum included.
 * The fixture writes these bytes to a temporary folder, the reader or the dialog loads them, and
 * the expected numbers follow from the sample words by hand. A prompter that answers at once
 * stands in for message boxes, the file choice and the running of the dialog, so the tests need no
 * user. Its answers must be set before the dialog loads or runs.
 */
#include "devices/files/CicloHac.h"
#include "devices/WinCicloHac.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathPoint.h"

#include "app/Prompt.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QListWidget>

#include <random>

namespace {

// Records every box.
class RecordingPrompter : public Prompter {
public:
    QMessageBox::StandardButton message(PromptIcon, QWidget*, const QString& title, const QString& text,
        QMessageBox::StandardButtons, QMessageBox::StandardButton) override
    {
        // Title and text are joined, so that one string comparison in a test covers both.
        messages << title + ": " + text;
        return QMessageBox::Ok;
    }
    QStringList openFileNames(QWidget*, const QString&, const QString&, const QString&) override { return files; }
    int execDialog(QDialog*) override { return dialogResult; }
    QStringList messages;
    QStringList files;
    int dialogResult = QDialog::Accepted;
};

quint8 bcd(int v)
{
    // One decimal digit per half byte: 30 becomes 0x30. Holds for 0 to 99.
    return static_cast<quint8>((v / 10) << 4 | (v % 10));
}

// A sample word: distance in 10 m units, height step (signed 6 bits), pulse step (signed 4 bits).
quint16 sample(int tens, int height, int pulse)
{
    // The masks keep the two's complement of negative steps: a height step of -2 is stored as 62,
    // a pulse step of -8 as 8. sample(5, 3, 1) is 5 + 192 + 4096, or 0x10C5.
    return static_cast<quint16>((tens & 0x3f) | (height & 0x3f) << 6 | (pulse & 0xf) << 12);
}

// Builds the memory image of one variant by code: records go into the ring one after another.
class HacImage {
public:
    explicit HacImage(int variant)
        : variant(variant)
    {
        // Sizes in bytes. Variant 3 carries its own 6-byte header and 2-byte checksum around 32768
        // words: 6 + 65536 + 2 = 65544. The other two images hold words only; file() adds the
        // header and checksum.
        image = QByteArray(variant == 1 ? 32768 : variant == 2 ? 65680 : 65544, '\0');
        if (variant == 3)
            image.replace(0, 6, QByteArray("AFRO\x03\x00", 6));
        // The ring's bounds are word indexes into the image, the end exclusive. In variant 3 they
        // count the three header words too, so its end, 32771, is byte 65542, where the checksum
        // starts. In each variant the span divides evenly into records of 8 words.
        first = variant == 1 ? 152 : variant == 2 ? 160 : 1027;
        ringEnd = variant == 1 ? 16384 : variant == 2 ? 32768 : 32771;
        if (variant == 1)
            setWord(256, 0xB734);
        if (variant == 2)
            setWord(256, 0xC831);
        setYear(2008);
        next = first;
    }
    void setWord(int offset, quint16 w)
    {
        // Low byte first, at a byte offset, unlike the word indexes used for records.
        image[offset] = static_cast<char>(w & 0xff);
        image[offset + 1] = static_cast<char>(w >> 8);
    }
    void setYear(int year)
    {
        // The year is stored as four decimal digits, 2008 as 0x2008. Variant 3 gets none, as its
        // image has no place for it here.
        if (variant != 3)
            setWord(variant == 1 ? 284 : 260,
                static_cast<quint16>((year / 1000) << 12 | (year / 100 % 10) << 8 | (year / 10 % 10) << 4 | year % 10));
    }
    quint8 kind(int k) const
    {
        // The first byte of a record tells its kind: 0 start, 1 samples, 2 partial, 3 end. Variant
        // 1 uses A0, B0, C0 and D0, the others AA, BB, CC and DD.
        return variant == 1 ? static_cast<quint8>(0xA0 + 0x10 * k) : static_cast<quint8>(0xAA + 0x11 * k);
    }
    // Writes a record at the next place (or at a given word index) and returns its word index.
    int record(QByteArray bytes, int at = -1)
    {
        // A record at a given index leaves `next` alone, so a test can place some by hand and go
        // on filling from where it was. The builder does not wrap at the ring's end: the test must
        // set `next` back itself. `bytes` must be 16 long, or the image would change its size.
        const int index = at >= 0 ? at : next;
        image.replace(2 * index, 16, bytes);
        if (at < 0)
            next += 8;
        return index;
    }
    int start(int day, int month, int hour, int minute, int height, int pulse, int intervalCode = 3, int at = -1)
    {
        QByteArray r(16, '\0');
        r[0] = static_cast<char>(kind(0));
        // The codes used in these tests stand for seconds per sample: 0 for 2, 1 for 5, 3 for 20.
        // A full record of six samples thus lasts 12, 30 or 120 seconds.
        r[1] = static_cast<char>(intervalCode);
        r[2] = 0x01; // a link word that names no record
        r[4] = static_cast<char>(bcd(minute));
        r[5] = static_cast<char>(bcd(hour));
        r[6] = static_cast<char>(bcd(day));
        r[7] = static_cast<char>(bcd(month));
        r[12] = static_cast<char>(height & 0xff);
        r[13] = static_cast<char>(height >> 8 & 0xff);
        r[14] = static_cast<char>(pulse & 0xff);
        // Variant 3 keeps the start pulse in one byte, so its high byte stays zero.
        r[15] = static_cast<char>(variant == 3 ? 0 : pulse >> 8 & 0xff);
        return record(r, at);
    }
    int samples(int cadence, std::array<quint16, 6> words, int at = -1)
    {
        QByteArray r(16, '\0');
        r[0] = static_cast<char>(kind(1));
        r[2] = static_cast<char>(cadence);
        for (int k = 0; k < 6; ++k) {
            r[4 + 2 * k] = static_cast<char>(words[k] & 0xff);
            r[5 + 2 * k] = static_cast<char>(words[k] >> 8);
        }
        return record(r, at);
    }
    int partial(int seconds, std::array<quint16, 6> words)
    {
        QByteArray r(16, '\0');
        r[0] = static_cast<char>(kind(2));
        // The seconds covered stand one byte earlier in variant 3 than in the others.
        r[variant == 3 ? 2 : 3] = static_cast<char>(seconds);
        for (int k = 0; k < 6; ++k) {
            r[4 + 2 * k] = static_cast<char>(words[k] & 0xff);
            r[5 + 2 * k] = static_cast<char>(words[k] >> 8);
        }
        return record(r);
    }
    int end(int at = -1)
    {
        QByteArray r(16, '\0');
        r[0] = static_cast<char>(kind(3));
        r[2] = 0x01;
        return record(r, at);
    }
    // The file bytes of the variant, with a correct checksum unless told otherwise.
    QByteArray file(int checksumError = 0) const
    {
        // Variant 1 is a text file: each word as four upper-case hex digits and a blank, then the
        // 16-bit sum of all words. Padding matters, as a zero word would otherwise be a single
        // digit.
        if (variant == 1) {
            QByteArray out = "AFRO ";
            quint16 sum = 0;
            for (int i = 0; i < 16384; ++i) {
                // Through quint8, because char may be signed: a low byte of 0x80 or more would
                // else spread its sign over the high byte and spoil word and sum.
                const quint16 w = static_cast<quint16>(
                    static_cast<quint8>(image[2 * i]) | static_cast<quint8>(image[2 * i + 1]) << 8);
                sum = static_cast<quint16>(sum + w);
                out += QByteArray::number(w, 16).rightJustified(4, '0').toUpper() + " ";
            }
            out += QByteArray::number(static_cast<quint16>(sum + checksumError), 16).rightJustified(4, '0') + "\n";
            return out;
        }
        quint16 sum = 0;
        // Variant 3 leaves its 6 header bytes out of the sum. Variant 2 sums its whole image,
        // 32840 words, because its header is only put in front below.
        const int from = variant == 2 ? 0 : 6;
        const int words = variant == 2 ? 32840 : 32768;
        for (int i = 0; i < words; ++i)
            sum = static_cast<quint16>(
                sum + (static_cast<quint8>(image[from + 2 * i]) | static_cast<quint8>(image[from + 2 * i + 1]) << 8));
        sum = static_cast<quint16>(sum + checksumError);
        // The checksum follows the image as four hex digits in variant 2, but goes into the last
        // two bytes of the image as a binary word in variant 3.
        if (variant == 2)
            return QByteArray("AFRO\x02\x00", 6) + image + QByteArray::number(sum, 16).rightJustified(4, '0');
        QByteArray out = image;
        out[65542] = static_cast<char>(sum & 0xff);
        out[65543] = static_cast<char>(sum >> 8);
        return out;
    }

    int variant;
    QByteArray image;
    int first, ringEnd, next;
};

class CicloHacTest : public testing::Test {
protected:
    // The replaced prompter is put back in TearDown, since this one is a member of the fixture and
    // dies with it.
    void SetUp() override { previous = setPrompter(&prompter); }
    void TearDown() override { setPrompter(previous); }
    QString write(const QByteArray& bytes)
    {
        // The counter gives each file its own name, so a test can hold several at once.
        const QString name = QString::fromStdString(folder.path()) + "/t" + QString::number(++files) + ".dat";
        QFile f(name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        // The file is flushed and closed when `f` goes out of scope here, before the caller opens
        // it by name.
        return name;
    }
    RecordingPrompter prompter;
    Prompter* previous = nullptr;
    TempFolder folder { "ciclohac" };
    int files = 0;
};

} // namespace

// One ride through all three variants. Twelve samples of 20 s last 240 s, but the two without
// distance do not count as moving, which leaves 200 s. Ten samples of 50 m and 3 m give 500 m and
// an ascent of 30 m.
TEST_F(CicloHacTest, DecodesATrainingOfEachVariant)
{
    for (int variant : { 1, 2, 3 }) {
        HacImage hac(variant);
        hac.start(14, 7, 9, 30, 500, 100);
        // Two records of 6 x 20 s: 10 samples of 50 m, rising 3 m each, pulse +1 step each.
        hac.samples(80,
            { sample(5, 3, 1), sample(5, 3, 1), sample(5, 3, 1), sample(5, 3, 1), sample(5, 3, 1), sample(0, 0, 0) });
        hac.samples(90,
            { sample(5, 3, 1), sample(5, 3, 1), sample(5, 3, 1), sample(5, 3, 1), sample(5, 3, 1), sample(0, 0, 0) });
        hac.end();
        CicloHac reader(write(hac.file()));
        ASSERT_EQ(reader.trainingCount(), 1) << variant;
        const TrainingData t = reader.training(0);
        // A pulse step counts two beats in variants 1 and 2 and one in variant 3, so the ten steps
        // end at 120 or 110.
        const int factor = variant == 3 ? 1 : 2;
        EXPECT_TRUE(t.valid);
        EXPECT_EQ(t.variant, variant);
        EXPECT_EQ(t.interval, 20);
        EXPECT_EQ(t.duration, 240);
        EXPECT_EQ(t.movingTime, 200);
        EXPECT_EQ(t.distance, 500);
        EXPECT_EQ(t.ascent, 30);
        EXPECT_EQ(t.descent, 0);
        EXPECT_EQ(t.maxPulse, 100 + 10 * factor);
        // The date in variant 3 comes out in 2009, although the builder wrote no year for it.
        EXPECT_EQ(t.start, QDateTime(QDate(variant == 3 ? 2009 : 2008, 7, 14), QTime(9, 30))) << variant;
        EXPECT_EQ(reader.trainingValueAt(0, CicloHac::heightKind, false, 0), 500);
        EXPECT_EQ(reader.trainingValueAt(0, CicloHac::heightKind, false, 20), 503);
        EXPECT_EQ(reader.trainingValueAt(0, CicloHac::heightKind, false, 30), 504); // 503 + 1.5, truncated
        // By distance this time: 100 m is the end of the second sample, so 500 + 2 x 3.
        EXPECT_EQ(reader.trainingValueAt(0, CicloHac::heightKind, true, 100), 506);
        EXPECT_EQ(reader.trainingValueAt(0, CicloHac::pulseKind, false, 40), 100 + 2 * factor);
        // 140 s lies in the second record, which begins at 120 s and has the cadence 90.
        EXPECT_EQ(reader.trainingValueAt(0, CicloHac::cadenceKind, false, 140), 90);
        // -1 answers a place past the end, a kind that is none of the three, and a training that
        // does not exist.
        EXPECT_EQ(reader.trainingValueAt(0, CicloHac::heightKind, false, 241), -1);
        EXPECT_EQ(reader.trainingValueAt(0, 1, false, 20), -1);
        EXPECT_EQ(reader.trainingValueAt(1, CicloHac::heightKind, false, 20), -1);
        EXPECT_FALSE(reader.trainingLabel(0).isEmpty());
        EXPECT_TRUE(reader.trainingLabel(1).isEmpty());
    }
    EXPECT_TRUE(prompter.messages.isEmpty());
}

TEST_F(CicloHacTest, RefusesDamagedFiles)
{
    HacImage good(2);
    good.start(1, 6, 8, 0, 0, 0);
    for (int i = 0; i < 2; ++i)
        good.samples(0,
            { sample(1, 0, 0), sample(1, 0, 0), sample(1, 0, 0), sample(1, 0, 0), sample(1, 0, 0), sample(1, 0, 0) });
    good.end();
    HacImage otherDevice = good;
    otherDevice.setWord(256, 0xC832);
    QByteArray kind0 = good.file();
    // Byte 4 of the file is the variant number in the header, 2 before this change.
    kind0[4] = 0;
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        { "checksum", good.file(1) },
        { "device", otherDevice.file() },
        { "kind 0", kind0 },
        { "short", good.file().left(60000) },
        { "magic", "AFRX" + good.file().mid(4) },
        { "empty", QByteArray() },
    };
    for (const auto& c : cases) {
        CicloHac reader(write(c.bytes));
        EXPECT_EQ(reader.trainingCount(), 0) << c.what;
    }
    // The undamaged file must load, or the zeros above would prove nothing: its 240 s also clear
    // the minimum length.
    EXPECT_EQ(CicloHac(write(good.file())).trainingCount(), 1);
    EXPECT_EQ(CicloHac(QString::fromStdString(folder.path()) + "/missing.dat").trainingCount(), 0);
}

// The limit is tested from both sides: 180 s stay and 179 s are dropped. The trainings are written
// out of date order, so the expected order 5, 20, 20 and 25 May can only come from sorting.
TEST_F(CicloHacTest, KeepsTrainingsOfThreeMinutesAndSortsThemByStart)
{
    HacImage hac(3);
    auto training = [&hac](int day, int records, int partialSeconds, int intervalCode) {
        hac.start(day, 5, 10, 0, 0, 0, intervalCode);
        for (int i = 0; i < records; ++i)
            hac.samples(0,
                { sample(1, 0, 0), sample(1, 0, 0), sample(1, 0, 0), sample(1, 0, 0), sample(1, 0, 0),
                    sample(1, 0, 0) });
        if (partialSeconds > 0)
            hac.partial(partialSeconds,
                { sample(1, 0, 0), sample(1, 0, 0), sample(1, 0, 0), sample(1, 0, 0), sample(1, 0, 0),
                    sample(1, 0, 0) });
        hac.end();
    };
    training(20, 6, 0, 1); // 6 x 30 s: 180 s
    training(10, 5, 29, 1); // 150 s and 5 + 5 + 5 + 5 + 5 + 4: 179 s, dropped
    training(5, 8, 0, 1);
    training(20, 12, 0, 1);
    training(25, 2, 40, 3); // 240 s, and 40 s at 20 s: two samples counting 20 and 0
    CicloHac reader(write(hac.file()));
    ASSERT_EQ(reader.trainingCount(), 4);
    EXPECT_EQ(reader.training(0).start.date(), QDate(2009, 5, 5));
    EXPECT_EQ(reader.training(1).duration, 180); // equal starts keep their ring order
    EXPECT_EQ(reader.training(2).duration, 360);
    EXPECT_EQ(reader.training(3).duration, 260);
    // Twelve full and two partial samples of 10 m each. The partial sample that counts 0 s still
    // adds its distance.
    EXPECT_EQ(reader.training(3).distance, 140);
    EXPECT_EQ(reader.trainingValueAt(3, CicloHac::heightKind, false, 260), 0);
}

TEST_F(CicloHacTest, PartialRecordsNeverReadPastTheirWords)
{
    HacImage hac(3);
    // Room for exactly 17 records before the ring's end: the start, 15 full ones and the partial
    // one.
    hac.next = hac.ringEnd - 8 * 17;
    hac.start(1, 1, 8, 0, 100, 0, 0); // every 2 s
    for (int i = 0; i < 15; ++i)
        hac.samples(0,
            { sample(1, 1, 0), sample(1, 1, 0), sample(1, 1, 0), sample(1, 1, 0), sample(1, 1, 0), sample(1, 1, 0) });
    // 255 s at 2 s would be 128 words; the record holds 6, and it is the last one of the ring.
    ASSERT_EQ(
        hac.partial(255,
            { sample(1, 1, 0), sample(1, 1, 0), sample(1, 1, 0), sample(1, 1, 0), sample(1, 1, 0), sample(1, 1, 0) }),
        hac.ringEnd - 8);
    // The training goes on at the ring's start, with one more full record before its end record.
    hac.next = hac.first;
    hac.samples(
        0, { sample(1, 0, 0), sample(1, 0, 0), sample(1, 0, 0), sample(1, 0, 0), sample(1, 0, 0), sample(1, 0, 0) });
    hac.end();
    CicloHac reader(write(hac.file()));
    ASSERT_EQ(reader.trainingCount(), 1);
    // Fifteen records of 12 s, then the partial one held to its six words, 12 s, then the one
    // after the wrap.
    EXPECT_EQ(reader.training(0).duration, 180 + 12 + 12);
    // 17 records of six samples are 102 samples of 10 m. The height below is 100 plus one metre
    // for each of the 96 samples before the wrap.
    EXPECT_EQ(reader.training(0).distance, 1020);
    EXPECT_EQ(reader.trainingValueAt(0, CicloHac::heightKind, true, 1020), 196);
}

TEST_F(CicloHacTest, ATrainingOverTheRingEndIsCompletedFromTheStart)
{
    HacImage hac(2);
    // Two records before the end: the start record takes the first place, one sample record the
    // last. As both are placed by index, `next` still points to the ring's start, where the rest
    // goes.
    const int startAt = hac.ringEnd - 16;
    hac.start(3, 3, 7, 15, 0, 0, 3, startAt);
    hac.samples(0,
        { sample(2, 0, 0), sample(2, 0, 0), sample(2, 0, 0), sample(2, 0, 0), sample(2, 0, 0), sample(2, 0, 0) },
        startAt + 8);
    hac.samples(
        0, { sample(2, 0, 0), sample(2, 0, 0), sample(2, 0, 0), sample(2, 0, 0), sample(2, 0, 0), sample(2, 0, 0) });
    hac.end();
    // A training after the wrapped one was read in the first pass, and only then.
    hac.start(4, 3, 7, 15, 0, 0);
    for (int i = 0; i < 3; ++i)
        hac.samples(0,
            { sample(2, 0, 0), sample(2, 0, 0), sample(2, 0, 0), sample(2, 0, 0), sample(2, 0, 0), sample(2, 0, 0) });
    hac.end();
    CicloHac reader(write(hac.file()));
    ASSERT_EQ(reader.trainingCount(), 2);
    // Six samples of 20 m from each side of the wrap; only half of that would be found without
    // going on at the start.
    EXPECT_EQ(reader.training(0).distance, 240);
    EXPECT_EQ(reader.training(0).startIndex, startAt);
    // The later training lies wholly inside the ring and is numbered first, though sorting by
    // start time puts it second.
    EXPECT_EQ(reader.training(1).number, 0);
}

// The pulse starts at 0 and each step is -8, the lowest that four bits hold. The value must stay
// at 0, and the average must cope with having no pulse to count.
TEST_F(CicloHacTest, AveragePulseWithoutPulseSamplesIsZero)
{
    HacImage hac(3);
    hac.start(2, 2, 8, 0, 0, 0);
    for (int i = 0; i < 2; ++i)
        hac.samples(0,
            { sample(1, 0, -8), sample(1, 0, -8), sample(1, 0, -8), sample(1, 0, -8), sample(1, 0, -8),
                sample(1, 0, -8) });
    hac.end();
    CicloHac reader(write(hac.file()));
    ASSERT_EQ(reader.trainingCount(), 1);
    EXPECT_EQ(reader.training(0).averagePulse, 0);
    EXPECT_EQ(reader.trainingValueAt(0, CicloHac::pulseKind, false, 200), 0);
}

// Just one sample has a height step, so the ascent shows directly how a step of 20 is read: 44 m
// in variant 1, 16 m in variant 2. Small steps, such as the 3 in the first test, count as they
// are.
TEST_F(CicloHacTest, HeightStepsAndDatesOfTheOldDevice)
{
    HacImage hac(1);
    hac.setYear(2004);
    hac.start(29, 2, 8, 0, 0, 0);
    hac.samples(
        0, { sample(1, 20, 0), sample(1, 0, 0), sample(1, 0, 0), sample(1, 0, 0), sample(1, 0, 0), sample(1, 0, 0) });
    hac.samples(
        0, { sample(1, 0, 0), sample(1, 0, 0), sample(1, 0, 0), sample(1, 0, 0), sample(1, 0, 0), sample(1, 0, 0) });
    hac.end();
    CicloHac reader(write(hac.file()));
    ASSERT_EQ(reader.trainingCount(), 1);
    EXPECT_EQ(reader.training(0).ascent, 44); // 7 * 20 - 96
    EXPECT_EQ(reader.training(0).start.date(), QDate(2004, 3, 1));
    EXPECT_EQ(prompter.messages, QStringList({ "Ciclo Hac: Datum des HAC4 einstellen, Datumsfehler!" }));

    // Emptied so that the comparison below sees only the boxes of the second file.
    prompter.messages.clear();
    HacImage later(1);
    later.setYear(2010);
    later.start(30, 2, 8, 0, 0, 0);
    later.samples(
        0, { sample(1, 20, 0), sample(1, 0, 0), sample(1, 0, 0), sample(1, 0, 0), sample(1, 0, 0), sample(1, 0, 0) });
    later.samples(
        0, { sample(1, 0, 0), sample(1, 0, 0), sample(1, 0, 0), sample(1, 0, 0), sample(1, 0, 0), sample(1, 0, 0) });
    later.end();
    CicloHac wrong(write(later.file()));
    // A date that cannot exist costs the training its start time, not its place in the list.
    ASSERT_EQ(wrong.trainingCount(), 1);
    EXPECT_FALSE(wrong.training(0).start.date().isValid());
    EXPECT_EQ(
        prompter.messages, QStringList({ "Ciclo Hac: Fehler beim Konvertieren des Datumsformates (j=2010,m=2,d=30)" }));

    HacImage newer(2);
    newer.start(1, 1, 8, 0, 0, 0);
    newer.samples(
        0, { sample(1, 20, 0), sample(1, 0, 0), sample(1, 0, 0), sample(1, 0, 0), sample(1, 0, 0), sample(1, 0, 0) });
    newer.samples(
        0, { sample(1, 0, 0), sample(1, 0, 0), sample(1, 0, 0), sample(1, 0, 0), sample(1, 0, 0), sample(1, 0, 0) });
    newer.end();
    EXPECT_EQ(CicloHac(write(newer.file())).training(0).ascent, 16);
}

// There is no expected result: the test passes when every round runs to its end. The fixed seed
// gives the same damage on each run, so a failing round can be repeated.
TEST_F(CicloHacTest, RandomAndTruncatedFilesNeverReadOutside)
{
    HacImage hac(3);
    hac.start(1, 6, 8, 0, 0, 0, 0);
    for (int i = 0; i < 40; ++i)
        hac.samples(7,
            { sample(3, 2, 1), sample(3, -2, -1), sample(3, 1, 0), sample(3, 0, 2), sample(3, 0, 0), sample(3, 0, 0) });
    hac.partial(11, { sample(1, 1, 1), 0, 0, 0, 0, 0 });
    hac.end();
    std::mt19937 random(110);
    for (int round = 0; round < 30; ++round) {
        HacImage damaged = hac;
        damaged.variant = 1 + round % 3;
        // The image was built for variant 3 and is cut or filled with zeros to the size file()
        // reads for the other variants; a shorter one would be read past its end here in the test.
        if (damaged.variant != 3)
            damaged.image = damaged.image.left(damaged.variant == 1 ? 32768 : 65680)
                                .leftJustified(damaged.variant == 1 ? 32768 : 65680, '\0');
        // Bytes 6 up to the third last are hit, which spares the header and checksum place of
        // variant 3.
        for (int k = 0; k < 3000; ++k)
            damaged.image[6 + static_cast<int>(random() % (damaged.image.size() - 8))]
                = static_cast<char>(random() % 256);
        // Set again after the noise, as a wrong word here makes the reader refuse the file before
        // it looks at any record.
        if (damaged.variant == 2)
            damaged.setWord(256, 0xC831);
        // Built after the damage, so the checksum fits the damaged bytes and does not stop the
        // reader early. Odd rounds are then cut at a random length.
        QByteArray bytes = damaged.file();
        if (round % 2)
            bytes.truncate(static_cast<int>(random() % bytes.size()));
        CicloHac reader(write(bytes));
        for (int i = 0; i < reader.trainingCount(); ++i)
            for (int kind : { CicloHac::heightKind, CicloHac::pulseKind, CicloHac::cadenceKind })
                reader.trainingValueAt(i, kind, round % 4 == 0, 30);
    }
    SUCCEED();
}

namespace {

// A training of 240 s at 20 s: 12 samples of 50 m each, rising 2 m and pulse +1 step each, cadence 70.
QByteArray rideFile()
{
    HacImage hac(3);
    hac.start(14, 7, 9, 30, 500, 100);
    for (int i = 0; i < 2; ++i)
        hac.samples(70,
            { sample(5, 2, 1), sample(5, 2, 1), sample(5, 2, 1), sample(5, 2, 1), sample(5, 2, 1), sample(5, 2, 1) });
    hac.end();
    return hac.file();
}

// A line along the map's x axis with points at the given distances (metres).
std::unique_ptr<Path> line(std::initializer_list<double> at)
{
    auto path = std::make_unique<Path>(Path::lineType);
    for (double x : at) {
        PathPoint p;
        // All points share one y, so the distance along the path is the difference in x; the 1000
        // drops out.
        p.setPosition(1000 + x, 2000);
        path->appendPoint(p, true);
    }
    return path;
}

} // namespace

// The training has 600 m. The point at 100 m falls on the end of the second sample, pulse 102 and
// height 504; the one at 125 m lies between two samples and gets an interpolated height.
TEST_F(CicloHacTest, TheDialogPutsTheTrainingOntoThePathByDistance)
{
    prompter.files = QStringList(write(rideFile()));
    auto path = line({ 0, 100, 125, 900 });
    // A height set beforehand, to show that the training's 500 replaces it.
    path->pointAt(0)->setHeight(7);
    WinCicloHac dialog;
    dialog.setPath(path.get());
    dialog.slotCicloLoad();
    ASSERT_EQ(dialog.listWidgetCicloSelect->count(), 1);
    EXPECT_EQ(dialog.run(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(path->pointAt(0)->pulse(), 100);
    EXPECT_DOUBLE_EQ(path->pointAt(0)->height(), 500);
    EXPECT_DOUBLE_EQ(path->pointAt(1)->pulse(), 100 + 2);
    EXPECT_DOUBLE_EQ(path->pointAt(1)->height(), 504);
    EXPECT_DOUBLE_EQ(path->pointAt(1)->rpm(), 70);
    EXPECT_DOUBLE_EQ(path->pointAt(2)->height(), 505); // halfway between 504 and 506
    // Beyond the training's 600 m: no values, the point keeps what it had.
    EXPECT_FALSE(path->pointAt(3)->hasPulse());
    EXPECT_FALSE(path->pointAt(3)->hasRpm());
    EXPECT_FALSE(path->pointAt(3)->hasHeight());
    // Values were placed by distance, and the path gets no times from the training.
    EXPECT_FALSE(path->pointAt(0)->dateTime().isValid());
}

// With no distance to go by, the 240 s are spread over the path's length: the point at 250 of 1000
// m gets a quarter, 60 s, which is three samples and so pulse 103. A path that has times keeps
// them, and is matched by the seconds since its first point.
TEST_F(CicloHacTest, TheDialogGivesAPathWithoutTimesTheTrainingsTimes)
{
    // A training without distance: every sample stands still.
    HacImage hac(3);
    hac.start(14, 7, 9, 30, 500, 100);
    for (int i = 0; i < 2; ++i)
        hac.samples(0,
            { sample(0, 0, 1), sample(0, 0, 1), sample(0, 0, 1), sample(0, 0, 1), sample(0, 0, 1), sample(0, 0, 1) });
    hac.end();
    prompter.files = QStringList(write(hac.file()));
    const QDateTime start(QDate(2009, 7, 14), QTime(9, 30));
    auto path = line({ 0, 250, 1000 });
    auto still = line({ 0, 0 });
    auto timed = line({ 0, 10 });
    timed->pointAt(0)->setDateTime(QDateTime(QDate(2020, 1, 1), QTime(12, 0)));
    timed->pointAt(1)->setDateTime(QDateTime(QDate(2020, 1, 1), QTime(12, 1)));
    for (Path* target : { path.get(), still.get(), timed.get() }) {
        WinCicloHac dialog;
        dialog.setPath(target);
        dialog.slotCicloLoad();
        EXPECT_EQ(dialog.run(), QDialog::Accepted);
    }
    EXPECT_EQ(path->pointAt(0)->dateTime(), start);
    EXPECT_EQ(path->pointAt(1)->dateTime(), start.addSecs(60));
    EXPECT_EQ(path->pointAt(2)->dateTime(), start.addSecs(240));
    EXPECT_DOUBLE_EQ(path->pointAt(1)->pulse(), 103);
    EXPECT_EQ(still->pointAt(1)->dateTime(), start); // length 0: every point at the start
    EXPECT_EQ(timed->pointAt(1)->dateTime(), QDateTime(QDate(2020, 1, 1), QTime(12, 1))); // times kept
    EXPECT_DOUBLE_EQ(timed->pointAt(1)->pulse(), 103);
}

// Covers the ways to leave a path alone: no path set, a dialog that is cancelled, and a file
// choice of more than one file.
TEST_F(CicloHacTest, TheDialogChangesNothingWithoutPathOrOnCancel)
{
    prompter.files = QStringList(write(rideFile()));
    {
        WinCicloHac dialog;
        dialog.slotCicloLoad();
        EXPECT_EQ(dialog.listWidgetCicloSelect->count(), 1);
        EXPECT_EQ(dialog.run(), QDialog::Accepted);
    }
    auto path = line({ 0, 100 });
    prompter.dialogResult = QDialog::Rejected;
    WinCicloHac dialog;
    dialog.setPath(path.get());
    dialog.slotCicloLoad();
    EXPECT_EQ(dialog.run(), QDialog::Rejected);
    EXPECT_FALSE(path->pointAt(1)->hasPulse());
    prompter.files << prompter.files; // two files: nothing is loaded
    WinCicloHac other;
    other.slotCicloLoad();
    EXPECT_EQ(other.listWidgetCicloSelect->count(), 0);
    EXPECT_EQ(other.windowTitle(), "Ciclo Import");
}
