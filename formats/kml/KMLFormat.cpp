/*
 * Writes the selected objects as a KML document, or as a KMZ archive that also carries the
 * pictures of the points, and reads both back. Export builds the whole document in memory before
 * any file is opened, so an empty selection creates nothing. Import parses XML into a
 * KmlElementTree and only then builds objects from it; for an archive each entry that parses is
 * held as a tree until the last has been read. The outcome goes into `statusCode`, and listeners
 * are signalled once, after objects were built.
 */
#include "formats/kml/KMLFormat.h"

#include "formats/FormatFactory.h"
#include "formats/FormatNumbers.h"
#include "formats/FormatText.h"
#include "formats/kml/KmlElementTree.h"
#include "formats/kml/KmlFormatQtXmlHandler.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathPoint.h"
#include "geoobjects/poi/POI.h"
#include "geoobjects/xml/XmlSource.h"
#include "platform/files/FileReplacement.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <minizip/unzip.h>
#include <minizip/zip.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

enum { kmlPointObject = 0, kmlPathObject = 1 };

QByteArray fixed8(double v)
{
    return fixedText(v, 8);
}

// printf's %g: 6 significant digits; 0 without a height.
QByteArray height(bool present, double v)
{
    return present && isMeasuredValue(v) ? significantText(v, 6) : QByteArray("0");
}

// A CDATA section of the text; an end marker inside is split over two sections.
QByteArray cdata(const QString& text)
{
    // For example "a]]>b" becomes <![CDATA[a]]]]><![CDATA[>b]]>: the first section ends in "a]]",
    // the second holds ">b", and a parser joins them to the original text.
    QByteArray bytes = text.toUtf8();
    bytes.replace("]]>", "]]]]><![CDATA[>");
    return "<![CDATA[" + bytes + "]]>";
}

// KML wants longitude before latitude, hence x before y; the height is always written, as 0 when
// there is none.
QByteArray tuple(const P2D& geo, bool hasHeight, double h)
{
    return fixed8(geo.x) + "," + fixed8(geo.y) + "," + height(hasHeight, h);
}

// An archive entry name for a picture, unique among those taken: "files/<file name>", a number
// added before the suffix where the name is taken by another picture.
QString entryName(const QString& picture, QSet<QString>& taken)
{
    // Stored names may hold Windows separators.
    const QFileInfo info(QString(picture).replace(QLatin1Char('\\'), QLatin1Char('/')));
    // The base name runs to the last dot, so "a.b.png" splits into "a.b" and "png".
    QString base = info.completeBaseName();
    QString suffix = info.suffix().isEmpty() ? QString() : "." + info.suffix();
    if (base.isEmpty() && suffix.isEmpty())
        base = QStringLiteral("icon");
    QString name = "files/" + base + suffix;
    // Numbers start at 2: with "files/flag.png" taken, another flag.png becomes
    // "files/flag_2.png", the next "files/flag_3.png".
    for (int n = 2; taken.contains(name); ++n)
        name = "files/" + base + "_" + QString::number(n) + suffix;
    taken.insert(name);
    return name;
}

// Adds one point. With `iconEntries` the picture is renamed to an archive entry, and `iconFiles`
// and `iconEntries` grow in step, so that equal indexes belong together. Without it the href keeps
// the stored picture path, `hrefs` and `taken` stay unused, and `iconFiles` may list a picture
// twice.
void pointPlacemark(QByteArray& out, const POI& poi, QStringList& iconFiles, QStringList* iconEntries,
    QHash<QString, QString>& hrefs, QSet<QString>& taken)
{
    const P2D geo = poi.geoPosition();
    // A point object without a position has no placemark.
    if (!isGeoPosition(geo))
        return;
    bool hasSign = false, hasPicture = false;
    const QString signText = poi.text(0, hasSign);
    const QString picture = poi.picFileName(0, hasPicture);
    out += "  <Placemark>\n";
    out += "    <name>" + cdata(poi.name()) + "</name>\n";
    if (hasSign)
        out += "    <description>" + cdata(signText) + "</description>\n";
    out += "    <LookAt>\n";
    out += "      <longitude>" + fixed8(geo.x) + "</longitude>\n";
    out += "      <latitude>" + fixed8(geo.y) + "</latitude>\n";
    out += "      <range>500</range>\n";
    out += "      <tilt>0</tilt>\n";
    out += "      <heading>3</heading>\n";
    out += "    </LookAt>\n";
    out += "    <Style>\n";
    // The label colour is written for a sign without a picture; with neither, the Style element
    // stays empty.
    if (hasSign && !hasPicture) {
        bool ok = false;
        out += "      <LabelStyle>\n";
        out += "        <color>" + KMLFormat::kmlColor(poi.textColor(0, ok)) + "</color>\n";
        out += "        <colorMode>normal</colorMode>\n";
        out += "      </LabelStyle>\n";
    }
    if (hasPicture) {
        QString href = picture;
        if (iconEntries) {
            // One entry per picture file, however many points show it.
            auto known = hrefs.find(picture);
            // `hrefs` maps the stored path to its entry name, so a second point with that path
            // reuses the entry and adds nothing to the lists.
            if (known == hrefs.end()) {
                known = hrefs.insert(picture, entryName(picture, taken));
                iconFiles << picture;
                *iconEntries << known.value();
            }
            href = known.value();
        } else {
            iconFiles << picture;
        }
        out += "      <IconStyle>\n";
        out += "        <Icon>\n";
        out += "          <href>" + cdata(href) + "</href>\n";
        out += "        </Icon>\n";
        out += "      </IconStyle>\n";
    }
    out += "    </Style>\n";
    out += "    <Point>\n";
    out += "      <coordinates>" + tuple(geo, poi.hasElevation(), poi.elevation()) + "</coordinates>\n";
    out += "    </Point>\n";
    out += "  </Placemark>\n";
}

void pathPlacemark(QByteArray& out, const Path& path)
{
    const bool area = path.drawType() == Path::areaType;
    bool ok = false;
    // A path without a colour is drawn in opaque black, which kmlColor writes as "ff000000".
    RGBAColor colour = path.pathColor(0, ok);
    if (!ok)
        colour = RGBAColor(0, 0, 0, 1);
    out += "  <Placemark>\n";
    out += "    <name>" + cdata(path.name()) + "</name>\n";
    out += "    <Style>\n";
    if (area) {
        out += "      <PolyStyle>\n";
        out += "        <color>" + KMLFormat::kmlColor(colour) + "</color>\n";
        out += "        <colorMode>normal</colorMode>\n";
        out += "        <fill>1</fill>\n";
        out += "        <outline>1</outline>\n";
        out += "      </PolyStyle> \n";
    } else {
        out += "      <LineStyle>\n";
        out += "        <color>" + KMLFormat::kmlColor(colour) + "</color>\n";
        out += "        <width>4</width>\n";
        out += "      </LineStyle>\n";
    }
    out += "    </Style>\n";
    const QByteArray indent = area ? QByteArray(15, ' ') : QByteArray(8, ' ');
    out += area ? "    <Polygon>\n      <outerBoundaryIs>\n        <LinearRing>\n          <coordinates>\n"
                : "    <LineString>\n      <coordinates>\n";
    // Points without a position are left out; an area closes on its first point that has one.
    const PathPoint* firstPlaced = nullptr;
    for (int i = 0; i < path.pointCount(); ++i) {
        const PathPoint* p = path.pointAt(i);
        if (!isGeoPosition(p->geoPosition()))
            continue;
        if (!firstPlaced)
            firstPlaced = p;
        out += indent + tuple(p->geoPosition(), p->hasHeight(), p->height()) + "\n";
    }
    if (area && firstPlaced)
        out += indent + tuple(firstPlaced->geoPosition(), firstPlaced->hasHeight(), firstPlaced->height()) + "\n";
    out += area ? "          </coordinates>\n        </LinearRing>\n      </outerBoundaryIs>\n    </Polygon>\n"
                : "      </coordinates>\n    </LineString>\n";
    out += "  </Placemark>\n";
}

// Writes one complete entry from memory. `name` is the path inside the archive, and `now` becomes
// the entry's modification time.
bool addEntry(zipFile zip, const char* name, const QByteArray& bytes, const QDateTime& now)
{
    zip_fileinfo info {};
    const QDate d = now.date();
    const QTime t = now.time();
    info.tmz_date.tm_year = static_cast<uInt>(d.year());
    // The month counts from 0 here but from 1 in QDate, so January is 0.
    info.tmz_date.tm_mon = static_cast<uInt>(d.month() - 1);
    info.tmz_date.tm_mday = static_cast<uInt>(d.day());
    info.tmz_date.tm_hour = static_cast<uInt>(t.hour());
    info.tmz_date.tm_min = static_cast<uInt>(t.minute());
    info.tmz_date.tm_sec = static_cast<uInt>(t.second());
    bool ok = zipOpenNewFileInZip(zip, name, &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION)
        == ZIP_OK;
    if (ok)
        ok = zipWriteInFileInZip(zip, bytes.constData(), static_cast<unsigned>(bytes.size())) == ZIP_OK;
    // Closing flushes the compressed data, so its failure counts even when the write succeeded. It
    // is also called after a failed open or write; `ok` is false by then and stays so.
    if (zipCloseFileInZip(zip) != ZIP_OK)
        ok = false;
    return ok;
}

// The current entry of an archive as a sequential device, decompressed as it is read: a parser that
// gives up at its first bytes (a picture) reads no more of it. The stated size is not trusted.
class KmzEntryDevice : public QIODevice {
public:
    explicit KmzEntryDevice(unzFile zip)
        : zip(zip)
    {
    }
    // The base destructor cannot reach this override, so the entry has to be closed here.
    ~KmzEntryDevice() override { close(); }

    // False when the entry states a size beyond the cap or cannot be opened.
    bool openEntry()
    {
        unz_file_info64 info {};
        if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK
            || info.uncompressed_size > static_cast<ZPOS64_T>(KMLFormat::maxEntrySize)
            || unzOpenCurrentFile(zip) != UNZ_OK)
            return false;
        // Set before the device itself is opened, so close() releases the entry even if that last
        // step fails.
        entryOpen = true;
        return open(QIODevice::ReadOnly);
    }
    // May be called repeatedly: `entryOpen` keeps the entry from being closed twice, as when the
    // destructor follows an explicit close().
    void close() override
    {
        if (entryOpen)
            unzCloseCurrentFile(zip);
        entryOpen = false;
        QIODevice::close();
    }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        // At most 1 MiB per call, which keeps the cast to unsigned and the int result in range
        // however much is asked for; the device may thus return less than requested.
        const int got = unzReadCurrentFile(zip, data, static_cast<unsigned>(std::min<qint64>(maxSize, 1 << 20)));
        if (got < 0)
            setErrorString(QStringLiteral("zip %1").arg(got));
        return got;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    unzFile zip;
    bool entryOpen = false;
};

} // namespace

// KML orders a colour as alpha, blue, green, red, two hex digits each: opaque red (r 1, g 0, b 0,
// a 1) gives "ff0000ff". Components are expected in 0 to 1.
QByteArray KMLFormat::kmlColor(const RGBAColor& color)
{
    // Adding 0.5 rounds to the nearest step: 0.5 gives 128, hex 80. The mask keeps a component
    // from spilling into its neighbour's byte.
    auto byte = [](float c) { return static_cast<quint32>(static_cast<int>(c * 255 + 0.5f)) & 0xffu; };
    const quint32 value = byte(color.a) << 24 | byte(color.b) << 16 | byte(color.g) << 8 | byte(color.r);
    // Padding keeps the eight digits when alpha is small: fully transparent red would otherwise
    // come out as "ff" instead of "000000ff".
    return QByteArray::number(value, 16).rightJustified(8, '0');
}

// Returns how many objects are selected, not how many were written: of two selected points, one
// without a position, the result is 2 with one placemark. With 0, `out` is left as it was.
int KMLFormat::writeDocument(QByteArray& out, QStringList& iconFiles, QStringList* iconEntries)
{
    const QList<KtGeoObject*> selected = GeoObjectManager::instance()->selectedObjects();
    if (selected.isEmpty())
        return 0;
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<kml xmlns=\"http://earth.google.com/kml/2.0\">\n";
    out += " <Folder>\n";
    // Shared by all points of this document, so entry names are unique across the whole archive.
    QHash<QString, QString> hrefs;
    QSet<QString> taken;
    for (KtGeoObject* object : selected)
        if (object->type() == kmlPointObject)
            pointPlacemark(out, *static_cast<const POI*>(object), iconFiles, iconEntries, hrefs, taken);
    for (KtGeoObject* object : selected)
        if (object->type() == kmlPathObject)
            pathPlacemark(out, *static_cast<const Path*>(object));
    out += " </Folder>\n";
    out += "</kml>\n";
    return selected.size();
}

bool KMLFormat::writeArchive(const QString& file)
{
    QByteArray document;
    QStringList iconFiles, iconEntries;
    // Passing `iconEntries` switches the hrefs to entry names; the loop below relies on both lists
    // having the same length and order.
    if (writeDocument(document, iconFiles, &iconEntries) == 0) {
        statusCode = FormatFactory::NoObjectsSelected;
        return false;
    }
    // minizip writes the archive by name into a fresh temporary beside the file, which replaces the
    // file (its mode and link kept) only when complete.
    platform::FileReplacement replacement(QFile::encodeName(file).toStdString());
    if (!replacement.open()) {
        statusCode = FormatFactory::NotOpened;
        return false;
    }
    zipFile zip = zipOpen64(replacement.temporaryPath().c_str(), APPEND_STATUS_CREATE);
    if (!zip) {
        statusCode = FormatFactory::NotOpened;
        return false;
    }
    // From here a failed entry changes the status but does not end the work: the remaining entries
    // are tried and the archive is still closed, yet the temporary does not replace the file.
    statusCode = FormatFactory::Success;
    const QDateTime now = QDateTime::currentDateTime();
    if (!addEntry(zip, "doc.kml", document, now))
        statusCode = FormatFactory::NotWritten;
    for (int i = 0; i < iconFiles.size(); ++i) {
        QFile picture(iconFiles.at(i));
        if (!picture.open(QIODevice::ReadOnly) || picture.size() == 0 || picture.size() > maxEntrySize)
            continue; // a missing picture leaves its href without an entry
        const QByteArray bytes = picture.readAll();
        // A picture whose length differs from its stated size was not read whole, and is left out
        // like a missing one.
        if (bytes.size() != picture.size())
            continue;
        if (!addEntry(zip, iconEntries.at(i).toUtf8().constData(), bytes, now))
            statusCode = FormatFactory::NotWritten;
    }
    // The archive's directory is written on closing, so this must come before the temporary takes
    // the file's place.
    if (zipClose(zip, nullptr) != ZIP_OK)
        statusCode = FormatFactory::NotWritten;
    if (statusCode == FormatFactory::Success && !platform::commitInPlace(replacement))
        statusCode = FormatFactory::NotWritten;
    return statusCode == FormatFactory::Success;
}

bool KMLFormat::exportObjects(const QString& file)
{
    // The ending alone decides, in any case: "tour.KMZ" becomes an archive, every other name a
    // plain document.
    if (file.endsWith(QLatin1String("kmz"), Qt::CaseInsensitive))
        return writeArchive(file);
    QByteArray document;
    QStringList iconFiles;
    if (writeDocument(document, iconFiles) == 0) {
        statusCode = FormatFactory::NoObjectsSelected;
        return false;
    }
    return writeWholeFile(file, document);
}

// Tells an archive by its content, since opening needs a readable zip directory; an archive with a
// ".kml" name is thus still read as one.
bool KMLFormat::isKmzArchive(const QString& path)
{
    unzFile zip = unzOpen64(QFile::encodeName(path).constData());
    if (!zip)
        return false;
    unzClose(zip);
    return true;
}

// Fills `tree` from one document. `tuples` is a running total across calls: if earlier entries
// brought 500, this one starts at 500 against the same limit. It is updated on success only, so an
// entry that does not parse adds nothing. `failure` is set for both other results.
KMLFormat::Parse KMLFormat::parseDocument(
    XmlSource& source, KmlElementTree& tree, qint64& tuples, XmlReadFailure& failure)
{
    KmlFormatQtXmlHandler handler(tree);
    handler.tupleLimit = maxPoints;
    handler.tuples = tuples;
    if (handler.parse(source)) {
        tuples = handler.tuples;
        return Parsed;
    }
    failure = handler.failure();
    return handler.passedTupleLimit() ? TooManyPoints : NotParsed;
}

// Makes the objects of a parsed tree and returns a status code instead of setting `statusCode`,
// because the archive reading combines several trees. A negative root means the tree is empty.
int KMLFormat::buildTree(const KmlElementTree& tree)
{
    if (tree.root < 0)
        return FormatFactory::NoSuitableObjects;
    KmlBuildContext context;
    context.manager = GeoObjectManager::instance();
    return tree.at(tree.root)->build(tree, tree.root, context) ? FormatFactory::Success
                                                               : FormatFactory::NoSuitableObjects;
}

// The sizes the archive's ".kml" entries state, together.
static qint64 kmzStatedDocumentBytes(unzFile zip)
{
    qint64 sum = 0;
    // A null handle skips the loop and gives 0. Each stated size is clipped to 2^40 bytes before
    // it is added: a stated size can be as large as 64 bits allow, and unclipped it could overflow
    // the signed sum.
    for (int step = zip ? unzGoToFirstFile(zip) : UNZ_END_OF_LIST_OF_FILE; step == UNZ_OK;
         step = unzGoToNextFile(zip)) {
        unz_file_info64 info {};
        char name[512];
        if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) == UNZ_OK
            && QByteArray(name).toLower().endsWith(".kml"))
            sum += static_cast<qint64>(std::min<ZPOS64_T>(info.uncompressed_size, 1ull << 40));
    }
    return sum;
}

bool KMLFormat::readArchive(const QString& file)
{
    // The handle may be null; both walks then end at once, and the reading finishes as NotRead
    // below.
    unzFile zip = unzOpen64(QFile::encodeName(file).constData());
    // The sizes the entries state tell most archives past the limit before anything is read; what
    // they hold is counted as it is read, whatever they state.
    if (kmzStatedDocumentBytes(zip) > maxArchiveBytes) {
        unzClose(zip);
        statusCode = FormatFactory::NotRead;
        reportUnread(0, 0, XmlGate::tooLarge(maxArchiveBytes).reason);
        return false;
    }
    // Every entry that parses is kept until all are read, so that an archive past a limit makes
    // nothing; what they hold together is bounded as one document is. An entry that does not parse
    // (a picture) is passed over; why the first did is told when none parses.
    std::vector<std::unique_ptr<KmlElementTree>> trees;
    qint64 held = 0;
    qint64 tuples = 0;
    bool refused = false;
    XmlReadFailure firstFailure;
    for (int step = zip ? unzGoToFirstFile(zip) : UNZ_END_OF_LIST_OF_FILE; step == UNZ_OK && !refused;
         step = unzGoToNextFile(zip)) {
        // Declared inside the loop, so the entry is closed at the end of each round, before the
        // archive steps on and before it is closed.
        KmzEntryDevice entry(zip);
        if (!entry.openEntry())
            continue;
        // The limit shrinks with what earlier entries used: with 100 bytes for the archive, 50 per
        // entry and 90 held, the next entry may bring 10.
        const qint64 left = maxArchiveBytes - held;
        XmlSource source(entry, std::min<qint64>(maxEntrySize, left));
        auto tree = std::make_unique<KmlElementTree>();
        XmlReadFailure failure;
        switch (parseDocument(source, *tree, tuples, failure)) {
        case Parsed:
            // Entries that do not parse are not counted here.
            held += source.bytesRead();
            trees.push_back(std::move(tree));
            break;
        case TooManyPoints:
            refuseTooManyPoints(failure.line, maxPoints);
            refused = true;
            break;
        case NotParsed:
            // With less room left than one entry may use, running over the size means the
            // archive's limit was reached, and everything is refused. Otherwise the entry was too
            // big by itself and is passed over like any that does not parse.
            if (source.verdict().what == XmlGateVerdict::Size && left < maxEntrySize) {
                statusCode = FormatFactory::NotRead;
                reportUnread(0, 0, XmlGate::tooLarge(maxArchiveBytes).reason);
                refused = true;
            } else if (firstFailure.message.isEmpty()) {
                firstFailure = failure;
            }
            break;
        }
    }
    if (zip)
        unzClose(zip);
    if (refused)
        return false;
    bool built = false;
    // buildTree stands before `|| built` on purpose: the other way round, the first success would
    // short-circuit and the later trees would not be built.
    for (const std::unique_ptr<KmlElementTree>& tree : trees)
        built = buildTree(*tree) == FormatFactory::Success || built;
    if (!built) {
        // The stored parse failure is told only if no entry parsed; trees that parsed but gave no
        // objects set the status alone.
        if (trees.empty() && !firstFailure.message.isEmpty())
            reportUnread(firstFailure.line, firstFailure.column, firstFailure.message);
        statusCode = FormatFactory::NotRead;
        return false;
    }
    GeoObjectManager::instance()->sendSigObjectListChanged();
    statusCode = FormatFactory::Success;
    return true;
}

bool KMLFormat::readDocument(const QString& file)
{
    QFile in(file);
    // Opening comes first so that an unreadable file is told as NotOpened; the archive test opens
    // the file by name on its own and would just answer false.
    if (!in.open(QIODevice::ReadOnly)) {
        statusCode = FormatFactory::NotOpened;
        return false;
    }
    if (isKmzArchive(file)) {
        in.close();
        return readArchive(file);
    }
    // Parsed from the file in pieces: the document is not held whole beside its tree. A document
    // refused by a limit or one that does not parse is one the program does not read.
    XmlSource source(in);
    KmlElementTree tree;
    qint64 tuples = 0;
    XmlReadFailure failure;
    switch (parseDocument(source, tree, tuples, failure)) {
    case TooManyPoints:
        refuseTooManyPoints(failure.line, maxPoints);
        return false;
    case NotParsed:
        statusCode = FormatFactory::NotRead;
        reportUnread(failure.line, failure.column, failure.message);
        return false;
    case Parsed:
        break;
    }
    // The status also covers a document that parses but holds nothing to build; no signal is sent
    // then.
    statusCode = buildTree(tree);
    if (statusCode != FormatFactory::Success)
        return false;
    GeoObjectManager::instance()->sendSigObjectListChanged();
    return true;
}

bool KMLFormat::importFile(const QString& file)
{
    return readDocument(file);
}
