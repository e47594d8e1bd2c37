#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <memory>

class QIODevice;
class QTextDecoder;

// The limits every XML reader of the program holds a document to, checked as the document is read
// and before any parser sees its characters (XmlSource.h hands the parsers only characters the gate
// has passed, decoded once). The toolkit limits the expansion of one entity, not of the whole
// document: one entity of 4,000 characters referenced a few thousand times takes gigabytes, and
// attribute defaults declared in the internal subset add attributes to every element of their name
// that no start tag shows. So a document whose internal subset declares anything (entities, attribute
// lists, elements, notations) is refused: no file the program reads needs one (the five predefined
// entities and character references stay). The stream parser checks every new attribute of an
// element against the ones before it, so an element's cost grows with the square of its attributes.
// Names, attribute values and texts are bounded so that no single one can take the memory a whole
// document may, and a whole document to what its reader can hold (XmlSource.h).
//
// The depth no document of ours or of other programs comes near: tracks, routes, overlays, projects,
// settings, product descriptions and tile set configurations. The DOM parser recurses once per level,
// and so do the building and freeing of the DOM: the gate counts the levels as it reads the markup.
constexpr int maxXmlNesting = 512;
// On one element: far more than any writer of tracks, overlays or settings gives one. The stream
// parser's cost per byte grows with it: 20 MB of elements of 256 attributes read at 11 MB/s, of 2 at
// 41 MB/s; 4096 took 1 MB/s (a 40 MB GPX 50 s).
constexpr int maxXmlAttributes = 256;
constexpr qsizetype maxXmlNameLength = 4 << 20; // characters of an element or attribute name
constexpr qsizetype maxXmlAttributeValueLength = 4 << 20;
// Characters of one text between two tags (CDATA sections, comments and processing instructions
// among them). A KML line keeps all its points in one text: the program writes about 40 characters
// a point, so a line of 10^6 points takes 40 million.
constexpr qsizetype maxXmlTextLength = 64 << 20;
// Bytes the XML declaration must end within: the encoding it names is decided from them, once.
constexpr int maxXmlDeclarationBytes = 4096;

// What the gate found: passed, or why and where (line and column from 1) it refused the document.
// The reason is in the user's language; what and limit tell it to programs that speak another.
struct XmlGateVerdict {
    enum What {
        Nothing,
        Entity,
        Attributes,
        Name,
        AttributeValue,
        Text,
        Declaration, // a markup declaration other than an entity's in the internal subset
        Nesting, // deeper than maxXmlNesting
        XmlDeclaration, // the XML declaration did not end within maxXmlDeclarationBytes
        Size, // the document is larger than its reader takes (limit in bytes)
    };
    bool passed = true;
    What what = Nothing;
    qsizetype limit = 0;
    QString reason;
    qint64 line = 0;
    qint64 column = 0;
};

// Reads a document in pieces, decodes it (the encoding from a byte-order mark or the first bytes,
// then from an XML declaration that ends within maxXmlDeclarationBytes) and follows its markup far
// enough to count what the limits bound. The characters it decoded and checked are what a parser
// must read (feed with checked, XmlSource.h): a parser left to decode the bytes itself may decide
// another encoding and read markup the gate never saw. It does not judge whether the document is
// well-formed: what is not, the parser refuses where the gate leaves off.
class XmlGate {
public:
    XmlGate();
    ~XmlGate();
    XmlGate(const XmlGate&) = delete;
    XmlGate& operator=(const XmlGate&) = delete;

    // The most bytes (of a text: characters) the document may hold; none by default.
    void setSizeLimit(qint64 bytes) { sizeLimit = bytes; }
    // The document will hold that many bytes more (a file's size, known before it is read): refused
    // at once when they pass the size limit.
    bool expect(qint64 bytes);
    // The next bytes of an encoded document; false once the document is refused. With checked, the
    // characters the bytes decoded to are appended to it once the gate has passed them (bytes held
    // back until the encoding is known come with a later piece or with finish).
    bool feed(const char* bytes, qsizetype size, QString* checked = nullptr);
    // The next characters of a document already decoded (a document given as text).
    bool feed(QStringView text);
    // The end of the document: bytes still held to find the encoding are read (and appended to
    // checked once passed).
    bool finish(QString* checked = nullptr);
    bool passed() const { return verdict.passed; }
    // Whether bytes fed so far were not of the encoding decided (each decoded as U+FFFD).
    bool decodingFailed() const;
    // The characters at the end of what the gate has checked that belong to a text not yet ended
    // (between two tags: character data, CDATA sections, comments, the DOCTYPE); 0 inside a tag.
    qint64 openTextRun() const { return textRun; }
    const XmlGateVerdict& result() const { return verdict; }

    // The verdict on a document larger than limit bytes, for a reader that bounds what several
    // documents hold together.
    static XmlGateVerdict tooLarge(qint64 limit);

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
    bool countSize(qint64 bytes);
    void decodeHead(QString* checked);

    XmlGateVerdict verdict;
    std::unique_ptr<QTextDecoder> decoder;
    QByteArray head; // the first bytes, until the encoding is known
    State state;
    QString pending; // characters of a keyword being matched ("--", "[CDATA[", "DOCTYPE", "ENTITY")
    qint64 sizeLimit = -1;
    qint64 size = 0; // bytes (characters) fed
    int depth = 0; // elements open
    qint64 textRun = 0;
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
