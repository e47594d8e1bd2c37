#include "formats/kml/KmlElementTree.h"

#include "formats/kml/KmlFormatQtXmlHandler.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathPoint.h"
#include "geoobjects/poi/POI.h"

#include <QStringList>
#include <QXmlStreamReader>

#include <charconv>
#include <cmath>
#include <cstring>

namespace {

enum GeometryKind { noGeometry, kmlPointKind, lineStringKind, linearRingKind, polygonKind, multiGeometryKind, modelKind };
enum { kmlTextPoint = 1 };

GeometryKind kindOf(const QString& name)
{
    static const char* const names[] = { "Point", "LineString", "LinearRing", "Polygon", "MultiGeometry", "Model" };
    for (int i = 0; i < 6; ++i)
        if (name == QLatin1String(names[i]))
            return static_cast<GeometryKind>(i + 1);
    return noGeometry;
}

// The leading part of the run that forms a number, 0 when none (C locale whatever the user's is).
double leadingNumber(const QString& run)
{
    const QByteArray bytes = run.toLatin1();
    const char* begin = bytes.constData();
    if (*begin == '+')
        ++begin;
    double value = 0;
    const auto result = std::from_chars(begin, bytes.constData() + bytes.size(), value);
    return result.ec == std::errc() && std::isfinite(value) ? value : 0;
}

}  // namespace

KmlFormatBase* KmlElementTree::at(int index) const
{
    return index >= 0 && index < static_cast<int>(nodes.size()) ? nodes[index].element.get() : nullptr;
}

int KmlElementTree::firstChild(int index, const char* name) const
{
    if (!at(index))
        return -1;
    for (int child : nodes[index].children)
        if (nodes[child].element->name == QLatin1String(name))
            return child;
    return -1;
}

QString KmlElementTree::childText(int index, const char* name) const
{
    const int child = firstChild(index, name);
    return child < 0 ? QString() : nodes[child].element->text;
}

bool KmlFormatBase::buildChildren(const KmlElementTree& tree, int index, KmlBuildContext& context)
{
    for (int child : tree.nodes[index].children)
        tree.nodes[child].element->build(tree, child, context);
    return true;
}

bool KmlFormatBase::build(const KmlElementTree& tree, int index, KmlBuildContext& context)
{
    return buildChildren(tree, index, context);
}

bool KmlFormatBase::finish(const KmlElementTree&, int)
{
    return false;
}

bool KmlFormatBase::firstCoordinate(const KmlElementTree&, int, double&, double&, double&) const
{
    return false;
}

bool KmlFormatContainer::build(const KmlElementTree& tree, int index, KmlBuildContext& context)
{
    // Folders and documents give no containers: their placemarks go to the project's top level.
    return buildChildren(tree, index, context);
}

bool KmlFormatStyle::finish(const KmlElementTree&, int)
{
    return attributes.contains(QStringLiteral("id"));
}

bool KmlFormatGeometry::finish(const KmlElementTree&, int)
{
    return true;
}

bool KmlFormatGeometry::firstCoordinate(const KmlElementTree& tree, int index, double& x, double& y,
                                        double& z) const
{
    const int coordinates = tree.firstChild(index, "coordinates");
    return coordinates >= 0 && KmlNumberTokenizer::readTuple(tree.nodes[coordinates].element->text, x, y, z);
}

bool KmlFormatPlacemark::build(const KmlElementTree& tree, int index, KmlBuildContext& context)
{
    int geometry = -1;
    GeometryKind kind = noGeometry;
    if (insideMultiGeometry) {
        geometry = index;
        kind = kindOf(tree.nodes[index].element->name);
    } else {
        for (int child : tree.nodes[index].children) {
            kind = kindOf(tree.nodes[child].element->name);
            if (kind != noGeometry) {
                geometry = child;
                break;
            }
        }
    }
    const QString name = insideMultiGeometry ? multiGeometryName : tree.childText(index, "name");
    const int visibleNode = tree.firstChild(index, "visible");
    const bool visible = visibleNode < 0 || tree.nodes[visibleNode].element->text == QLatin1String("1");

    switch (kind) {
    case kmlPointKind: {
        double x = 0, y = 0, z = 0;
        if (!tree.nodes[geometry].element->firstCoordinate(tree, geometry, x, y, z))
            break;
        auto* poi = new POI(kmlTextPoint, kmlTextPoint);
        poi->setGeoPosition(P2D(x, y));
        poi->setText(2, name);
        poi->setName(name);
        poi->setVisible(visible);
        context.manager->addObject(poi);
        break;
    }
    case lineStringKind:
    case linearRingKind: {
        QString coordinates;
        for (int child : tree.nodes[geometry].children)
            if (tree.nodes[child].element->name == QLatin1String("coordinates"))
                coordinates = tree.nodes[child].element->text;
        const QStringList tuples = KmlNumberTokenizer::runs(coordinates, KmlNumberTokenizer::tupleCharacters);
        auto path = std::make_unique<Path>(Path::lineType);
        for (const QString& tuple : tuples) {
            double x = 0, y = 0, z = 0;
            // A tuple of fewer than two numbers has no position: it adds no point.
            if (!KmlNumberTokenizer::readTuple(tuple, x, y, z))
                continue;
            PathPoint point;
            point.setGeoPosition(x, y);
            path->appendPoint(point, true);
        }
        if (path->pointCount() == 0)
            break;
        path->updateGeometry(false);
        path->setName(name);
        path->setVisible(visible);
        context.manager->addObject(path.release());
        break;
    }
    case multiGeometryKind: {
        const bool wasInside = insideMultiGeometry;
        insideMultiGeometry = true;
        multiGeometryName = tree.childText(geometry, "name");
        if (!wasInside)
            multiGeometryName = tree.childText(index, "name");
        for (int child : tree.nodes[geometry].children)
            build(tree, child, context);
        insideMultiGeometry = false;
        multiGeometryName.clear();
        break;
    }
    default:
        break;
    }
    return true;
}

std::unique_ptr<KmlFormatBase> KmlElementFactory::create(const QString& qualifiedName)
{
    std::unique_ptr<KmlFormatBase> element;
    if (qualifiedName == QLatin1String("Folder") || qualifiedName == QLatin1String("Document"))
        element = std::make_unique<KmlFormatContainer>();
    else if (qualifiedName == QLatin1String("Placemark"))
        element = std::make_unique<KmlFormatPlacemark>();
    else if (qualifiedName == QLatin1String("Style"))
        element = std::make_unique<KmlFormatStyle>();
    else if (kindOf(qualifiedName) >= kmlPointKind && kindOf(qualifiedName) <= polygonKind)
        element = std::make_unique<KmlFormatGeometry>();
    else
        element = std::make_unique<KmlFormatBase>();
    element->name = qualifiedName;
    return element;
}

const char* const KmlNumberTokenizer::numberCharacters = "0123456789+-E.";
const char* const KmlNumberTokenizer::tupleCharacters = "0123456789+-E.,";

QStringList KmlNumberTokenizer::runs(const QString& text, const char* characters)
{
    QStringList result;
    int start = -1;
    for (int i = 0; i <= text.size(); ++i) {
        const QChar c = i < text.size() ? text.at(i) : QChar();
        const bool member = !c.isNull() && c.unicode() < 128 && std::strchr(characters, c.toLatin1());
        if (member && start < 0)
            start = i;
        else if (!member && start >= 0) {
            result << text.mid(start, i - start);
            start = -1;
        }
    }
    return result;
}

bool KmlNumberTokenizer::readTuple(const QString& tuple, double& x, double& y, double& z)
{
    const QStringList numbers = runs(tuple, numberCharacters);
    if (numbers.isEmpty())
        return false;
    x = leadingNumber(numbers.at(0));
    if (numbers.size() < 2)
        return false;
    y = leadingNumber(numbers.at(1));
    z = numbers.size() > 2 ? leadingNumber(numbers.at(2)) : 0;
    return true;
}

bool KmlFormatQtXmlHandler::startElement(const QString& qualifiedName, const QXmlStreamAttributes& attributes)
{
    KmlElementNode node;
    node.element = KmlElementFactory::create(qualifiedName);
    for (const QXmlStreamAttribute& attribute : attributes) {
        const QString key = attribute.name().toString();
        if (!node.element->attributes.contains(key))
            node.element->attributes.insert(key, attribute.value().toString());
    }
    node.parent = current;
    const int index = static_cast<int>(tree.nodes.size());
    if (current < 0)
        tree.root = index;
    else
        tree.nodes[current].children.push_back(index);
    tree.nodes.push_back(std::move(node));
    current = index;
    return true;
}

bool KmlFormatQtXmlHandler::endElement()
{
    if (current >= 0) {
        tree.nodes[current].element->finish(tree, current);
        current = tree.nodes[current].parent;
    }
    return true;
}

bool KmlFormatQtXmlHandler::characters(const QString& text)
{
    if (current >= 0)
        tree.nodes[current].element->text = text;
    return true;
}

bool KmlFormatQtXmlHandler::parse(const QByteArray& document)
{
    QXmlStreamReader reader(document);
    // Names are taken as spelt, prefix included; an undeclared prefix is no error.
    reader.setNamespaceProcessing(false);
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            if (++depth > maxDepth)
                return false;
            startElement(reader.qualifiedName().toString(), reader.attributes());
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            endElement();
            break;
        case QXmlStreamReader::Characters: {
            // A copy of its own, of the text's length: a text that spans the reader's buffer is
            // handed out as that buffer, which the next read copies whole; every element (and
            // every point object named from one) then kept a buffer of its own, 2.7 KB a placemark.
            const QStringRef text = reader.text();
            characters(QString(text.unicode(), text.size()));
            break;
        }
        default:
            break;
        }
    }
    return !reader.hasError();
}
