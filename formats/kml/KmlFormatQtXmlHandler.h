#pragma once

#include "formats/kml/KmlElementTree.h"
#include "geoobjects/xml/XmlNesting.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <vector>

class QIODevice;
class QXmlStreamAttributes;
class QXmlStreamReader;
class XmlSource;

// Builds the element tree of one KML document from the parser's start, end and character events.
// The tree is deepest at maxXmlNesting levels: a deeper document is refused, so neither the parse nor
// the recursive build can run out of stack. The parser reads the document's characters through an
// XmlSource, as the XML gate decoded and passed them; a document of more than maxXmlDocumentBytes
// is not read. The coordinate tuples of all the "coordinates" texts are counted as they come: a
// document with more than tupleLimit is refused before the tree takes them (a line's point takes
// about 300 bytes once built).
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
    // the tree; false when the gate refuses it, it is not well-formed or too deep, or it passes the
    // tree's limits (failure() says which and where). The device is read in pieces, so the document
    // is never held whole beside its tree.
    bool parse(const QByteArray& document);
    bool parse(QIODevice* document);
    bool parse(XmlSource& source);
    const XmlReadFailure& failure() const { return failed; }
    // Whether the parse failed for more tuples than tupleLimit (failure() then tells the line only).
    bool passedTupleLimit() const { return tooManyTuples; }

    // The coordinate tuples the document may hold, and those met so far (a caller reading several
    // documents into one import passes what is left).
    qint64 tupleLimit = 1000000;
    qint64 tuples = 0;

private:
    bool parse(XmlSource& source, QXmlStreamReader& reader);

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
    XmlReadFailure failed;
    bool tooManyTuples = false;
    bool inTupleRun = false; // the last text piece of the open coordinates ended inside a tuple
    // The tuples of the part of a long coordinates text the source holds back, counted before the
    // parser takes the text in.
    qint64 heldTuples = 0;
    bool inHeldRun = false;
    bool countTuples(QStringView text, qint64& count, bool& inRun) const;
};
