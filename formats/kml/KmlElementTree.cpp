/*
 * Stores a parsed KML document as a flat list of nodes linked by index and turns it into text
 * points and line paths. While parsing, an element is appended first, then given its attributes,
 * and its text once it has ended; attributes go to the node appended last, so that order matters.
 * Names are interned, each with a shared stateless element object that supplies the behaviour. A
 * build descends from element to element until a placemark takes over and reads its subtree
 * itself. Coordinate tuples are checked as text before they become positions, and finished objects
 * are released to the manager of the build context.
 */
#include "formats/kml/KmlElementTree.h"

#include "formats/FormatNumbers.h"
#include "formats/LeftOutNotes.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathPoint.h"
#include "geoobjects/poi/POI.h"
#include "geoobjects/xml/DamagedValueText.h"

#include <QRegularExpression>

#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>

namespace {

// The order carries meaning: kindOf casts a list position plus one to this type, and
// KmlElementFactory::create tests the range from kmlPointKind to polygonKind. A new kind has to be
// placed with both in mind.
enum GeometryKind {
    noGeometry,
    kmlPointKind,
    lineStringKind,
    linearRingKind,
    polygonKind,
    multiGeometryKind,
    modelKind
};
enum { kmlTextPoint = 1 };

GeometryKind kindOf(const QString& name)
{
    // Same order as GeometryKind without noGeometry: "Polygon" at position 3 gives 4, which is
    // polygonKind. The loop bound must grow with the list.
    static const char* const names[] = { "Point", "LineString", "LinearRing", "Polygon", "MultiGeometry", "Model" };
    for (int i = 0; i < 6; ++i)
        if (name == QLatin1String(names[i]))
            return static_cast<GeometryKind>(i + 1);
    return noGeometry;
}

std::u16string_view kmlNameView(QStringView text)
{
    // The view borrows the characters, so a key made here is valid only while the string behind it
    // lives.
    return { reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size()) };
}

// The leading part of the run that forms a number (C locale whatever the user's is); false when
// none does or it is beyond a double. The run holds number characters only, all ASCII.
bool leadingNumber(QStringView run, double& value)
{
    // Runs of up to 64 characters are converted on the stack, which spares a long line one
    // allocation per number. No terminator is needed, because from_chars gets an explicit end.
    char shortRun[64];
    QByteArray longRun;
    char* begin = shortRun;
    if (run.size() <= static_cast<int>(sizeof shortRun)) {
        for (int i = 0; i < run.size(); ++i)
            shortRun[i] = static_cast<char>(run.at(i).unicode());
    } else {
        longRun = run.toLatin1();
        begin = longRun.data();
    }
    const char* const end = begin + run.size();
    // std::from_chars takes a minus sign but no leading plus, so "+9.5" would fail without this
    // step.
    if (begin < end && *begin == '+')
        ++begin;
    double read = 0;
    // Characters after the number are not an error: "4.5-7" gives 4.5 and "12e" gives 12. "1e999"
    // reports out of range, and an empty run reports that nothing was read; both return false with
    // value unchanged.
    const auto result = std::from_chars(begin, end, read);
    if (result.ec != std::errc() || !std::isfinite(read))
        return false;
    value = read;
    return true;
}

bool isKmlCharacter(QChar c, const char* characters)
{
    const ushort u = c.unicode();
    // Zero is excluded because strchr would find the terminator of the set. Codes from 128 up are
    // excluded because the cast to char could turn them into a member: U+0130 would become 0x30,
    // the digit 0.
    return u != 0 && u < 128 && std::strchr(characters, static_cast<char>(u));
}

// A coordinate of a tuple: the whole field is number characters, and their leading part a number.
bool kmlCoordinate(QStringView field, double& value)
{
    if (field.isEmpty())
        return false;
    // The check comes before the conversion because from_chars itself would accept "nan" and
    // "inf". It also guarantees the ASCII input that leadingNumber relies on when it narrows
    // characters.
    for (QChar c : field)
        if (!isKmlCharacter(c, KmlNumberTokenizer::numberCharacters))
            return false;
    return leadingNumber(field, value);
}

// Calls f with each run of characters between blanks, in order.
template<typename F> void forEachKmlTuple(QStringView text, F f)
{
    int start = -1;
    // The loop runs one step past the last character so that a run reaching the end of the text is
    // closed too. In "1,2 3,4" the blank at 3 ends the first run, and i == 7, the size, ends the
    // second.
    for (int i = 0; i <= text.size(); ++i) {
        const bool blank = i == text.size() || text.at(i).isSpace();
        if (!blank && start < 0) {
            start = i;
        } else if (blank && start >= 0) {
            f(text.mid(start, i - start));
            start = -1;
        }
    }
}

// Calls f with each maximal run of characters from the set, in order; f returns false to stop.
template<typename F> void forEachKmlRun(QStringView text, const char* characters, F f)
{
    int start = -1;
    for (int i = 0; i <= text.size(); ++i) {
        const bool member = i < text.size() && isKmlCharacter(text.at(i), characters);
        if (member && start < 0) {
            start = i;
        } else if (!member && start >= 0) {
            if (!f(text.mid(start, i - start)))
                return;
            start = -1;
        }
    }
}

} // namespace

const KmlFormatBase* KmlElementTree::at(int index) const
{
    // An index outside the list gives nullptr, which lets firstChild accept the -1 of an earlier
    // failed search.
    return index >= 0 && index < static_cast<int>(nodes.size()) ? elementOfName[nodes[index].name] : nullptr;
}

QStringView KmlElementTree::text(int index) const
{
    const KmlElementNode& node = nodes[index];
    // The result is a view into the shared store, so it must not be kept across a later
    // addAttribute or setText, which may move the characters.
    return QStringView(texts).mid(node.textBegin, node.textLength);
}

int KmlElementTree::attributeEnd(int index) const
{
    // Attributes of one node lie together, so no count is stored. With three attributes and nodes
    // beginning at 0, 2 and 2, the first node has two, the second none and the third one, ended by
    // the size of the list.
    return index + 1 < static_cast<int>(nodes.size()) ? nodes[index + 1].firstAttribute
                                                      : static_cast<int>(attributes.size());
}

bool KmlElementTree::hasAttribute(int index, const char* localName) const
{
    for (int a = nodes[index].firstAttribute; a < attributeEnd(index); ++a)
        if (names[attributes[a].name] == QLatin1String(localName))
            return true;
    return false;
}

int KmlElementTree::firstChild(int index, const char* name) const
{
    if (!at(index))
        return -1;
    for (int child = nodes[index].firstChild; child >= 0; child = nodes[child].nextSibling)
        if (this->name(child) == QLatin1String(name))
            return child;
    return -1;
}

QString KmlElementTree::childText(int index, const char* name) const
{
    const int child = firstChild(index, name);
    // A missing child and a child without text both give an empty string; callers that must tell
    // them apart use firstChild. The text is copied and so outlives changes to the tree.
    return child < 0 ? QString() : text(child).toString();
}

int KmlElementTree::internedName(QStringView name)
{
    // The lookup works on the caller's characters, so a name already known costs no new string.
    const auto known = nameIndex.find(kmlNameView(name));
    if (known != nameIndex.end())
        return known->second;
    const int index = static_cast<int>(names.size());
    // names and elementOfName grow together, because one index serves both. Attribute names pass
    // through here as well and also get an element object, which keeps the two lists in step.
    names.push_back(name.toString());
    elementOfName.push_back(KmlElementFactory::create(names.back()));
    // The key views the stored string, whose characters stay where they are while names grows.
    nameIndex.emplace(kmlNameView(names.back()), index);
    return index;
}

int KmlElementTree::append(QStringView qualifiedName, int parent, int previousSibling)
{
    KmlElementNode node;
    node.name = internedName(qualifiedName);
    // The range starts empty at the end of the list; addAttribute fills it until the next node is
    // appended.
    node.firstAttribute = static_cast<int>(attributes.size());
    const int index = static_cast<int>(nodes.size());
    // The new node is linked from its parent only when it is the first child, otherwise from the
    // sibling before it. previousSibling must therefore be the parent's last child so far: passing
    // an earlier one would overwrite its link and cut off the nodes behind it.
    if (parent < 0)
        root = index;
    else if (previousSibling < 0)
        nodes[parent].firstChild = index;
    else
        nodes[previousSibling].nextSibling = index;
    nodes.push_back(node);
    return index;
}

bool KmlElementTree::addAttribute(QStringView localName, QStringView value)
{
    const int name = internedName(localName);
    // At least one node must have been appended, as the attribute goes to the last one. The
    // duplicate test precedes the limit test, so a repeated name succeeds even when the store is
    // full.
    const int last = static_cast<int>(nodes.size()) - 1;
    for (int a = nodes[last].firstAttribute; a < static_cast<int>(attributes.size()); ++a)
        if (attributes[a].name == name)
            return true;
    // Subtracting from the limit, not adding the sizes, keeps the comparison free of overflow. The
    // default limit of 10^9 also fits an int, which the casts of offsets and lengths below depend
    // on.
    if (value.size() > textLimit - texts.size())
        return false;
    attributes.push_back({ name, static_cast<int>(texts.size()), static_cast<int>(value.size()) });
    texts.append(value.data(), value.size());
    return true;
}

bool KmlElementTree::setText(int index, QStringView text)
{
    if (text.size() > textLimit - texts.size())
        return false;
    KmlElementNode& node = nodes[index];
    // The range is taken before the append, so it begins where the new text will stand. A second
    // call for the same node would point it at the new text, while the old characters stay in the
    // store and count against the limit.
    node.textBegin = static_cast<int>(texts.size());
    node.textLength = static_cast<int>(text.size());
    texts.append(text.data(), text.size());
    return true;
}

bool KmlFormatBase::buildChildren(const KmlElementTree& tree, int index, KmlBuildContext& context)
{
    // Results of the children are not looked at, so one that creates nothing does not stop its
    // siblings. The recursion is as deep as the elements are nested, which the parse bounds by
    // maxXmlNesting.
    for (int child = tree.nodes[index].firstChild; child >= 0; child = tree.nodes[child].nextSibling)
        tree.at(child)->build(tree, child, context);
    return true;
}

bool KmlFormatBase::build(const KmlElementTree& tree, int index, KmlBuildContext& context) const
{
    return buildChildren(tree, index, context);
}

bool KmlFormatBase::finish(const KmlElementTree&, int) const
{
    return false;
}

bool KmlFormatBase::firstCoordinate(const KmlElementTree&, int, double&, double&, double&) const
{
    return false;
}

bool KmlFormatContainer::build(const KmlElementTree& tree, int index, KmlBuildContext& context) const
{
    // Folders and documents give no containers: their placemarks go to the project's top level.
    return buildChildren(tree, index, context);
}

bool KmlFormatStyle::finish(const KmlElementTree& tree, int index) const
{
    // The attributes are complete by the time the element ends, so the answer is final here.
    return tree.hasAttribute(index, "id");
}

bool KmlFormatGeometry::finish(const KmlElementTree&, int) const
{
    return true;
}

bool KmlFormatGeometry::firstCoordinate(const KmlElementTree& tree, int index, double& x, double& y, double& z) const
{
    const int coordinates = tree.firstChild(index, "coordinates");
    // The test for -1 has to come first, because text does not check its index.
    return coordinates >= 0 && KmlNumberTokenizer::readFirstTuple(tree.text(coordinates), x, y, z);
}

bool KmlFormatPlacemark::build(const KmlElementTree& tree, int index, KmlBuildContext& context) const
{
    // Each placemark starts with fresh state, so no multi-geometry name carries over from the one
    // before.
    MultiGeometry multi;
    buildPart(tree, index, context, multi);
    return true;
}

void KmlFormatPlacemark::buildPart(
    const KmlElementTree& tree, int index, KmlBuildContext& context, MultiGeometry& multi) const
{
    // index means two things: outside a multi-geometry it is the placemark, whose geometry has yet
    // to be found; inside one it is the part itself.
    int geometry = -1;
    GeometryKind kind = noGeometry;
    if (multi.inside) {
        geometry = index;
        kind = kindOf(tree.name(index));
    } else {
        // The first geometry child in document order wins: a placemark with a Point followed by a
        // LineString gives only the point. If none matches, kind ends as noGeometry and nothing is
        // built.
        for (int child = tree.nodes[index].firstChild; child >= 0; child = tree.nodes[child].nextSibling) {
            kind = kindOf(tree.name(child));
            if (kind != noGeometry) {
                geometry = child;
                break;
            }
        }
    }
    // Writers lay names and flags out on lines of their own: the blanks around them are no part.
    const QString name = multi.inside ? multi.name : tree.childText(index, "name").trimmed();
    const int visibleNode = tree.firstChild(index, "visible");
    const bool visible = visibleNode < 0 || tree.text(visibleNode).trimmed() == QLatin1String("1");

    switch (kind) {
    case kmlPointKind: {
        double x = 0, y = 0, z = 0;
        auto poi = std::make_unique<POI>(kmlTextPoint, kmlTextPoint);
        // The name is set before the position is read, so that a point left out is already named
        // when it is passed to notes.tell.
        poi->setName(name);
        if (!tree.at(geometry)->firstCoordinate(tree, geometry, x, y, z)) {
            // A point without a position is left out, and told.
            const int coordinates = tree.firstChild(geometry, "coordinates");
            LeftOutNotes notes;
            notes.objectLeftOut(
                damagedCoordinateText(QStringLiteral("coordinates"),
                    coordinates < 0 ? QString() : tree.text(coordinates).trimmed().toString(), coordinates >= 0),
                0);
            notes.tell(*poi);
            break;
        }
        poi->setGeoPosition(P2D(x, y));
        poi->setText(2, name);
        poi->setVisible(visible);
        // release gives the pointer up to the manager; on the path above that leaves early, the
        // unique_ptr frees the point instead.
        context.manager->addObject(poi.release());
        break;
    }
    case lineStringKind:
    case linearRingKind: {
        QStringView coordinates;
        // Without a break, the last "coordinates" child is the one used. With none the view stays
        // empty, no tuple is found and no path is added.
        for (int child = tree.nodes[geometry].firstChild; child >= 0; child = tree.nodes[child].nextSibling)
            if (tree.name(child) == QLatin1String("coordinates"))
                coordinates = tree.text(child);
        auto path = std::make_unique<Path>(Path::lineType);
        path->setName(name);
        LeftOutNotes notes;
        int tuples = 0;
        forEachKmlTuple(coordinates, [&](QStringView tuple) {
            double x = 0, y = 0, z = 0;
            // A tuple without a position (fewer than two numbers, a number that does not read or lies
            // outside the degrees' ranges) adds no point, and is told.
            if (KmlNumberTokenizer::readTuple(tuple, x, y, z)) {
                PathPoint point;
                point.setGeoPosition(x, y);
                path->appendPoint(point, true);
            } else {
                notes.pointLeftOut(tuples, damagedValueText(QStringLiteral("coordinates"), tuple.toString()), 0);
            }
            // Counts skipped tuples too, so the number reported is the position in the text, from
            // 0. With the second of three tuples damaged, 1 is reported and the path gets two
            // points.
            ++tuples;
        });
        // Has to run before the empty path is dropped, or its damaged tuples would go untold. The
        // flag is true only when there were tuples and none gave a point; a text without tuples
        // does not set it.
        notes.tell(*path, tuples > 0 && path->pointCount() == 0);
        if (path->pointCount() == 0)
            break;
        path->updateGeometry(false);
        path->setVisible(visible);
        context.manager->addObject(path.release());
        break;
    }
    case multiGeometryKind: {
        const bool wasInside = multi.inside;
        multi.inside = true;
        multi.name = tree.childText(geometry, "name").trimmed();
        // The outermost multi-geometry passes on the name of its placemark, a nested one its own.
        // wasInside has to be saved before the flag is set, as it decides between the two.
        if (!wasInside)
            multi.name = tree.childText(index, "name").trimmed();
        for (int child = tree.nodes[geometry].firstChild; child >= 0; child = tree.nodes[child].nextSibling)
            buildPart(tree, child, context, multi);
        // A nested multi-geometry ends the outer one's: its later parts are built as placemarks.
        multi.inside = false;
        multi.name.clear();
        break;
    }
    // Polygons, models, and children that are no geometry, such as the "name" of a multi-geometry,
    // end here and create nothing.
    default:
        break;
    }
}

const KmlFormatBase* KmlElementFactory::create(const QString& qualifiedName)
{
    // The objects live until the program ends and hold no state, so trees can store plain pointers
    // to them without owning them.
    static const KmlFormatBase plain;
    static const KmlFormatContainer container;
    static const KmlFormatPlacemark placemark;
    static const KmlFormatStyle style;
    static const KmlFormatGeometry geometry;
    if (qualifiedName == QLatin1String("Folder") || qualifiedName == QLatin1String("Document"))
        return &container;
    if (qualifiedName == QLatin1String("Placemark"))
        return &placemark;
    if (qualifiedName == QLatin1String("Style"))
        return &style;
    // The range covers Point, LineString, LinearRing and Polygon. MultiGeometry and Model lie
    // beyond it and get the plain element.
    if (kindOf(qualifiedName) >= kmlPointKind && kindOf(qualifiedName) <= polygonKind)
        return &geometry;
    return &plain;
}

const char* const KmlNumberTokenizer::numberCharacters = "0123456789+-Ee.";
const char* const KmlNumberTokenizer::tupleCharacters = "0123456789+-Ee.,";

QStringList KmlNumberTokenizer::runs(QStringView text, const char* characters)
{
    QStringList result;
    forEachKmlRun(text, characters, [&result](QStringView run) {
        // Each run is copied, so the list does not depend on the text passed in. With the number
        // characters, "x1.5,2" gives "1.5" and "2".
        result << run.toString();
        return true;
    });
    return result;
}

namespace {

// The first three fields of a tuple, split at its commas; the number of fields up to three. An
// empty field counts: it is where a number that is none stood ("9.5,,0" has no latitude).
int kmlFields(QStringView tuple, QStringView (&fields)[3])
{
    int count = 0;
    int start = 0;
    // The end of the tuple closes a field just as a comma does, so an empty tuple still counts as
    // one empty field. Fields after the third are ignored: "9.5,48.1,100,7" gives 3.
    for (int i = 0; i <= tuple.size() && count < 3; ++i) {
        if (i < tuple.size() && tuple.at(i) != QLatin1Char(','))
            continue;
        fields[count++] = tuple.mid(start, i - start);
        start = i + 1;
    }
    return count;
}

// A position from the fields: x and y the first two, within the degrees' ranges; z the third.
bool kmlPosition(const QStringView (&fields)[3], int count, double& x, double& y, double& z)
{
    // Read into locals first, so that a tuple failing at its second number leaves the caller's x
    // and y as they were.
    double lon = 0, lat = 0;
    if (count < 2 || !kmlCoordinate(fields[0], lon) || !kmlCoordinate(fields[1], lat) || !isGeoPosition(lon, lat))
        return false;
    x = lon;
    y = lat;
    double height = 0;
    // A height that is missing or does not read becomes 0 and does not reject the position:
    // "9.5,48.1,abc" still gives a point.
    z = count > 2 && kmlCoordinate(fields[2], height) ? height : 0;
    return true;
}

} // namespace

bool KmlNumberTokenizer::readTuple(QStringView tuple, double& x, double& y, double& z)
{
    QStringView fields[3];
    const int count = kmlFields(tuple, fields);
    return kmlPosition(fields, count, x, y, z);
}

bool KmlNumberTokenizer::readFirstTuple(QStringView text, double& x, double& y, double& z)
{
    // Blanks around a comma belong to no number.
    static const QRegularExpression aroundComma(QStringLiteral("\\s*,\\s*"));
    // Turns "9.5 , 48.1" into "9.5,48.1", which would otherwise split at its blanks. The views
    // first and second point into this string, so it has to outlive them.
    const QString joined = text.toString().replace(aroundComma, QStringLiteral(","));
    QStringView first, second;
    int count = 0;
    forEachKmlTuple(joined, [&](QStringView tuple) {
        if (count == 0)
            first = tuple;
        else if (count == 1)
            second = tuple;
        ++count;
    });
    // A comma in the first run marks a complete tuple, and later runs are further tuples:
    // "9.5,48.1 10,49" reads only the first. For "9.5 48.1" the first run has no comma, so the two
    // are joined below to "9.5,48.1".
    if (first.contains(QLatin1Char(',')) || second.isEmpty())
        return readTuple(first, x, y, z);
    // Two numbers with a blank between them, as some writers give a point's.
    return readTuple(QString(first.toString() + QLatin1Char(',') + second.toString()), x, y, z);
}
