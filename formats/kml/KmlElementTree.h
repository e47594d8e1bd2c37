#pragma once

#include <QMap>
#include <QString>

#include <memory>
#include <vector>

class GeoObjectManager;
class KmlFormatBase;

// One node of a parsed KML document: the element object, its parent and its children in document order.
struct KmlElementNode {
    std::unique_ptr<KmlFormatBase> element;
    int parent = -1;
    std::vector<int> children;
};

// The element tree of one parsed document; index -1 stands for "no node".
struct KmlElementTree {
    std::vector<KmlElementNode> nodes;
    int root = -1;

    KmlFormatBase* at(int index) const;
    // The first child of the node with that element name, -1 when there is none.
    int firstChild(int index, const char* name) const;
    // The text of that first child, empty when there is none.
    QString childText(int index, const char* name) const;
};

// What a build passes down the tree.
struct KmlBuildContext {
    GeoObjectManager* manager = nullptr;
};

// A KML element: its qualified name as spelt, the last piece of character data it held, and its
// attributes (local name to value, first value kept). Elements of names the reader does not know stay
// plain elements whose build walks their children, so placemarks at any depth are found.
class KmlFormatBase {
public:
    virtual ~KmlFormatBase() = default;

    // Creates objects from the element's subtree; true on success.
    virtual bool build(const KmlElementTree& tree, int index, KmlBuildContext& context);
    // Called when the element ends.
    virtual bool finish(const KmlElementTree& tree, int index);
    // The element's first coordinate triple; false when it has none.
    virtual bool firstCoordinate(const KmlElementTree& tree, int index, double& x, double& y, double& z) const;

    QString name;
    QString text;
    QMap<QString, QString> attributes;

protected:
    bool buildChildren(const KmlElementTree& tree, int index, KmlBuildContext& context);
};

// "Folder" and "Document": their children are built in document order.
class KmlFormatContainer : public KmlFormatBase {
public:
    bool build(const KmlElementTree& tree, int index, KmlBuildContext& context) override;
};

// "Placemark": a text point for a Point, a line path for a LineString or LinearRing, each part of a
// MultiGeometry under the placemark's name; polygons and models create nothing.
class KmlFormatPlacemark : public KmlFormatBase {
public:
    bool build(const KmlElementTree& tree, int index, KmlBuildContext& context) override;

private:
    bool insideMultiGeometry = false;
    QString multiGeometryName;
};

// "Style": known by its "id" attribute (styles are read but not applied to the objects).
class KmlFormatStyle : public KmlFormatBase {
public:
    bool finish(const KmlElementTree& tree, int index) override;
};

// "Point", "LineString", "LinearRing", "Polygon".
class KmlFormatGeometry : public KmlFormatBase {
public:
    bool finish(const KmlElementTree& tree, int index) override;
    // The first numbers of the text of the first "coordinates" child.
    bool firstCoordinate(const KmlElementTree& tree, int index, double& x, double& y, double& z) const override;
};

// Makes the element object of a qualified name (exact, case-sensitive; a plain element for others).
struct KmlElementFactory {
    static std::unique_ptr<KmlFormatBase> create(const QString& qualifiedName);
};

// Splits a text into maximal runs of characters from a set; every other character separates.
struct KmlNumberTokenizer {
    static QStringList runs(const QString& text, const char* characters);
    static const char* const numberCharacters;  // "0123456789+-E." (only an upper-case E counts)
    static const char* const tupleCharacters;   // the number characters and ","
    // Reads one coordinate tuple: false with fewer than two numbers; z is 0 without a third.
    static bool readTuple(const QString& tuple, double& x, double& y, double& z);
};
