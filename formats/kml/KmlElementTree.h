#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <string_view>
#include <unordered_map>
#include <vector>

class GeoObjectManager;
class KmlFormatBase;

// One element of a parsed KML document, 24 bytes and no allocation of its own: its name as an index
// into the tree's interned names, its first child and next sibling (children in document order), its
// character data (every piece of it, CDATA sections among them, joined in document order) as a range
// of the tree's text store, and where its attributes begin in the tree's attribute list (they end
// where the next node's begin).
struct KmlElementNode {
    int name = -1;
    int firstChild = -1;
    int nextSibling = -1;
    int textBegin = 0;
    int textLength = 0;
    int firstAttribute = 0;
};

// An attribute: its local name (interned) and its value in the text store.
struct KmlAttribute {
    int name = -1;
    int valueBegin = 0;
    int valueLength = 0;
};

// The element tree of one parsed document; index -1 stands for "no node". Element names are kept
// once each, texts and attribute values in one store: a placemark of six elements takes about 350
// bytes here, where an element object with a name and a text string of its own per element took
// about 1 KB (bench/long_imports, 10^5 placemarks: peak 3,642 -> 2,357 B a placemark with the
// shared picture name of the signs).
class KmlElementTree {
public:
    std::vector<KmlElementNode> nodes;
    int root = -1;
    // The most characters of texts and attribute values the tree keeps (a QString holds a little
    // more): a document with more is refused, not cut short or aborted on.
    qsizetype textLimit = 1'000'000'000;

    // The element object of the node (one shared object per element class), nullptr for -1.
    const KmlFormatBase* at(int index) const;
    // The node's qualified name as spelt, its text and an attribute's value (empty when missing).
    const QString& name(int index) const { return names[nodes[index].name]; }
    QStringView text(int index) const;
    // Characters in the text store.
    qsizetype textSize() const { return texts.size(); }
    bool hasAttribute(int index, const char* localName) const;
    // The first child of the node with that element name, -1 when there is none.
    int firstChild(int index, const char* name) const;
    // The text of that first child, empty when there is none.
    QString childText(int index, const char* name) const;

    // Appends a node of that qualified name below parent (-1: the root) and returns its index.
    int append(QStringView qualifiedName, int parent, int previousSibling);
    // Adds an attribute to the node appended last; a local name it already has keeps its first value.
    // False when the value would take the texts past textLimit.
    bool addAttribute(QStringView localName, QStringView value);
    // Sets the node's text, once the element has ended; false when it would take the texts past
    // textLimit.
    bool setText(int index, QStringView text);

private:
    int internedName(QStringView name);
    int attributeEnd(int index) const;

    std::vector<KmlAttribute> attributes;
    QString texts;
    std::vector<QString> names;
    std::vector<const KmlFormatBase*> elementOfName;
    std::unordered_map<std::u16string_view, int> nameIndex; // views of the strings in names
};

// What a build passes down the tree.
struct KmlBuildContext {
    GeoObjectManager* manager = nullptr;
};

// The behaviour of a KML element, by its name; the element's name, text and attributes are in the
// tree. Elements of names the reader does not know are plain elements whose build walks their
// children, so placemarks at any depth are found. The objects hold no state: one of each class
// serves every element of its names.
class KmlFormatBase {
public:
    virtual ~KmlFormatBase() = default;

    // Creates objects from the element's subtree; true on success.
    virtual bool build(const KmlElementTree& tree, int index, KmlBuildContext& context) const;
    // Called when the element ends.
    virtual bool finish(const KmlElementTree& tree, int index) const;
    // The element's first coordinate triple; false when it has none.
    virtual bool firstCoordinate(const KmlElementTree& tree, int index, double& x, double& y, double& z) const;

protected:
    static bool buildChildren(const KmlElementTree& tree, int index, KmlBuildContext& context);
};

// "Folder" and "Document": their children are built in document order.
class KmlFormatContainer : public KmlFormatBase {
public:
    bool build(const KmlElementTree& tree, int index, KmlBuildContext& context) const override;
};

// "Placemark": a text point for a Point, a line path for a LineString or LinearRing, each part of a
// MultiGeometry under the placemark's name; polygons and models create nothing.
class KmlFormatPlacemark : public KmlFormatBase {
public:
    bool build(const KmlElementTree& tree, int index, KmlBuildContext& context) const override;

private:
    // While the parts of a multi-geometry are built: whether the build is inside one, and its name.
    struct MultiGeometry {
        bool inside = false;
        QString name;
    };
    void buildPart(const KmlElementTree& tree, int index, KmlBuildContext& context, MultiGeometry& multi) const;
};

// "Style": known by its "id" attribute (styles are read but not applied to the objects).
class KmlFormatStyle : public KmlFormatBase {
public:
    bool finish(const KmlElementTree& tree, int index) const override;
};

// "Point", "LineString", "LinearRing", "Polygon".
class KmlFormatGeometry : public KmlFormatBase {
public:
    bool finish(const KmlElementTree& tree, int index) const override;
    // The first tuple of the text of the first "coordinates" child (readFirstTuple).
    bool firstCoordinate(const KmlElementTree& tree, int index, double& x, double& y, double& z) const override;
};

// The element object of a qualified name (exact, case-sensitive; the plain element for others).
struct KmlElementFactory {
    static const KmlFormatBase* create(const QString& qualifiedName);
};

// Splits a text into maximal runs of characters from a set; every other character separates. The
// tuples of a coordinates text are the runs between its blanks.
struct KmlNumberTokenizer {
    static QStringList runs(QStringView text, const char* characters);
    static const char* const numberCharacters; // "0123456789+-Ee." (an exponent of either case)
    static const char* const tupleCharacters; // the number characters and ","
    // Reads one coordinate tuple "x,y[,z]": x and y its first two fields, each of number characters
    // alone whose leading part forms a number, together a position within the degrees' ranges; z
    // the third field, 0 without one. False otherwise, x, y and z untouched: an empty field, "nan",
    // "inf", digits beyond a double or a number off the range give no position.
    static bool readTuple(QStringView tuple, double& x, double& y, double& z);
    // The first tuple of a coordinates text read so, blanks around its commas ignored; two numbers
    // with a blank between them and no comma are a tuple too.
    static bool readFirstTuple(QStringView text, double& x, double& y, double& z);
};
