// The named values of XML_File: how each kind of value is written into and read from a view.
#include "geometry/base/BBox2D.h"
#include "geometry/base/P2D.h"
#include "geometry/base/P3D.h"
#include "geometry/meshes/RGBAColor.h"
#include "geoobjects/xml/DamagedValueText.h"
#include "geoobjects/xml/XML_File.h"

#include <QDir>
#include <QFileInfo>

#include <cfloat>
#include <cmath>

namespace {

// Ten fixed decimals and never an exponent: 0.12345678912 is stored as 0.1234567891, and 1e-11 as
// 0.0000000000.
QString formatDouble(double value)
{
    return QString::asprintf("%.10f", value);
}

// A stored number: finite and within float range, as every value of these files is. "nan", "inf"
// and overflowing digits read as no number, so that the caller takes its default.
bool isXmlStoredNumber(double value)
{
    // The float limit matters to the colour readers, which cast the checked double to float: 1e39
    // fits a double but lies above FLT_MAX (about 3.4e38), so it is turned down here.
    return std::isfinite(value) && std::fabs(value) <= FLT_MAX;
}

// A missing attribute and an empty one both give false. `out` may be overwritten even then ("nan"
// leaves a NaN in it), so callers pass a local variable and use it only after true.
bool toDouble(const QDomElement& element, const char* attribute, double& out)
{
    const QString text = element.attribute(QLatin1String(attribute));
    if (text.isEmpty())
        return false;
    bool ok = false;
    out = text.toDouble(&ok);
    return ok && isXmlStoredNumber(out);
}

// Needs no test for a missing attribute: that reads as an empty text, which toInt refuses. Base 10
// is fixed, so "010" is ten, and "12.5" is no number.
bool toInt(const QDomElement& element, const char* attribute, int& out)
{
    const QString text = element.attribute(QLatin1String(attribute));
    bool ok = false;
    out = text.toInt(&ok, 10);
    return ok;
}

// Appends to what the text already holds, so one string can gather the parts of several reads, as
// `X="nan", Y fehlt`. Null means that the caller wants no such list.
void addDamaged(QString* damaged, const QString& part)
{
    if (!damaged)
        return;
    if (!damaged->isEmpty())
        *damaged += QStringLiteral(", ");
    *damaged += part;
}

// One number attribute of a value element; false (and the part noted) when it is no stored number.
bool readNumberAttribute(const QDomElement& element, const char* attribute, double& out, QString* damaged)
{
    if (toDouble(element, attribute, out))
        return true;
    const QString name = QLatin1String(attribute);
    // An attribute that is there but empty is quoted like any other bad value; only an absent one
    // is noted as "fehlt".
    addDamaged(damaged,
        element.hasAttribute(name) ? damagedValueText(name, element.attribute(name)) : name + QStringLiteral(" fehlt"));
    return false;
}

// Marks a missing text value; no stored text equals it.
const QString missingText = QStringLiteral("X");

} // namespace

// The common way for values stored as element text. The element handle refers to a node of the
// shared DOM tree, so appending through the local view changes the document itself. When no child
// could be created, nothing is written.
void XML_File::appendText(const QString& key, const QString& text)
{
    XML_File view = createChild(key, true);
    if (view.isValid())
        view.elementHandle.appendChild(document.createTextNode(text));
}

void XML_File::writeString(const QString& key, const QString& text)
{
    appendText(key, text);
}

void XML_File::writeCData(const QString& key, const QString& text)
{
    XML_File view = createChild(key, true);
    if (!view.isValid())
        return;
    // A "]]>" inside would end the section early and make the file unreadable: it is split over two
    // sections, which read back as one text.
    int from = 0;
    // Each cut falls between "]]" and ">". For "a]]>b" the match is at 1: the first section gets
    // mid(0, 3) = "a]]", `from` becomes 3, and the last section gets ">b".
    for (int at = text.indexOf(QLatin1String("]]>")); at >= 0; at = text.indexOf(QLatin1String("]]>"), at + 1)) {
        view.elementHandle.appendChild(document.createCDATASection(text.mid(from, at + 2 - from)));
        from = at + 2;
    }
    // Also runs when nothing was split; then `from` is still 0 and the whole text, even an empty
    // one, becomes one section.
    view.elementHandle.appendChild(document.createCDATASection(text.mid(from)));
}

void XML_File::writeInt(const QString& key, int value)
{
    appendText(key, QString::number(value));
}

// A negative value is stored as its two's complement: -1 becomes 18446744073709551615. readInt64
// is the counterpart that turns it back, so the two must change together.
void XML_File::writeInt64(const QString& key, qint64 value)
{
    // The 64 bits as an unsigned number, so that every value reads back unchanged.
    appendText(key, QString::number(static_cast<quint64>(value)));
}

// These two spellings are the only ones readBool accepts, upper and lower case included.
void XML_File::writeBool(const QString& key, bool value)
{
    appendText(key, value ? QStringLiteral("True") : QStringLiteral("False"));
}

void XML_File::writeDouble(const QString& key, double value)
{
    appendText(key, formatDouble(value));
}

// Coordinates are attributes of the value's element, not text in it, so readString finds no
// coordinates there; readPoint and readPointValue look for the same attribute names.
void XML_File::writePoint(const QString& key, const P2D& point)
{
    XML_File view = createChild(key, true);
    if (!view.isValid())
        return;
    view.elementHandle.setAttribute(QStringLiteral("X"), formatDouble(point.x));
    view.elementHandle.setAttribute(QStringLiteral("Y"), formatDouble(point.y));
}

void XML_File::writePoint3D(const QString& key, const P3D& point)
{
    XML_File view = createChild(key, true);
    if (!view.isValid())
        return;
    view.elementHandle.setAttribute(QStringLiteral("X"), formatDouble(point.x));
    view.elementHandle.setAttribute(QStringLiteral("Y"), formatDouble(point.y));
    view.elementHandle.setAttribute(QStringLiteral("Z"), formatDouble(point.z));
}

// Four decimals round a channel by at most 0.00005, far below the step of an 8-bit channel (1/255,
// about 0.0039), so such a colour keeps its shade through a save and a load.
void XML_File::writeColor(const QString& key, const RGBAColor& color)
{
    XML_File view = createChild(key, true);
    if (!view.isValid())
        return;
    view.elementHandle.setAttribute(QStringLiteral("Red"), QString::asprintf("%.4f", static_cast<double>(color.r)));
    view.elementHandle.setAttribute(QStringLiteral("Green"), QString::asprintf("%.4f", static_cast<double>(color.g)));
    view.elementHandle.setAttribute(QStringLiteral("Blue"), QString::asprintf("%.4f", static_cast<double>(color.b)));
}

// The parts are plain numbers in separate attributes, so the stored date depends on no date format
// or language. An invalid date is stored as three zeros, which readDate turns into an invalid date
// again.
void XML_File::writeDate(const QString& key, const QDate& date)
{
    XML_File view = createChild(key, true);
    if (!view.isValid())
        return;
    view.elementHandle.setAttribute(QStringLiteral("Year"), QString::number(date.year()));
    view.elementHandle.setAttribute(QStringLiteral("Month"), QString::number(date.month()));
    view.elementHandle.setAttribute(QStringLiteral("Day"), QString::number(date.day()));
}

void XML_File::writeTime(const QString& key, const QTime& time)
{
    XML_File view = createChild(key, true);
    if (!view.isValid())
        return;
    view.elementHandle.setAttribute(QStringLiteral("Hour"), QString::number(time.hour()));
    view.elementHandle.setAttribute(QStringLiteral("Minute"), QString::number(time.minute()));
    view.elementHandle.setAttribute(QStringLiteral("Second"), QString::number(time.second()));
    view.elementHandle.setAttribute(QStringLiteral("Millisecond"), QString::number(time.msec()));
}

// Date and time become child elements of the value's element, written through its own view. No
// time zone or UTC offset is stored with them.
void XML_File::writeDateTime(const QString& key, const QDateTime& dateTime)
{
    XML_File view = createChild(key, true);
    if (!view.isValid())
        return;
    view.writeDate(QStringLiteral("Date"), dateTime.date());
    view.writeTime(QStringLiteral("Time"), dateTime.time());
}

// Each reader of a named value gets its element here, directly or through readString. Where
// several children have the same name, the first one counts.
QDomElement XML_File::valueElement(const QString& key, bool reportMissing)
{
    if (!checkOpenForLoading())
        return QDomElement();
    // Only the view's own children: a value missing here never picks up a nested namesake.
    const QDomElement found = elementHandle.firstChildElement(key);
    // Strings, numbers, 2D points and the forms that return a ValueState look quietly; 3D points,
    // colours read by readColor, boxes, dates and times leave an error text when the element is
    // missing.
    if (found.isNull() && reportMissing)
        setError("Das Element %s/%s wurde nicht gefunden!", elementPath, key);
    return found;
}

// The default stands in for a missing element only: an element that is there but empty gives an
// empty text. text() joins all text and CDATA sections, which puts a text split by writeCData
// together again.
QString XML_File::readString(const QString& key, const QString& defaultValue)
{
    const QDomElement found = valueElement(key, false);
    return found.isNull() ? defaultValue : found.text();
}

QString XML_File::readText(const QString& key, const QString& defaultValue)
{
    return readString(key, defaultValue);
}

// The marker for a missing text is itself no number, so a missing value, a malformed one and one
// beyond int range (2147483648) all end at the default by the same test.
int XML_File::readInt(const QString& key, int defaultValue)
{
    const QString text = readString(key, missingText);
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : defaultValue;
}

qint64 XML_File::readInt64(const QString& key, qint64 defaultValue)
{
    const QString text = readString(key, missingText);
    // The empty text needs its own test: the loop below would run zero times and give 0 instead of
    // the default.
    if (text == missingText || text.isEmpty())
        return defaultValue;
    quint64 value = 0;
    for (const QChar c : text) {
        // A sign, a blank or a decimal point makes the whole value unreadable. "-1" is therefore
        // refused; writeInt64 stores that number without a sign.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return defaultValue;
        value = value * 10u + static_cast<quint64>(c.unicode() - '0');
    }
    // Gives the sign back: 18446744073709551615 has all 64 bits set and becomes -1.
    return static_cast<qint64>(value);
}

// Compared exactly: "true" or "1" gives the default, just as a missing value does.
bool XML_File::readBool(const QString& key, bool defaultValue)
{
    const QString text = readString(key, missingText);
    if (text == QLatin1String("True"))
        return true;
    if (text == QLatin1String("False"))
        return false;
    return defaultValue;
}

// Missing, malformed and out-of-range values all look alike to the caller; readDoubleValue tells
// them apart.
double XML_File::readDouble(const QString& key, double defaultValue)
{
    const QString text = readString(key, missingText);
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !isXmlStoredNumber(value))
        return defaultValue;
    return value;
}

P2D XML_File::readPoint(const QString& key, const P2D& defaultValue)
{
    const QDomElement found = valueElement(key, false);
    if (found.isNull())
        return defaultValue;
    P2D p;
    // Both coordinates or none: X="5" without a usable Y gives the whole default, never 5 paired
    // with the default's y.
    if (!toDouble(found, "X", p.x) || !toDouble(found, "Y", p.y))
        return defaultValue;
    return p;
}

// Only a missing element leaves an error text; an element with an unusable coordinate gives the
// default without one.
P3D XML_File::readPoint3D(const QString& key, const P3D& defaultValue)
{
    const QDomElement found = valueElement(key, true);
    if (found.isNull())
        return defaultValue;
    P3D p;
    if (!toDouble(found, "X", p.x) || !toDouble(found, "Y", p.y) || !toDouble(found, "Z", p.z))
        return defaultValue;
    return p;
}

RGBAColor XML_File::readColor(const QString& key, const RGBAColor& defaultValue)
{
    const QDomElement found = valueElement(key, true);
    if (found.isNull())
        return defaultValue;
    double r = 0, g = 0, b = 0;
    if (!toDouble(found, "Red", r) || !toDouble(found, "Green", g) || !toDouble(found, "Blue", b))
        return defaultValue;
    return RGBAColor(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b), 1.0f);
}

XML_File::ValueState XML_File::readPointValue(const QString& key, P2D& point, QString* damaged)
{
    const QDomElement found = valueElement(key, false);
    if (found.isNull())
        return ValueState::Missing;
    // An element without either attribute holds no position at all, as a missing one.
    if (!found.hasAttribute(QStringLiteral("X")) && !found.hasAttribute(QStringLiteral("Y")))
        return ValueState::Missing;
    P2D p;
    // Both coordinates are read before either result is tested, so that `damaged` names both when
    // both are bad; a joined condition would stop at the first.
    const bool x = readNumberAttribute(found, "X", p.x, damaged);
    const bool y = readNumberAttribute(found, "Y", p.y, damaged);
    if (!x || !y)
        return ValueState::Damaged;
    point = p;
    return ValueState::Read;
}

XML_File::ValueState XML_File::readGeoPositionValue(const QString& key, P2D& point, QString* damaged)
{
    // Read into a local point first: readPointValue would already have changed the caller's point
    // before the range is known.
    P2D p;
    const ValueState state = readPointValue(key, p, damaged);
    if (state != ValueState::Read)
        return state;
    // The limits themselves belong to the range: 180 passes, 180.5 does not.
    const bool x = p.x >= -180 && p.x <= 180;
    const bool y = p.y >= -90 && p.y <= 90;
    if (!x || !y) {
        // Fetched again because readPointValue hands back numbers only, while the note quotes the
        // text as stored, "500" and not a reformatted number. The element exists, since the point
        // has just been read from it.
        const QDomElement found = valueElement(key, false);
        if (!x)
            addDamaged(damaged, damagedValueText(QStringLiteral("X"), found.attribute(QStringLiteral("X"))));
        if (!y)
            addDamaged(damaged, damagedValueText(QStringLiteral("Y"), found.attribute(QStringLiteral("Y"))));
        return ValueState::Damaged;
    }
    point = p;
    return ValueState::Read;
}

// An empty element is Damaged here, not Missing, and is noted under the key, as the number is the
// element's text and has no attribute name.
XML_File::ValueState XML_File::readDoubleValue(const QString& key, double& value, QString* damaged)
{
    const QDomElement found = valueElement(key, false);
    if (found.isNull())
        return ValueState::Missing;
    const QString text = found.text();
    bool ok = false;
    const double read = text.toDouble(&ok);
    if (!ok || !isXmlStoredNumber(read)) {
        addDamaged(damaged, damagedValueText(key, text));
        return ValueState::Damaged;
    }
    value = read;
    return ValueState::Read;
}

// Unlike the point and number forms, this one changes its target when the result is Damaged too.
// Only Missing leaves the colour, with its alpha, as it was.
XML_File::ValueState XML_File::readColorChannels(const QString& key, RGBAColor& color, QString* damaged)
{
    const QDomElement found = valueElement(key, false);
    if (found.isNull())
        return ValueState::Missing;
    // Starts from the caller's colour, so that a channel that fails keeps its value: with (0.2,
    // 0.4, 0.6) and stored Red="1", Green="nan", Blue="0" the result is (1, 0.4, 0) and Damaged.
    double channel[3] = { color.r, color.g, color.b };
    bool whole = true;
    const char* const names[3] = { "Red", "Green", "Blue" };
    for (int i = 0; i < 3; ++i) {
        double read = 0;
        if (readNumberAttribute(found, names[i], read, damaged))
            channel[i] = read;
        else
            whole = false;
    }
    color = RGBAColor(
        static_cast<float>(channel[0]), static_cast<float>(channel[1]), static_cast<float>(channel[2]), 1.0f);
    return whole ? ValueState::Read : ValueState::Damaged;
}

BBox2D XML_File::readBBox2D(const QString& key, const BBox2D& defaultValue)
{
    const QDomElement found = valueElement(key, true);
    if (found.isNull())
        return defaultValue;
    // The corners are children of the box's element, and readPoint searches only its own view's
    // children, so they need a view of that element.
    XML_File view = childView(found, elementPath + QLatin1Char('/') + key);
    // The zero point also replaces a corner with an unusable coordinate. With MAX at (10, 5) and
    // no MIN, the corners passed on are (0, 0) and (10, 5).
    const P2D max = view.readPoint(QStringLiteral("MAX"), P2D(0, 0));
    const P2D min = view.readPoint(QStringLiteral("MIN"), P2D(0, 0));
    return BBox2D(min, max);
}

QDate XML_File::readDate(const QString& key, const QDate& defaultValue)
{
    const QDomElement found = valueElement(key, true);
    if (found.isNull())
        return defaultValue;
    int y = 0, m = 0, d = 0;
    if (!toInt(found, "Year", y) || !toInt(found, "Month", m) || !toInt(found, "Day", d))
        return defaultValue;
    // The default covers missing or non-numeric parts only. Numbers that form no calendar date,
    // such as 31 February, give an invalid QDate, which the caller has to test.
    return QDate(y, m, d);
}

// All four parts are required: an element without Millisecond gives the default even if the hour,
// minute and second are good.
QTime XML_File::readTime(const QString& key, const QTime& defaultValue)
{
    const QDomElement found = valueElement(key, true);
    if (found.isNull())
        return defaultValue;
    int h = 0, m = 0, s = 0, ms = 0;
    if (!toInt(found, "Hour", h) || !toInt(found, "Minute", m) || !toInt(found, "Second", s)
        || !toInt(found, "Millisecond", ms))
        return defaultValue;
    return QTime(h, m, s, ms);
}

QDateTime XML_File::readDateTime(const QString& key, const QDateTime& defaultValue)
{
    const QDomElement found = valueElement(key, true);
    if (found.isNull())
        return defaultValue;
    XML_File view = childView(found, elementPath + QLatin1Char('/') + key);
    // An invalid date as the default lets one isValid() test catch a missing, an incomplete and an
    // impossible date. The time below works the same way; midnight is a valid QTime and passes.
    const QDate date = view.readDate(QStringLiteral("Date"), QDate());
    if (!date.isValid())
        return defaultValue;
    const QTime time = view.readTime(QStringLiteral("Time"), QTime());
    if (!time.isValid())
        return defaultValue;
    // The file holds no zone, so the stored clock time is taken as local time on the machine that
    // reads it.
    return QDateTime(date, time, Qt::LocalTime);
}

QString XML_File::readFilePath(const QString& key, const QString& defaultValue)
{
    static const QString noPath = QStringLiteral("<|/*>");
    // The marker is compared before trimming, so it stands for a missing element alone; an empty
    // or blank element gives an empty path, not the default.
    QString text = readString(key, noPath);
    if (text == noPath)
        return defaultValue;
    text = text.trimmed();
    // Ten is the length of "*RELATIVE*". With the document at /data/plan.xml,
    // "*relative*img/a.png" becomes /data/img/a.png.
    if (text.left(10).toUpper() == QLatin1String("*RELATIVE*")) {
        const QString rest = text.mid(10);
        const QString documentFile = fileName();
        if (documentFile.size() > 1)
            return QFileInfo(documentFile).absolutePath() + QLatin1Char('/') + rest;
        // Without a usable document file name there is no folder to start from, so the path is
        // returned still relative, with the marker removed.
        return rest;
    }
    return text;
}
