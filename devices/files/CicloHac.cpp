/*
 * Turns a dump that begins with "AFRO" into a list of trainings and answers height, pulse and
 * cadence queries on them. The constructor does all the reading: readImage brings three file
 * layouts to one little-endian byte image and checks its sum, walkRing follows the 16-byte records
 * from start to end, and completeTraining dates and stores each accepted training. variantValue
 * and subTypeValue must be set before the walk, because record kinds and sample decoding depend on
 * them. trainingValueAt decodes the stored records a second time, so its arithmetic has to match
 * that of walkRing.
 */
#include "devices/files/CicloHac.h"

#include "app/Prompt.h"
#include "geometry/base/ErrorReporting.h"

#include <QFile>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int recordWords = 8;
// Five leading bytes, then 16384 values and their sum at five characters each: 5 + 5 * 16385 =
// 81930.
constexpr int variant1Length = 81930;
constexpr int variant1Values = 16384;
constexpr int variant2Image = 65680;
// Six leading bytes, 32768 data words and a two-byte sum: 6 + 65536 + 2.
constexpr int variant3Length = 65544;

enum Kind { startKind, samplesKind, partialKind, endKind, otherKind };

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    // Any other character counts as 0, so damaged text shows up only through the sum check.
    return 0;
}

quint16 hexWord(const char* text)
{
    return static_cast<quint16>(
        hexDigit(text[0]) << 12 | hexDigit(text[1]) << 8 | hexDigit(text[2]) << 4 | hexDigit(text[3]));
}

quint16 word(const QByteArray& bytes, int offset)
{
    // The casts to quint8 matter where char is signed: a byte such as 0xB7 would otherwise be
    // sign-extended and overwrite the high bits. The bytes 34 B7 give 0xB734.
    return static_cast<quint16>(static_cast<quint8>(bytes[offset]) | static_cast<quint8>(bytes[offset + 1]) << 8);
}

quint16 wordSum(const QByteArray& bytes, int offset, int count)
{
    // The sum wraps modulo 65536. The caller must make sure that count words lie within bytes.
    quint16 sum = 0;
    for (int i = 0; i < count; ++i)
        sum = static_cast<quint16>(sum + word(bytes, offset + 2 * i));
    return sum;
}

int bcd(quint8 byte)
{
    // 0x59 gives 59. Nibbles above 9 are not rejected, so callers have to check or limit the
    // result.
    return (byte >> 4) * 10 + (byte & 0x0f);
}

quint8 byteOf(std::uint32_t value, int index)
{
    return static_cast<quint8>(value >> (8 * index));
}

int signedBits(int value, int bits)
{
    // Reads the low bits as two's complement and ignores those above them, so callers need only
    // shift, not mask. With 6 bits, 0x3f gives 31 - 32 = -1.
    const int sign = 1 << (bits - 1);
    return (value & (sign - 1)) - (value & sign);
}

// The seconds that sample k of the n of a partial record counts: a full interval, the last one
// the remainder (0 for a whole multiple), unless the count was cut to the record's six words.
int partialSeconds(int seconds, int interval, int k, int n)
{
    // 45 s at an interval of 20 s give three samples of 20, 20 and 5 s. 50 s at 5 s would need
    // ten, so the record's six count 5 s each.
    const bool cut = seconds / interval + (seconds % interval > 0 ? 1 : 0) > n;
    return k < n - 1 || cut ? interval : seconds % interval;
}

void show(PromptIcon icon, const QString& text)
{
    promptMessage(icon, nullptr, QStringLiteral("Ciclo Hac"), text);
}

} // namespace

CicloHac::CicloHac(const QString& name)
    : fileName(name)
{
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) {
        reportError(4, "CicloHac::CicloHac(QStr fileName)", "File %s not found.\n", name.toLocal8Bit().constData());
        return;
    }
    // At most maxFileSize bytes are read, whatever the size of the file.
    const QByteArray bytes = file.read(maxFileSize);
    if (!readImage(bytes)) {
        image.clear();
        return;
    }
    int first = -1, ringEnd = 0;
    // The word at byte 256 selects the sub type. In variant 1 an unknown value falls back to sub
    // type 2; in variant 2 it leaves first at -1 and the list of trainings empty.
    const quint16 device = variantValue == 3 ? 0 : word(image, 256);
    if (variantValue == 1) {
        subTypeValue = device == 0xB734 ? 1 : device == 0xB735 ? 3 : 2;
        first = subTypeValue == 2 ? 144 : 152;
        ringEnd = 16384;
    } else if (variantValue == 2 && device == 0xC831) {
        subTypeValue = 4;
        first = 160;
        ringEnd = 32768;
    } else if (variantValue == 3) {
        // Ring limits are word indices into the image. Here the image keeps the file's six leading
        // bytes, so both limits are three words higher than a count from the data would be.
        first = 1027;
        ringEnd = 32771;
    }
    if (first < 0)
        return;
    walkRing(first, ringEnd);
    // Starts are exact only to the minute, so equal ones can occur; the stable sort leaves those
    // in ring order.
    std::stable_sort(trainings.begin(), trainings.end(),
        [](const TrainingData& a, const TrainingData& b) { return a.start < b.start; });
}

bool CicloHac::readImage(const QByteArray& file)
{
    // The size check also covers the read of byte 4 below.
    if (file.size() < 6 || !file.startsWith("AFRO"))
        return false;
    const char kind = file[4];
    if (file.size() == variant1Length || (kind != 0 && kind != 1 && kind != 2 && kind != 3)) {
        variantValue = 1;
        // One byte less than the nominal length is enough, since the sum's four digits end at byte
        // 81929 and the character after them is not read.
        if (file.size() < variant1Length - 1)
            return false;
        image.resize(2 * variant1Values);
        quint16 sum = 0;
        for (int i = 0; i < variant1Values; ++i) {
            const quint16 value = hexWord(file.constData() + 5 + 5 * i);
            sum = static_cast<quint16>(sum + value);
            // Stored low byte first, so that word() reads this image like the binary ones.
            image[2 * i] = static_cast<char>(value & 0xff);
            image[2 * i + 1] = static_cast<char>(value >> 8);
        }
        return sum == hexWord(file.constData() + 5 + 5 * variant1Values);
    }
    if (kind == 2) {
        variantValue = 2;
        if (file.size() < 6 + variant2Image + 4)
            return false;
        image = file.mid(6, variant2Image);
        return wordSum(image, 0, variant2Image / 2) == hexWord(file.constData() + 6 + variant2Image);
    }
    if (kind == 3) {
        variantValue = 3;
        if (file.size() < variant3Length)
            return false;
        image = file.left(variant3Length);
        // The sum covers the words from byte 6 up to the sum itself, which fills the last two
        // bytes.
        return wordSum(image, 6, 32768) == word(image, variant3Length - 2);
    }
    return false;
}

int CicloHac::heightStep(int v) const
{
    // Steps up to 15 either way count as they are, larger ones seven to one. The offset of 96
    // joins the two ranges: 15 gives 15, 16 gives 16, 17 gives 23.
    if (variantValue == 1)
        return v > 15 ? 7 * v - 96 : v < -15 ? 7 * v + 96 : v;
    return v > 16 ? 16 + (v - 16) / 112 : v < -16 ? -16 + (v + 16) / 112 : v;
}

int CicloHac::partialSecondsByte(const std::array<std::uint32_t, 4>& record) const
{
    const bool byte2 = (variantValue == 1 && subTypeValue == 2) || variantValue == 3;
    return byteOf(record[0], byte2 ? 2 : 3);
}

int CicloHac::partialSampleCount(const std::array<std::uint32_t, 4>& record, int interval) const
{
    const int seconds = partialSecondsByte(record);
    // Rounds up, so a started interval has a sample of its own: 45 s at 20 s give 3.
    const int n = seconds / interval + (seconds % interval > 0 ? 1 : 0);
    // The record holds six sample words: a larger count from the file is cut to those.
    return std::min(n, 6);
}

void CicloHac::walkRing(int first, int ringEnd)
{
    const int imageWords = image.size() / 2;
    // Joins eight words into four 32-bit values, low word first. It does not check the index; the
    // guard below and the loop condition keep it within the image.
    auto recordAt = [this](int index) {
        std::array<std::uint32_t, 4> r {};
        for (int k = 0; k < 4; ++k)
            r[k]
                = word(image, 2 * index + 4 * k) | static_cast<std::uint32_t>(word(image, 2 * index + 4 * k + 2)) << 16;
        return r;
    };
    auto kindOf = [this](const std::array<std::uint32_t, 4>& r) {
        const int b = byteOf(r[0], 0);
        // Variant 1 marks the kind in the high nibble of the first byte alone, the others in the
        // whole byte.
        const int k = variantValue == 1 ? b >> 4 : b;
        if (variantValue == 1)
            return k == 0xA ? startKind
                : k == 0xB  ? samplesKind
                : k == 0xC  ? partialKind
                : k == 0xD  ? endKind
                            : otherKind;
        return k == 0xAA ? startKind
            : k == 0xBB  ? samplesKind
            : k == 0xCC  ? partialKind
            : k == 0xDD  ? endKind
                         : otherKind;
    };
    // The first record is read again at the ring's end to decide about wrapping, so it must exist.
    if (first + recordWords > imageWords)
        return;

    TrainingData current;
    bool inTraining = false, wrapped = false;
    int pulse = 0, pulseSum = 0, pulseSamples = 0, samples = 0;
    // Adds one sample word to the current training: bits 0-5 are distance in units of 10 m, bits
    // 6-11 a signed height step, bits 12-15 a signed pulse step. 0x1043 means 30 m, one step up
    // and one pulse step up.
    auto sample = [&](quint16 w, int seconds, bool partial) {
        const int metres = (w & 0x3f) * 10;
        current.distance += metres;
        const int step = heightStep(signedBits(w >> 6, 6));
        // Height steps gather in carry until they reach 2 either way, so a +1 followed by a -1
        // adds neither ascent nor descent. Descent is summed as a positive number.
        carry += step;
        if (std::abs(carry) >= 2) {
            (carry > 0 ? current.ascent : current.descent) += std::abs(carry);
            carry = 0;
        }
        if (metres != 0)
            current.movingTime += seconds;
        const int pulseStep = signedBits(w >> 12, 4);
        // In variant 3 a step of -8 means no pulse was measured: the pulse stays as it was and the
        // sample is left out of the average.
        if (!(variantValue == 3 && pulseStep == -8)) {
            pulse += pulseStep * pulseFactor();
            current.maxPulse = std::max(current.maxPulse, pulse);
            pulseSum += pulse;
            ++pulseSamples;
        }
        if (partial)
            current.duration += seconds;
    };

    int position = first;
    while (position >= first && position + recordWords <= std::min(ringEnd, imageWords)) {
        const std::array<std::uint32_t, 4> r = recordAt(position);
        const Kind kind = kindOf(r);
        // A start record always begins afresh, so a training still open at this point is dropped.
        // Records met before the first start are passed over; they may be the tail of a training
        // that began near the ring's end.
        if (kind == startKind) {
            current = TrainingData();
            carry = 0;
            samples = 0;
            current.variant = variantValue;
            // The low two bits of byte 1 pick the interval, so the index cannot leave the table: 2
            // gives 10 s.
            current.interval = variantValue == 1 ? 20 : std::array<int, 4> { 2, 5, 10, 20 }[byteOf(r[0], 1) & 3];
            current.startRecord = r;
            current.startIndex = position;
            pulse = variantValue == 3 ? byteOf(r[3], 2) : static_cast<qint16>(r[3] >> 16);
            current.maxPulse = pulse;
            pulseSum = pulse;
            pulseSamples = 0;
            inTraining = true;
        } else if (inTraining && kind == samplesKind) {
            // The whole record's time is added here, which is why sample() gets false for partial;
            // true would count it twice.
            current.duration += 6 * current.interval;
            samples += 6;
            for (int k = 0; k < 6; ++k)
                sample(word(image, 2 * position + 4 + 2 * k), current.interval, false);
            // Keeps the raw 16 bytes for trainingValueAt, which does not go back to the image.
            current.sampleRecords << image.mid(2 * position, 16);
        } else if (inTraining && kind == partialKind) {
            const int seconds = partialSecondsByte(r);
            const int n = partialSampleCount(r, current.interval);
            samples += n;
            for (int k = 0; k < n; ++k) {
                sample(word(image, 2 * position + 4 + 2 * k), partialSeconds(seconds, current.interval, k, n), true);
            }
            current.partialRecord = r;
        } else if (inTraining && kind == endKind) {
            // The end record closes the training whether or not it is kept. One shorter than 180 s
            // is dropped without a message.
            inTraining = false;
            current.endRecord = r;
            current.endIndex = position;
            const int startLink = static_cast<int>(r[0] >> 16) & 0xffff;
            const int ownLink = static_cast<int>(current.startRecord[0] >> 16) & 0xffff;
            if (position == ownLink || position == startLink) {
                show(PromptIcon::Warning,
                    tr("Fehler beim Konvertieren von TrainingData Nr. %1, Inkonsitenz in Datenstruktur")
                        .arg(trainings.size() + 1));
            } else if (current.duration >= 180) {
                // Variant 3 counts only the samples that measured a pulse; none leaves the average 0.
                const int count = variantValue == 3 ? pulseSamples : samples;
                current.averagePulse = count > 0 ? pulseSum / count : 0;
                completeTraining(current);
            }
            // After the wrap only the training that crossed the ring's end was still missing; the
            // records behind it were read in the first pass.
            if (wrapped)
                break;
        }
        position += recordWords;
        if (position + recordWords > ringEnd) {
            // The walk goes round once at most, and only for an open training whose continuation
            // can lie at the ring's beginning. A start record there means that it has none.
            if (!inTraining || wrapped || kindOf(recordAt(first)) == startKind)
                break;
            wrapped = true;
            position = first;
        }
    }
}

void CicloHac::completeTraining(TrainingData& training)
{
    // Numbers count from 0 in ring order. The constructor sorts afterwards without renumbering, so
    // number can differ from the index in the list.
    training.number = trainings.size();
    training.valid = true;
    int year = 2009;
    if (variantValue != 3) {
        // The year is four decimal digits, one per nibble: 0x2008 gives 2008. It is stored once
        // per image and applies to all its trainings; variant 3 keeps the 2009 set above.
        const quint16 y = word(image, variantValue == 1 ? 284 : 260);
        year = (y >> 12 & 0xf) * 1000 + (y >> 8 & 0xf) * 100 + (y >> 4 & 0xf) * 10 + (y & 0xf);
    }
    const std::uint32_t r1 = training.startRecord[1];
    int month = bcd(byteOf(r1, 3));
    int day = bcd(byteOf(r1, 2));
    if (variantValue == 1 && month == 2 && (day == 29 || day == 30) && year >= 2003 && year <= 2009) {
        month = 3;
        day = day == 29 ? 1 : 2;
        show(PromptIcon::Information, tr("Datum des HAC4 einstellen, Datumsfehler!"));
    }
    QDate date(year, month, day);
    if (!date.isValid()) {
        show(PromptIcon::Warning,
            tr("Fehler beim Konvertieren des Datumsformates (j=%1,m=%2,d=%3)").arg(year).arg(month).arg(day));
        // The training is still stored, but its start is invalid and its label therefore empty.
        date = QDate();
    }
    // The remainders keep the time valid for QTime even when the bytes are out of range.
    training.start = QDateTime(date, QTime(bcd(byteOf(r1, 1)) % 24, bcd(byteOf(r1, 0)) % 60));
    trainings << training;
}

TrainingData CicloHac::training(int index) const
{
    return index >= 0 && index < trainings.size() ? trainings.at(index) : TrainingData();
}

QString CicloHac::trainingLabel(int index) const
{
    const TrainingData t = training(index);
    return t.valid ? t.start.toString(QLocale::system().dateTimeFormat(QLocale::ShortFormat)) : QString();
}

int CicloHac::trainingValueAt(int index, int kind, bool byDistance, int x) const
{
    const TrainingData t = training(index);
    if (!t.valid || x < 0 || x > (byDistance ? t.distance : t.duration))
        return -1;
    if (kind != heightKind && kind != pulseKind && kind != cadenceKind)
        return -1;
    struct Entry {
        int time, metres, value;
    };
    const int startHeight = static_cast<qint16>(t.startRecord[3] & 0xffff);
    const int startPulse = t.variant == 3 ? byteOf(t.startRecord[3], 2) : static_cast<qint16>(t.startRecord[3] >> 16);
    int height = startHeight, pulse = startPulse, time = 0, metres = 0;
    // The series opens with the start values at time and distance 0, so a query before the first
    // sample has something to interpolate from. Cadence starts at 0.
    std::vector<Entry> series { { 0, 0, kind == heightKind ? startHeight : kind == pulseKind ? startPulse : 0 } };
    auto add = [&](quint16 w, int seconds, int cadence) {
        // Entries hold running totals, so time and metres never fall along the series; the search
        // below relies on that.
        time += seconds;
        metres += (w & 0x3f) * 10;
        height += heightStep(signedBits(w >> 6, 6));
        const int step = signedBits(w >> 12, 4);
        if (!(t.variant == 3 && step == -8))
            pulse += step * pulseFactor();
        series.push_back({ time, metres, kind == heightKind ? height : kind == pulseKind ? pulse : cadence });
    };
    const bool noCadence = t.variant == 1 && subTypeValue == 2;
    for (const QByteArray& record : t.sampleRecords) {
        // Byte 2 holds one cadence for all six samples of the record. Samples of the partial
        // record get 0.
        const int cadence = noCadence ? 0 : static_cast<quint8>(record[2]);
        for (int k = 0; k < 6; ++k)
            add(word(record, 4 + 2 * k), t.interval, cadence);
    }
    const int seconds = partialSecondsByte(t.partialRecord);
    const int n = partialSampleCount(t.partialRecord, t.interval);
    // Lays the four values out again low byte first, so the sample words sit at byte 4 onwards as
    // in a full record.
    QByteArray partial(16, '\0');
    for (int k = 0; k < 4; ++k)
        for (int b = 0; b < 4; ++b)
            partial[4 * k + b] = static_cast<char>(byteOf(t.partialRecord[k], b));
    for (int k = 0; k < n; ++k) {
        add(word(partial, 4 + 2 * k), partialSeconds(seconds, t.interval, k, n), 0);
    }
    for (std::size_t i = 0; i + 1 < series.size(); ++i) {
        const Entry& d = series[i];
        const Entry& e = series[i + 1];
        const int dx = byDistance ? d.metres : d.time;
        const int ex = byDistance ? e.metres : e.time;
        if (dx <= x && x <= ex) {
            // Avoids a division by zero when the first sample did not advance. Later pairs of
            // equal position are not reached, because the pair before them already matches x.
            if (dx == ex)
                return d.value;
            // Linear between neighbours and cut towards zero: with 100 at 20 s and 111 at 40 s, x
            // = 30 gives 105.
            return static_cast<int>(d.value + static_cast<double>(x - dx) / (ex - dx) * (e.value - d.value));
        }
    }
    return -1;
}
