#pragma once

#include "formats/kml/KmlElementTree.h"

#include <QByteArray>
#include <QXmlStreamAttributes>

// Builds the element tree of one KML document from the parser's start, end and character events.
// The tree is deepest at maxDepth levels: a deeper document is refused, so neither the parse nor the
// recursive build can run out of stack.
class KmlFormatQtXmlHandler {
public:
    static constexpr int maxDepth = 512;

    explicit KmlFormatQtXmlHandler(KmlElementTree& tree) : tree(tree) {}

    bool startElement(const QString& qualifiedName, const QXmlStreamAttributes& attributes);
    bool endElement();
    bool characters(const QString& text);

    // Parses a whole document (encoding from a byte-order mark or the declaration, else UTF-8) into
    // the tree; false when it is not well-formed or too deep.
    bool parse(const QByteArray& document);

private:
    KmlElementTree& tree;
    int current = -1;
    int depth = 0;
};
