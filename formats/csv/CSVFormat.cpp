/*
 * Reads a text point file into a local list of POI objects, settles open questions with the user
 * and only then hands the points to the GeoObjectManager. importFile drives it: size and
 * extension, readRecords, the count of points outside the map, up to two questions, then
 * addPoints. Until that last step the list owns the points, so a failure or a Cancel answer adds
 * nothing. The dialect given to the constructor supplies the texts and switches in which the
 * classes differ.
 */
#include "formats/csv/CSVFormat.h"

#include "app/Prompt.h"
#include "app/VersionControl.h"
#include "formats/CodePageText.h"
#include "formats/FormatFactory.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/coords/CoordManager.h"
#include "geoobjects/poi/POI.h"
#include "geoobjects/xml/DamagedValueText.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>

#include <cmath>

namespace {

constexpr qint64 maxPointFileBytes = 50000000;
// Limits both the part after the first comma and the text field. In `9.5,51.5,"..."` the latitude
// and its comma take 5 of the 200 characters, which leaves 195 for the quoted text and 193 between
// the quotes; a longer text normally loses its closing quote to the cut and fails as unquoted.
constexpr int pointFieldWindow = 200;

// A number field of a record; false when it is none or outside [low, high].
bool pointFileNumber(const QString& field, float low, float high, float& value)
{
    bool ok = false;
    // toFloat expects a decimal point whatever the locale, and it accepts "nan" and "inf", which
    // the checks below turn away.
    value = field.toFloat(&ok);
    return ok && std::isfinite(value) && value >= low && value <= high;
}

// A free function has no dialect to ask, so these texts are looked up under the CSVFormat context
// for asc files too.
QString pointFileText(const char* text)
{
    return QCoreApplication::translate("CSVFormat", text);
}

// Why a coordinate field does not read: its text as the box shows it and the range it must lie in.
QString pointFileReason(const char* coordinate, const QString& field, int low, int high)
{
    return pointFileText("%1 unlesbar oder nicht zwischen %2 und %3: %4")
        .arg(pointFileText(coordinate))
        .arg(low)
        .arg(high)
        .arg(damagedValueText(QString(), field.trimmed()));
}

} // namespace

CSVFormat::CSVFormat()
    : CSVFormat(Dialect { "CSVFormat", "csv", false, " POIs, von denen allerdings ",
        " POIs, von denen allerdings keine innerhalb der aktuellen Karte liegen. Sollen diese "
        "trotzdem geladen werden?",
        "daß diese von dieser Software nur schwer bewältigt werden kann.",
        "daß diese nicht sinnvoll genutzt werden können.", false })
{
}

// The struct is copied, but its texts are plain pointers and must outlive this object, as string
// literals do.
CSVFormat::CSVFormat(const Dialect& texts)
    : dialect(texts)
{
}

CSVFormat::~CSVFormat() = default;

bool CSVFormat::exportObjects(const QString&)
{
    statusCode = FormatFactory::Success;
    return true;
}

bool CSVFormat::currentMapBox(BBox2D& box) const
{
    const VersionControl* product = VersionControl::instance();
    const DataBasis2D* basis = product->dataBasis2D(product->dataBasis2DIndex());
    if (!basis)
        return false;
    // min and max put the smaller corner first, whichever way round the basis gives its edges.
    box = BBox2D(P2D(std::min(basis->west, basis->east), std::min(basis->south, basis->north)),
        P2D(std::max(basis->west, basis->east), std::max(basis->south, basis->north)));
    return true;
}

QString CSVFormat::tr(const char* text) const
{
    return QCoreApplication::translate(dialect.context, text);
}

// The preset answer is No. It keeps all points when the question is about removing some, but ends
// the import in the other two questions.
int CSVFormat::question(const QString& text) const
{
    return promptMessage(PromptIcon::Question, nullptr, tr("Rückfrage"), text,
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::No);
}

void CSVFormat::warning(const QString& title, const QString& text) const
{
    promptMessage(PromptIcon::Warning, nullptr, title, text);
}

// importFile returns this false directly, so warning, status and result stay together. It serves
// an empty file as well as a No to loading the points.
bool CSVFormat::noPointsLeft()
{
    warning(tr("Hinweis"), tr("ASCII-POI-Datei enthält keine verwertbaren Datensätze!"));
    statusCode = FormatFactory::OtherError;
    return false;
}

bool CSVFormat::readRecords(const QString& file, Points& points, int& lineNumber, QString& reason) const
{
    lineNumber = 0;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    // The QStringRef pieces below point into this text, so it has to stay unchanged while the loop
    // runs.
    const QString text = fromCodePage1252(in.readAll());
    int start = 0;
    while (start < text.size()) {
        int end = text.indexOf(QLatin1Char('\n'), start);
        // A last line without a line feed ends with the text; start then lies past the size and
        // the loop stops.
        if (end < 0)
            end = text.size();
        QStringRef line = text.midRef(start, end - start);
        start = end + 1;
        // Counted before any line is skipped, so a reported number matches the line in the file.
        ++lineNumber;
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const int firstComma = line.indexOf(QLatin1Char(','));
        // Index -1 means no comma, as in a blank line, and 0 a line that starts with one; both are
        // passed over without failing the file.
        if (firstComma <= 0)
            continue;
        float longitude = 0, latitude = 0;
        if (!pointFileNumber(line.left(firstComma).toString(), 1, 30, longitude)) {
            reason = pointFileReason(QT_TRANSLATE_NOOP("CSVFormat", "Länge"), line.left(firstComma).toString(), 1, 30);
            return false;
        }
        const QStringRef rest = line.mid(firstComma + 1, pointFieldWindow);
        const int secondComma = rest.indexOf(QLatin1Char(','));
        // A comma at 0 is an empty latitude, -1 is none within the window. The reasons are told
        // apart because left(-1) would return the whole rest, not a field.
        if (secondComma <= 0 || !pointFileNumber(rest.left(secondComma).toString(), 30, 70, latitude)) {
            reason = secondComma < 0
                ? pointFileText("kein Komma nach der Breite")
                : pointFileReason(QT_TRANSLATE_NOOP("CSVFormat", "Breite"), rest.left(secondComma).toString(), 30, 70);
            return false;
        }
        const QStringRef field = rest.mid(secondComma + 1, pointFieldWindow);
        // A lone quotation mark both starts and ends with one. The size test stops it, as mid
        // would otherwise be asked for -1 characters, which means everything that follows.
        if (field.size() < 2 || !field.startsWith(QLatin1Char('"')) || !field.endsWith(QLatin1Char('"'))) {
            reason = pointFileText("der Text steht nicht in Anführungszeichen");
            return false;
        }
        auto poi = std::make_unique<POI>(1, 1);
        poi->setGeoPosition(P2D(longitude, latitude));
        poi->setText(2, field.mid(1, field.size() - 2).toString());
        points.push_back(std::move(poi));
    }
    return true;
}

void CSVFormat::addPoints(Points& points) const
{
    const int n = static_cast<int>(points.size());
    QProgressDialog progress(tr("Import von ") + QString::number(n) + tr(" POIs."), tr("Abbruch"), 0, n);
    // For 1000 points the step is 1000 / 150 + 1 = 7, which gives 143 updates. As i runs down to
    // 0, which any step divides, the bar reaches n with the last point.
    const int step = n / 150 + 1;
    GeoObjectManager* manager = GeoObjectManager::instance();
    int added = 0;
    for (int i = n - 1; i >= 0; --i) {
        // release leaves a null pointer in the list, so the clear at the end frees just the points
        // that were never handed over.
        manager->addObject(points[static_cast<std::size_t>(i)].release());
        ++added;
        if (progress.wasCanceled())
            break;
        if (dialect.eventsEvery150th) {
            if (i % step == 0) {
                progress.setValue(added);
                QCoreApplication::processEvents();
            }
        } else {
            progress.setValue(added);
            if (i % 10 == 0)
                QCoreApplication::processEvents();
        }
    }
    points.clear(); // those not added after a cancel
}

bool CSVFormat::importFile(const QString& file)
{
    const QFileInfo info(file);
    // Tested before opening, since readRecords takes the whole file into memory. Exactly
    // 50,000,000 bytes still pass; a missing file has size 0 and fails later, in readRecords.
    if (info.size() > maxPointFileBytes) {
        warning(tr("Fehler"),
            tr("Datei zu groß. Es können nur Dateien bis zu einer maximalen Größe von 50MB "
               "eingelesen werden."));
        statusCode = FormatFactory::OtherError;
        return false;
    }
    if (info.suffix().compare(QLatin1String(dialect.extension), Qt::CaseInsensitive) != 0) {
        statusCode = FormatFactory::WrongFormat;
        return false;
    }
    BBox2D box;
    const bool haveMap = currentMapBox(box);
    // Serves the count and the removal, so both apply the same test. Without a map k stays 0 and
    // neither map question is asked.
    auto outside = [&](const POI& poi) {
        P2D map;
        CoordManager::instance()->geoToMap(poi.geoPosition(), map);
        return haveMap && !box.contains(map);
    };
    Points points;
    int line = 0;
    QString reason;
    if (!readRecords(file, points, line, reason)) {
        // The file is read whole or not at all: the record that stopped it is told by its line.
        if (line > 0)
            reportUnread(line, 0, reason);
        if (dialect.warnOnInvalidFile)
            warning(tr("Fehler"), tr("ASCII-POI-Datei konnte nicht korrekt interpretiert werden!"));
        statusCode = FormatFactory::RunError;
        return false;
    }
    int n = static_cast<int>(points.size());
    int k = 0;
    for (const auto& poi : points)
        k += outside(*poi) ? 1 : 0;
    // Has to precede the questions: without points k == n holds as 0 == 0, and the none-inside
    // question would come up.
    if (n == 0)
        return noPointsLeft();
    // Of 10 points, k = 3 asks whether to remove those three, k = 10 whether to load the file at
    // all, and k = 0 asks nothing.
    if (k > 0 && k < n) {
        const int answer = question(tr("Die Datei enthält ") + QString::number(n) + tr(dialect.partialMiddle)
            + QString::number(k) + tr(" außerhalb der aktuellen Karte liegen. Sollen diese entfernt werden?"));
        if (answer == QMessageBox::Cancel) {
            statusCode = FormatFactory::Success;
            return true;
        }
        if (answer == QMessageBox::Yes) {
            // Goes from the back so that an erase does not shift the points still to be tested.
            for (int i = n - 1; i >= 0; --i)
                if (outside(*points[static_cast<std::size_t>(i)]))
                    points.erase(points.begin() + i);
            if (points.empty())
                return noPointsLeft();
        }
    } else if (k == n) {
        const int answer = question(tr("Die Datei enthält ") + QString::number(n) + tr(dialect.noneInsideTail));
        if (answer == QMessageBox::Cancel) {
            statusCode = FormatFactory::Success;
            return true;
        }
        if (answer != QMessageBox::Yes)
            return noPointsLeft();
    }
    // Counted again after the removal: 1200 points less 800 outside leave 400, and the size
    // question is not asked.
    n = static_cast<int>(points.size());
    if (n > 500) {
        // The largest bound comes first because the first match wins: 12000 points get the text
        // here, 7000 get over5000, 5000 get over1000 and 1000 the last one.
        const char* reason = n > 10000 ? "daß das System völlig überfordert wäre und instabil werden könnte."
            : n > 5000                 ? dialect.over5000
            : n > 1000                 ? dialect.over1000
                                       : "daß das Einladen recht lange dauern kann.";
        const int answer = question(tr("Die Zahl der POIs in dieser Datei ist mit ") + QString::number(n)
            + tr(" so groß,\n") + tr(reason) + tr("\nWollen Sie diese Datei dennoch öffnen?"));
        if (answer == QMessageBox::Cancel) {
            statusCode = FormatFactory::Success;
            return true;
        }
        if (answer != QMessageBox::Yes)
            return noPointsLeft();
    }
    addPoints(points);
    statusCode = FormatFactory::Success;
    return true;
}
