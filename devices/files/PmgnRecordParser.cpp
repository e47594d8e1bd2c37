/*
 * Turns the text lines of one file into typed values in two stages. A format line fills two
 * parallel lists, record type names and their field lists, which share one index. A data line then
 * looks its type up in them, keeps its comma-separated sections and sets how many fields count.
 * The field readers all go through the text of a field, so a format line must come before the data
 * lines, and each data line replaces the one before.
 */
#include "devices/files/PmgnRecordParser.h"

#include <cmath>

namespace {

constexpr int kTypeNameLength = 50;
constexpr int kRecordTypeLength = 20;

} // namespace

bool PmgnRecordParser::parseFormatLine(const QString& line)
{
    const QStringList parts = line.toUpper().split(QLatin1Char(','));
    if (parts.first() != QLatin1String("$PMGNFMT"))
        return false;
    // Cleared only once the line is known to be a format line; a later format line replaces the
    // earlier layouts and does not add to them.
    layouts.clear();
    typeNames.clear();
    for (int j = 1; j < parts.size(); ++j) {
        const QString& part = parts.at(j);
        // An empty part, such as the one after a trailing comma, ends the layout; whatever follows
        // it is ignored.
        if (part.isEmpty())
            return true;
        if (part.startsWith(QLatin1Char('%'))) {
            typeNames.append(part.mid(1, kTypeNameLength));
            layouts.append(QStringList());
        } else if (layouts.isEmpty()) {
            return false;
        } else {
            layouts.last().append(part);
        }
    }
    return true;
}

bool PmgnRecordParser::parseDataLine(const QString& line)
{
    // Reset before any test, so that after a refused line the readers give empty values and not
    // those of the previous record.
    currentType = -1;
    count = 0;
    // The "*" must stand exactly third from the end, so a line break or blank left after the
    // digits makes the line fail.
    if (line.size() < 3 || line.at(line.size() - 3) != QLatin1Char('*'))
        return false;
    sections = line.left(line.size() - 3).split(QLatin1Char(','));
    const QString identifier = sections.first().toUpper();
    if (identifier.size() < 6 || !identifier.startsWith(QLatin1String("$PMGN")))
        return false;
    const int type = typeNames.indexOf(identifier.mid(5, kRecordTypeLength));
    if (type < 0)
        return false;
    currentType = type;
    const int declared = layouts.at(type).size();
    count = declared;
    for (int j = 1; j <= declared; ++j) {
        if (j >= sections.size() || sections.at(j).isEmpty())
            count = j - 1;
    }
    // A line with fewer sections than fields: only the sections present count.
    count = std::min(count, static_cast<int>(sections.size()) - 1);
    return true;
}

QString PmgnRecordParser::recordType() const
{
    return currentType < 0 ? QString() : typeNames.at(currentType);
}

QString PmgnRecordParser::fieldName(int i) const
{
    return inRange(i) && i < layouts.at(currentType).size() ? layouts.at(currentType).at(i) : QString();
}

QString PmgnRecordParser::fieldText(int i) const
{
    return inRange(i) && i + 1 < sections.size() ? sections.at(i + 1) : QString();
}

double PmgnRecordParser::fieldNumber(int i) const
{
    bool ok = false;
    const float v = fieldText(i).trimmed().toFloat(&ok);
    return ok && std::isfinite(v) ? v : 0;
}

double PmgnRecordParser::fieldCoordinate(int i) const
{
    const double v = fieldNumber(i);
    // 4916.5 gives 49 degrees and 16.5 minutes, which is 49.275.
    const double degrees = std::floor(v / 100);
    return degrees + (v - degrees * 100) / 60;
}

bool PmgnRecordParser::readCoordinate(int i, double range, double& value) const
{
    bool ok = false;
    const float v = fieldText(i).trimmed().toFloat(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    const double degrees = std::floor(v / 100);
    const double read = degrees + (v - degrees * 100) / 60;
    // Written as a negated comparison so that a NaN would fail too; `value` is untouched on every
    // false return.
    if (!(std::fabs(read) <= range))
        return false;
    value = read;
    return true;
}

QDate PmgnRecordParser::fieldDate(int i) const
{
    const QString text = fieldText(i);
    bool okDay, okMonth, okYear;
    const int day = text.mid(0, 2).toInt(&okDay);
    const int month = text.mid(2, 2).toInt(&okMonth);
    // Takes two or four digits: "150708" ends in 2008, "15071998" keeps 1998.
    int year = text.mid(4, 4).toInt(&okYear);
    if (!okDay || !okMonth || !okYear)
        return {};
    // Two digits: a pivot at 80, so that "08" is 2008.
    if (year < 100)
        year += year < 80 ? 2000 : 1900;
    return QDate(year, month, day);
}

QTime PmgnRecordParser::fieldTime(int i) const
{
    const QString text = fieldText(i);
    bool okHour, okMinute, okSecond;
    const int hour = text.mid(0, 2).toInt(&okHour);
    const int minute = text.mid(2, 2).toInt(&okMinute);
    const float seconds = text.mid(4, 6).toFloat(&okSecond);
    if (!okHour || !okMinute || !okSecond || !std::isfinite(seconds) || seconds < 0 || seconds >= 61)
        return {};
    const int whole = static_cast<int>(std::floor(seconds));
    // Cut off, not rounded, so that the result stays below 1000, which QTime would refuse; 15.25
    // gives 15 s and 250 ms.
    const int ms = static_cast<int>((seconds - whole) * 1000);
    return QTime(hour, minute, whole, ms);
}
