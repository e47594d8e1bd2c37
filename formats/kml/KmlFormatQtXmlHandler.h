#pragma once

#include "formats/kml/KmlElementTree.h"

#include <QByteArray>
#include <QStringView>

#include <vector>

class QIODevice;
class QXmlStreamAttributes;
class QXmlStreamReader;

// Builds the element tree of one KML document from the parser's start, end and character events.
// The tree is deepest at maxDepth levels: a deeper document is refused, so neither the parse nor the
// recursive build can run out of stack.
class KmlFormatQtXmlHandler {
public:
    static constexpr int maxDepth = 512;

    explicit KmlFormatQtXmlHandler(KmlElementTree& tree) : tree(tree) {}

    bool startElement(QStringView qualifiedName, const QXmlStreamAttributes& attributes);
    bool endElement();
    bool characters(QStringView text);

    // Parses a whole document (encoding from a byte-order mark or the declaration, else UTF-8) into
    // the tree; false when it is not well-formed or too deep. The device is read in pieces, so the
    // document is never held whole beside its tree.
    bool parse(const QByteArray& document);
    bool parse(QIODevice* document);

private:
    bool parse(QXmlStreamReader& reader);

    KmlElementTree& tree;
    // The open elements, innermost last, each with its last child so far (-1 before the first).
    struct Open {
        int node;
        int lastChild;
    };
    std::vector<Open> open;
};
