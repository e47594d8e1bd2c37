#pragma once

#include "formats/kml/KmlElementTree.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <vector>

class QIODevice;
class QXmlStreamAttributes;
class QXmlStreamReader;

// Builds the element tree of one KML document from the parser's start, end and character events.
// The tree is deepest at maxXmlNesting levels: a deeper document is refused, so neither the parse nor
// the recursive build can run out of stack. The document passes the XML gate (XmlGate.h) before the
// parser sees it.
class KmlFormatQtXmlHandler {
public:
    explicit KmlFormatQtXmlHandler(KmlElementTree& tree)
        : tree(tree)
    {
    }

    bool startElement(QStringView qualifiedName, const QXmlStreamAttributes& attributes);
    bool endElement();
    // A piece of an element's text: a text between two tags, a CDATA section, a text after a
    // comment. The pieces are joined, and the whole goes to the tree when the element ends.
    bool characters(QStringView text);

    // Parses a whole document (encoding from a byte-order mark or the declaration, else UTF-8) into
    // the tree; false when the gate refuses it or it is not well-formed or too deep. The device is
    // read in pieces, so the document is never held whole beside its tree.
    bool parse(const QByteArray& document);
    bool parse(QIODevice* document);

private:
    bool parse(QXmlStreamReader& reader);

    KmlElementTree& tree;
    // The open elements, innermost last, each with its last child so far (-1 before the first) and
    // its text so far.
    struct Open {
        int node;
        int lastChild;
        QString text;
    };
    std::vector<Open> open;
    qsizetype openText = 0; // characters in the open elements' texts
};
