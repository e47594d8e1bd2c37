#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <memory>

class QIODevice;
class QTextDecoder;

// The limits every XML reader of the program holds a document to, checked before the toolkit's
// parsers see it. The toolkit limits the expansion of one entity, not of the whole document: one
// entity of 4,000 characters referenced a few thousand times takes gigabytes, so a document that
// declares entities is refused (no file the program reads needs them; the five predefined ones and
// character references stay). The stream parser checks every new attribute of an element against
// the ones before it, so a start tag of tens of thousands of attributes takes seconds. Names,
// attribute values and texts are bounded so that no single one can take the memory a whole document
// may.
//
// The depth no document of ours or of other programs comes near: tracks, routes, overlays, projects,
// settings, product descriptions and tile set configurations. The DOM readers check it as the DOM
// parser sees the document (XmlNesting.h), the stream readers on their own parser's events.
constexpr int maxXmlNesting = 512;
constexpr int maxXmlAttributes = 4096; // on one element
constexpr qsizetype maxXmlNameLength = 4 << 20; // characters of an element or attribute name
constexpr qsizetype maxXmlAttributeValueLength = 4 << 20;
// Characters of one text between two tags (CDATA sections, comments and processing instructions
// among them). A KML line keeps all its points in one text: the program writes about 40 characters
// a point, so a line of 10^6 points takes 40 million.
constexpr qsizetype maxXmlTextLength = 64 << 20;

// What the gate found: passed, or why and where (line and column from 1) it refused the document.
// The reason is in the user's language; what and limit tell it to programs that speak another.
struct XmlGateVerdict {
    enum What { Nothing, Entity, Attributes, Name, AttributeValue, Text };
    bool passed = true;
    What what = Nothing;
    qsizetype limit = 0;
    QString reason;
    qint64 line = 0;
    qint64 column = 0;
};

// Reads a document in pieces, as the toolkit's parsers would decode it (the encoding from a
// byte-order mark or the first bytes, then from the XML declaration), and follows its markup far
// enough to count what the limits bound. It does not judge whether the document is well-formed: what
// is not, the parser refuses where the gate leaves off.
class XmlGate {
public:
    XmlGate();
    ~XmlGate();
    XmlGate(const XmlGate&) = delete;
    XmlGate& operator=(const XmlGate&) = delete;

    // The next bytes of an encoded document; false once the document is refused.
    bool feed(const char* bytes, qsizetype size);
    // The next characters of a document already decoded (a document given as text).
    bool feed(QStringView text);
    // The end of the document: bytes still held to find the encoding are read.
    bool finish();
    bool passed() const { return verdict.passed; }
    const XmlGateVerdict& result() const { return verdict; }

    static XmlGateVerdict check(const QByteArray& document);
    static XmlGateVerdict check(const QString& document);
    // Reads the device from its position to its end or the refusal. A device that can seek is put
    // back where it was; the bytes of one that cannot (a FIFO) go into kept, which the parse then
    // reads instead (they are not kept when kept is null).
    static XmlGateVerdict check(QIODevice& device, QByteArray* kept = nullptr);
    // Reads the device to its end into document once the gate has passed it (a device that can seek
    // is checked first, a sequential one as it comes), so that a refused document is never held
    // whole. False when refused or on a read error (the verdict then says passed, with the device's
    // error as the reason).
    static bool read(QIODevice& device, QByteArray& document, XmlGateVerdict& verdict);

private:
    enum class State;
    void refuse(XmlGateVerdict::What what, qsizetype limit);
    void scan(QStringView text);
    void chooseDecoder();
    bool countName();
    bool countText();

    XmlGateVerdict verdict;
    std::unique_ptr<QTextDecoder> decoder;
    QByteArray head; // the first bytes, until the encoding is known
    State state;
    QString pending; // characters of a keyword being matched ("--", "[CDATA[", "DOCTYPE", "ENTITY")
    ushort quote = 0;
    int bracketDepth = 0; // inside a DOCTYPE's internal subset
    int closeRun = 0; // the characters of the end of a comment, CDATA section or processing instruction seen
    int attributes = 0;
    qsizetype nameLength = 0;
    qsizetype valueLength = 0;
    qsizetype textLength = 0;
    qint64 line = 1;
    qint64 column = 0;
    bool afterCarriageReturn = false;
};
