#include "geoobjects/xml/XmlGate.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QTextCodec>
#include <QTextDecoder>

#include <algorithm>

namespace {

const char* const xmlGateEntityText
    = QT_TRANSLATE_NOOP("XmlGate", "Deklaration einer Entität (<!ENTITY>): Dateien mit Entitäten werden nicht gelesen");
const char* const xmlGateAttributesText = QT_TRANSLATE_NOOP("XmlGate", "Mehr als %1 Attribute an einem Element");
const char* const xmlGateNameText = QT_TRANSLATE_NOOP("XmlGate", "Name länger als %1 Zeichen");
const char* const xmlGateValueText = QT_TRANSLATE_NOOP("XmlGate", "Attributwert länger als %1 Zeichen");
const char* const xmlGateTextText = QT_TRANSLATE_NOOP("XmlGate", "Text länger als %1 Zeichen");
const char* const xmlGateDeclarationText = QT_TRANSLATE_NOOP("XmlGate",
    "Deklaration im DOCTYPE (<!ATTLIST>, <!ELEMENT>, <!NOTATION>): Dateien mit solchen Deklarationen werden nicht "
    "gelesen");
const char* const xmlGateNestingText = QT_TRANSLATE_NOOP("XmlGate", "Elemente tiefer als %1 Ebenen verschachtelt");
const char* const xmlGateXmlDeclarationText
    = QT_TRANSLATE_NOOP("XmlGate", "XML-Deklaration nicht in den ersten %1 Bytes beendet");
const char* const xmlGateSizeText = QT_TRANSLATE_NOOP("XmlGate", "Dokument größer als %1 Bytes");

// The bytes read at a time from a device.
constexpr qint64 xmlGateChunk = 1 << 16;

bool isXmlSpace(ushort c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The encoding the toolkit's parsers start from, by the first four bytes (as both its stream parser
// and its DOM parser's input source choose it): UTF-32 or UTF-16 by a byte-order mark or by the
// zero bytes around a first "<", else UTF-8.
int initialXmlMib(const QByteArray& head)
{
    const auto at = [&head](int i) { return i < head.size() ? static_cast<uchar>(head.at(i)) : 0x100; };
    if ((at(0) == 0 && at(1) == 0 && at(2) == 0xfe && at(3) == 0xff)
        || (at(0) == 0xff && at(1) == 0xfe && at(2) == 0 && at(3) == 0))
        return 1017; // UTF-32 with a byte-order mark
    if (at(0) == 0x3c && at(1) == 0 && at(2) == 0 && at(3) == 0)
        return 1019; // UTF-32LE
    if (at(0) == 0 && at(1) == 0 && at(2) == 0 && at(3) == 0x3c)
        return 1018; // UTF-32BE
    if ((at(0) == 0xfe && at(1) == 0xff) || (at(0) == 0xff && at(1) == 0xfe))
        return 1015; // UTF-16 with a byte-order mark
    if (at(0) == 0x3c && at(1) == 0)
        return 1014; // UTF-16LE
    if (at(0) == 0 && at(1) == 0x3c)
        return 1013; // UTF-16BE
    return 106; // UTF-8
}

// The encoding named by the XML declaration at the start of the text; empty when there is none.
// complete is false while the declaration may still go on past the text.
QString declaredXmlEncoding(const QString& text, bool& complete)
{
    static const QString start = QStringLiteral("<?xml");
    complete = true;
    if (!text.startsWith(start)) {
        complete = !start.startsWith(text);
        return QString();
    }
    // "<?xml-stylesheet" and the like are processing instructions, not the declaration.
    if (text.size() == start.size()) {
        complete = false;
        return QString();
    }
    if (!isXmlSpace(text.at(start.size()).unicode()))
        return QString();
    const int end = text.indexOf(QLatin1String("?>"));
    if (end < 0) {
        complete = false;
        return QString();
    }
    const QString declaration = text.left(end);
    const int name = declaration.indexOf(QLatin1String("encoding"));
    if (name < 0)
        return QString();
    int i = name + 8;
    while (i < declaration.size() && isXmlSpace(declaration.at(i).unicode()))
        ++i;
    if (i >= declaration.size() || declaration.at(i) != QLatin1Char('='))
        return QString();
    ++i;
    while (i < declaration.size() && isXmlSpace(declaration.at(i).unicode()))
        ++i;
    if (i >= declaration.size() || (declaration.at(i) != QLatin1Char('"') && declaration.at(i) != QLatin1Char('\'')))
        return QString();
    const int close = declaration.indexOf(declaration.at(i), i + 1);
    return close < 0 ? QString() : declaration.mid(i + 1, close - i - 1);
}

QString xmlGateText(const char* text)
{
    return QCoreApplication::translate("XmlGate", text);
}

} // namespace

// Where in the markup the gate is. Inside a DOCTYPE's internal subset (Subset...) comments and
// processing instructions are skipped over; the first declaration of any kind is refused, so that
// an ENTITY keyword in a comment does not count and every declaration does.
enum class XmlGate::State {
    Content,
    TagOpen, // after "<"
    Bang, // after "<!": "--", "[CDATA[" or "DOCTYPE" follows
    Comment,
    CData,
    Instruction, // a processing instruction, the XML declaration among them
    StartName,
    InTag, // between the attributes of a start tag
    AttributeName,
    AfterName, // an attribute name before its "="
    BeforeValue,
    Value,
    EmptySlash, // the "/" of "/>"
    EndName,
    Doctype, // in the DOCTYPE outside its internal subset
    Subset,
    SubsetOpen, // after "<" in the subset
    SubsetBang, // after "<!" in the subset: "--" or a declaration's keyword follows
    SubsetDeclaration, // not markup the parser reads ("<" without "!" or "?"): skipped to its ">"
    SubsetComment,
    SubsetInstruction,
};

XmlGate::XmlGate()
    : state(State::Content)
{
}

XmlGate::~XmlGate() = default;

void XmlGate::refuse(XmlGateVerdict::What what, qsizetype limit)
{
    static const char* const texts[]
        = { nullptr, xmlGateEntityText, xmlGateAttributesText, xmlGateNameText, xmlGateValueText, xmlGateTextText,
              xmlGateDeclarationText, xmlGateNestingText, xmlGateXmlDeclarationText, xmlGateSizeText };
    verdict.passed = false;
    verdict.what = what;
    verdict.limit = limit;
    verdict.reason = what == XmlGateVerdict::Entity || what == XmlGateVerdict::Declaration
        ? xmlGateText(texts[what])
        : xmlGateText(texts[what]).arg(limit);
    // A document too large is refused as a whole, at no place of it.
    verdict.line = what == XmlGateVerdict::Size ? 0 : line;
    verdict.column = what == XmlGateVerdict::Size ? 0 : column;
}

bool XmlGate::countName()
{
    if (++nameLength > maxXmlNameLength)
        refuse(XmlGateVerdict::Name, maxXmlNameLength);
    return verdict.passed;
}

bool XmlGate::countText()
{
    if (++textLength > maxXmlTextLength)
        refuse(XmlGateVerdict::Text, maxXmlTextLength);
    return verdict.passed;
}

bool XmlGate::decodingFailed() const
{
    return decoder && decoder->hasFailure();
}

bool XmlGate::countSize(qint64 bytes)
{
    size += bytes;
    if (sizeLimit >= 0 && size > sizeLimit)
        refuse(XmlGateVerdict::Size, sizeLimit);
    return verdict.passed;
}

bool XmlGate::expect(qint64 bytes)
{
    if (verdict.passed && sizeLimit >= 0 && bytes > sizeLimit - size)
        refuse(XmlGateVerdict::Size, sizeLimit);
    return verdict.passed;
}

void XmlGate::chooseDecoder()
{
    const int initial = initialXmlMib(head);
    QTextCodec* codec = QTextCodec::codecForMib(initial);
    std::unique_ptr<QTextDecoder> first(codec->makeDecoder());
    bool complete = true;
    const QString encoding = declaredXmlEncoding(first->toUnicode(head.left(maxXmlDeclarationBytes)), complete);
    if (!encoding.isEmpty()) {
        // As the parsers do: a declared encoding they know takes over from the start of the bytes.
        QTextCodec* declared = QTextCodec::codecForName(encoding.toLatin1());
        if (declared && declared->mibEnum() != initial)
            codec = declared;
    }
    decoder.reset(codec->makeDecoder());
}

void XmlGate::decodeHead(QString* checked)
{
    chooseDecoder();
    const QByteArray taken = head;
    head.clear();
    const QString text = decoder->toUnicode(taken);
    scan(text);
    if (checked && verdict.passed)
        checked->append(text);
}

bool XmlGate::feed(const char* bytes, qsizetype size, QString* checked)
{
    if (!verdict.passed || !countSize(size))
        return false;
    if (!decoder) {
        head.append(bytes, static_cast<int>(size));
        if (head.size() < 4)
            return true;
        // The declaration is looked for in its first bytes only, so that the encoding is the same
        // however the document comes in pieces.
        bool complete = true;
        std::unique_ptr<QTextDecoder> probe(QTextCodec::codecForMib(initialXmlMib(head))->makeDecoder());
        declaredXmlEncoding(probe->toUnicode(head.left(maxXmlDeclarationBytes)), complete);
        if (!complete) {
            if (head.size() < maxXmlDeclarationBytes)
                return true;
            refuse(XmlGateVerdict::XmlDeclaration, maxXmlDeclarationBytes);
            return false;
        }
        decodeHead(checked);
        return verdict.passed;
    }
    const QString text = decoder->toUnicode(bytes, static_cast<int>(size));
    scan(text);
    if (checked && verdict.passed)
        checked->append(text);
    return verdict.passed;
}

bool XmlGate::feed(QStringView text)
{
    if (verdict.passed && countSize(text.size()))
        scan(text);
    return verdict.passed;
}

bool XmlGate::finish(QString* checked)
{
    if (verdict.passed && !decoder && !head.isEmpty())
        decodeHead(checked);
    return verdict.passed;
}

// One state machine in one loop: split into a function per group of states (content and tags, the
// document type) it ran 1.9 times as long (bench/xml_gate, 10^5 GPX points: 42.5 -> 81.7 ms).
void XmlGate::scan(QStringView text)
{
    static const QString commentStart = QStringLiteral("--");
    static const QString cdataStart = QStringLiteral("[CDATA[");
    static const QString doctypeStart = QStringLiteral("DOCTYPE");
    static const QString entityStart = QStringLiteral("ENTITY");
    for (qsizetype i = 0; i < text.size() && verdict.passed; ++i) {
        const ushort c = text.at(i).unicode();
        if (c == '\n') {
            if (!afterCarriageReturn)
                ++line;
            column = 0;
        } else if (c == '\r') {
            ++line;
            column = 0;
        } else {
            ++column;
        }
        afterCarriageReturn = c == '\r';
        // A character that ends one construct and begins the next is looked at again in the next.
        for (bool again = true; again && verdict.passed;) {
            again = false;
            switch (state) {
            case State::Content:
                if (c == '<')
                    state = State::TagOpen;
                else
                    countText();
                break;
            case State::TagOpen:
                if (c == '/') {
                    state = State::EndName;
                    nameLength = 0;
                    textLength = 0;
                    depth = std::max(0, depth - 1);
                } else if (c == '?') {
                    state = State::Instruction;
                    closeRun = 0;
                } else if (c == '!') {
                    state = State::Bang;
                    pending.clear();
                } else if (!isXmlSpace(c) && c != '>' && c != '<' && c != '=' && c != '"' && c != '\'') {
                    state = State::StartName;
                    nameLength = 0;
                    textLength = 0;
                    attributes = 0;
                    countName();
                } else {
                    state = State::Content; // not markup: the parser stops here
                    again = true;
                }
                break;
            case State::Bang: {
                pending += QChar(c);
                const bool comment = commentStart.startsWith(pending);
                const bool cdata = cdataStart.startsWith(pending);
                const bool doctype = doctypeStart.startsWith(pending);
                if (pending == commentStart) {
                    state = State::Comment;
                    closeRun = 0;
                } else if (pending == cdataStart) {
                    state = State::CData;
                    closeRun = 0;
                } else if (pending == doctypeStart) {
                    state = State::Doctype;
                    quote = 0;
                } else if (!comment && !cdata && !doctype) {
                    state = State::Content;
                    again = true;
                }
                break;
            }
            case State::Comment:
            case State::SubsetComment:
                if (state == State::Comment)
                    countText();
                if (c == '>' && closeRun >= 2)
                    state = state == State::Comment ? State::Content : State::Subset;
                else
                    closeRun = c == '-' ? closeRun + 1 : 0;
                break;
            case State::CData:
                countText();
                if (c == '>' && closeRun >= 2)
                    state = State::Content;
                else
                    closeRun = c == ']' ? closeRun + 1 : 0;
                break;
            case State::Instruction:
            case State::SubsetInstruction:
                if (state == State::Instruction)
                    countText();
                if (c == '>' && closeRun >= 1)
                    state = state == State::Instruction ? State::Content : State::Subset;
                else
                    closeRun = c == '?' ? 1 : 0;
                break;
            case State::StartName:
                if (!isXmlSpace(c) && c != '>' && c != '/') {
                    countName();
                    break;
                }
                // Behind the name, where the parser has met the element.
                if (++depth > maxXmlNesting) {
                    refuse(XmlGateVerdict::Nesting, maxXmlNesting);
                    break;
                }
                state = isXmlSpace(c) ? State::InTag : c == '>' ? State::Content : State::EmptySlash;
                break;
            case State::InTag:
                if (c == '>') {
                    state = State::Content;
                } else if (c == '/') {
                    state = State::EmptySlash;
                } else if (!isXmlSpace(c)) {
                    if (++attributes > maxXmlAttributes) {
                        refuse(XmlGateVerdict::Attributes, maxXmlAttributes);
                        break;
                    }
                    state = State::AttributeName;
                    nameLength = 0;
                    countName();
                }
                break;
            case State::AttributeName:
                if (isXmlSpace(c))
                    state = State::AfterName;
                else if (c == '=')
                    state = State::BeforeValue;
                else if (c == '>' || c == '/') {
                    state = State::InTag;
                    again = true;
                } else
                    countName();
                break;
            case State::AfterName:
                if (c == '=') {
                    state = State::BeforeValue;
                } else if (!isXmlSpace(c)) {
                    state = State::InTag;
                    again = true;
                }
                break;
            case State::BeforeValue:
                if (c == '"' || c == '\'') {
                    state = State::Value;
                    quote = c;
                    valueLength = 0;
                } else if (!isXmlSpace(c)) {
                    state = State::InTag;
                    again = true;
                }
                break;
            case State::Value:
                if (c == quote)
                    state = State::InTag;
                else if (++valueLength > maxXmlAttributeValueLength)
                    refuse(XmlGateVerdict::AttributeValue, maxXmlAttributeValueLength);
                break;
            case State::EmptySlash:
                state = State::InTag;
                if (c == '>') {
                    state = State::Content;
                    depth = std::max(0, depth - 1);
                } else {
                    again = true;
                }
                break;
            case State::EndName:
                if (c == '>')
                    state = State::Content;
                else
                    countName();
                break;
            case State::Doctype:
                if (!countText())
                    break;
                if (quote) {
                    if (c == quote)
                        quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '[') {
                    state = State::Subset;
                } else if (c == '>') {
                    state = State::Content;
                }
                break;
            case State::Subset:
                if (!countText())
                    break;
                if (quote) {
                    if (c == quote)
                        quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '<') {
                    state = State::SubsetOpen;
                } else if (c == ']') {
                    state = State::Doctype;
                }
                break;
            case State::SubsetOpen:
                if (!countText())
                    break;
                if (c == '?') {
                    state = State::SubsetInstruction;
                    closeRun = 0;
                } else if (c == '!') {
                    state = State::SubsetBang;
                    pending.clear();
                } else {
                    state = State::SubsetDeclaration;
                    again = true;
                }
                break;
            case State::SubsetBang: {
                if (!countText())
                    break;
                pending += QChar(c);
                if (pending == commentStart) {
                    state = State::SubsetComment;
                    closeRun = 0;
                } else if (pending == entityStart) {
                    refuse(XmlGateVerdict::Entity, 0);
                } else if (!commentStart.startsWith(pending) && !entityStart.startsWith(pending)) {
                    // An attribute list, element or notation declaration, or a conditional section.
                    refuse(XmlGateVerdict::Declaration, 0);
                }
                break;
            }
            case State::SubsetDeclaration:
                if (quote) {
                    if (c == quote)
                        quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '>') {
                    state = State::Subset;
                }
                break;
            }
        }
        // Inside a tag no text is open; anywhere else the text between two tags may go on.
        switch (state) {
        case State::StartName:
        case State::InTag:
        case State::AttributeName:
        case State::AfterName:
        case State::BeforeValue:
        case State::Value:
        case State::EmptySlash:
        case State::EndName:
            textRun = 0;
            break;
        default:
            ++textRun;
            break;
        }
    }
}

XmlGateVerdict XmlGate::tooLarge(qint64 limit)
{
    XmlGate gate;
    gate.refuse(XmlGateVerdict::Size, limit);
    return gate.result();
}

XmlGateVerdict XmlGate::check(const QByteArray& document)
{
    XmlGate gate;
    for (qsizetype at = 0; at < document.size() && gate.passed(); at += xmlGateChunk)
        gate.feed(document.constData() + at, std::min<qsizetype>(xmlGateChunk, document.size() - at));
    gate.finish();
    return gate.result();
}

XmlGateVerdict XmlGate::check(const QString& document)
{
    XmlGate gate;
    gate.feed(QStringView(document));
    return gate.result();
}

XmlGateVerdict XmlGate::check(QIODevice& device, QByteArray* kept)
{
    XmlGate gate;
    const bool sequential = device.isSequential();
    const qint64 start = sequential ? 0 : device.pos();
    QByteArray chunk(static_cast<int>(xmlGateChunk), Qt::Uninitialized);
    for (;;) {
        const qint64 got = device.read(chunk.data(), xmlGateChunk);
        if (got <= 0)
            break;
        if (sequential && kept)
            kept->append(chunk.constData(), static_cast<int>(got));
        if (!gate.feed(chunk.constData(), got))
            break;
    }
    gate.finish();
    if (!sequential)
        device.seek(start);
    return gate.result();
}

bool XmlGate::read(QIODevice& device, QByteArray& document, XmlGateVerdict& verdict)
{
    document.clear();
    // A device that can seek is checked before it is read, so that a refused document never takes
    // the memory of its bytes; a sequential one is checked as it comes.
    verdict = check(device, &document);
    if (!verdict.passed) {
        document.clear();
        return false;
    }
    if (!device.isSequential()) {
        document = device.readAll();
        if (device.bytesAvailable() > 0 || (document.isEmpty() && device.size() > 0)) {
            verdict.reason = device.errorString();
            return false;
        }
    }
    return true;
}
