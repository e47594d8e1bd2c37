/*
 * Feeds XmlGate small XML documents and checks the verdict: whether it passed, which kind of
 * refusal it names, the reason text and the line and column. Tables of labelled cases drive most
 * tests, and the label is printed when an expectation fails. Helpers run Qt's own stream parser
 * over some of the same bytes, to show that a refused declaration would have had an effect there.
 * The gate is called in each of its forms: on a whole byte array or string, piece by piece with
 * feed() and then finish(), and on a device that may or may not seek.
 */
#include "geoobjects/xml/XmlGate.h"

#include "testsupport/HostileXml.h"

#include <QBuffer>
#include <QFile>
#include <QTextCodec>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <functional>

#include <unistd.h>

namespace xml_gate_test {

const QByteArray kEntity = "<!DOCTYPE a [<!ENTITY e \"xyz\">]><a>&e;</a>";

// Only the body goes through the codec; the declaration's bytes are put in front as they are. That
// lets a case name one encoding in ASCII and continue in another. The codec must be known to Qt,
// since the pointer from codecForName() is used unchecked.
QByteArray encoded(const char* codec, const QByteArray& declaration, const QString& body)
{
    return declaration + QTextCodec::codecForName(codec)->fromUnicode(body);
}

// The text's bytes in UTF-16BE, without a byte-order mark (the codec writes one).
QByteArray utf16BigEndian(const QByteArray& latin1)
{
    // Each Latin-1 byte is its own code point, so a zero high byte in front is the whole
    // conversion: '<' (3C) becomes 00 3C.
    QByteArray bytes;
    for (char c : latin1)
        bytes += QByteArray(1, '\0') + c;
    return bytes;
}

// Whether the toolkit's stream parser, left alone, reads entity declarations in the document: the
// cases below that the gate refuses are ones the parser would expand.
bool parserSeesEntities(const QByteArray& document)
{
    // The answer comes from the first DTD token, the point at which the reader has its list of
    // entity declarations. The content after it is not read.
    QXmlStreamReader reader(document);
    while (!reader.atEnd())
        if (reader.readNext() == QXmlStreamReader::DTD)
            return !reader.entityDeclarations().isEmpty();
    // Reached when the document has no DOCTYPE, or when an error ends the reading before one is
    // reported.
    return false;
}

// The table pairs declarations the gate must find, behind other markup or in other encodings, with
// places where the same characters are plain content. A search for the keyword alone would fail
// the second group.
TEST(XmlGateTest, ADocumentThatDeclaresAnEntityIsRefusedWhereverTheParserWouldReadIt)
{
    const struct {
        const char* what;
        QByteArray document;
        bool refused;
    } cases[] = {
        { "an internal entity", kEntity, true },
        { "an external entity", "<!DOCTYPE a [<!ENTITY e SYSTEM \"/dev/zero\">]><a/>", true },
        { "a parameter entity", "<!DOCTYPE a [<!ENTITY % p \"<!ENTITY e 'x'>\"> %p;]><a/>", true },
        { "after a comment and a processing instruction",
            "<!DOCTYPE a SYSTEM \"a.dtd\" [<!-- ]> --><?pi ]>?><!ENTITY e \"x\">]><a/>", true },
        { "a system literal with markup characters before it",
            "<!DOCTYPE a SYSTEM \"x]>'.dtd\" [<!ENTITY e \"x\">]><a/>", true },
        { "in UTF-16 with a byte-order mark", encoded("UTF-16LE", QByteArray(), QString::fromLatin1(kEntity)), true },
        { "in UTF-16BE without one", utf16BigEndian(kEntity), true },
        { "in EBCDIC, declared in the first bytes",
            encoded("IBM037",
                QTextCodec::codecForName("IBM037")->fromUnicode("<?xml version=\"1.0\" encoding=\"IBM037\"?>"),
                QString::fromLatin1(kEntity)),
            false }, // the parsers do not find a declaration in EBCDIC bytes: nothing of it is read
        { "in UTF-7, named by an ASCII declaration",
            encoded("UTF-7", "<?xml version=\"1.0\" encoding=\"UTF-7\"?>", QString::fromLatin1(kEntity)), true },
        // The same keyword where it declares nothing.
        { "in a comment of the subset", "<!DOCTYPE a [<!-- <!ENTITY e \"x\"> -->]><a/>", false },
        { "in the system literal", "<!DOCTYPE a SYSTEM \"<!ENTITY e 'x'>\"><a/>", false },
        { "in a CDATA section", "<a><![CDATA[<!DOCTYPE a [<!ENTITY e \"x\">]>]]></a>", false },
        { "in a comment", "<a><!-- <!DOCTYPE a [<!ENTITY e \"x\">]> --></a>", false },
        { "a DOCTYPE without one", "<!DOCTYPE kml><kml>&amp;&#252;</kml>", false },
    };
    for (const auto& c : cases) {
        const XmlGateVerdict verdict = XmlGate::check(c.document);
        EXPECT_EQ(verdict.passed, !c.refused) << c.what;
        // The reason is compared for refused cases only. It is the German text a user sees, so a
        // change of its wording has to be made here too.
        if (c.refused) {
            EXPECT_EQ(verdict.what, XmlGateVerdict::Entity) << c.what;
            EXPECT_EQ(verdict.reason.toStdString(),
                "Deklaration einer Entität (<!ENTITY>): Dateien mit Entitäten werden nicht gelesen")
                << c.what;
            // Cross-check that the refusal matters: Qt's parser must report the entity as well.
            // Cases with "external" or "parameter" in their label are exempt, so these words are
            // part of the test's logic and not just its output.
            EXPECT_TRUE(parserSeesEntities(c.document) || QByteArray(c.what).contains("external")
                || QByteArray(c.what).contains("parameter"))
                << c.what;
        }
    }
}

// The attributes the stream parser gives an element, defaults declared in the subset among them.
int parsedAttributes(const QByteArray& document, const char* element)
{
    // Stops at the first start tag of that name. The result -1 means the element was never
    // reached, which keeps it apart from 0, an element without attributes.
    QXmlStreamReader reader(document);
    while (!reader.atEnd())
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == QLatin1String(element))
            return reader.attributes().size();
    return -1;
}

TEST(XmlGateTest, EveryDeclarationOfTheInternalSubsetIsRefused)
{
    // Defaults of an attribute list add attributes that no start tag shows: the attribute count of
    // the start tags says nothing of them.
    const QByteArray defaults = "<!DOCTYPE kml [<!ATTLIST b a0 CDATA 'x' a1 CDATA 'x' a2 CDATA 'x'>]><kml><b/></kml>";
    // Proves the premise first: <b/> is written without attributes, yet the parser reports the
    // three defaults a0, a1 and a2.
    ASSERT_EQ(parsedAttributes(defaults, "b"), 3);
    // The expected kind matters as much as the refusal. The conditional section holds an <!ENTITY>
    // but is reported as Declaration, and an entity named inside a comment does not turn the
    // attribute list behind it into an Entity refusal.
    const struct {
        const char* what;
        QByteArray document;
        XmlGateVerdict::What refused;
    } cases[] = {
        { "attribute defaults", defaults, XmlGateVerdict::Declaration },
        { "an element declaration", "<!DOCTYPE a [<!ELEMENT a ANY>]><a/>", XmlGateVerdict::Declaration },
        { "a notation", "<!DOCTYPE a [<!NOTATION n SYSTEM \"n\">]><a/>", XmlGateVerdict::Declaration },
        { "a conditional section", "<!DOCTYPE a [<![INCLUDE[<!ENTITY e \"x\">]]>]><a/>", XmlGateVerdict::Declaration },
        { "an attribute list after a comment that names an entity",
            "<!DOCTYPE a [<!-- <!ENTITY e 'x'> --><!ATTLIST a b CDATA 'c'>]><a/>", XmlGateVerdict::Declaration },
        { "a subset of comments, instructions and blanks", "<!DOCTYPE a [\n <!-- c --> <?p x?>\n]><a/>",
            XmlGateVerdict::Nothing },
        { "an external subset, which no reader reads", "<!DOCTYPE a SYSTEM \"a.dtd\"><a/>", XmlGateVerdict::Nothing },
        { "a parameter entity reference without a declaration", "<!DOCTYPE a [%p;]><a/>", XmlGateVerdict::Nothing },
    };
    for (const auto& c : cases) {
        const XmlGateVerdict verdict = XmlGate::check(c.document);
        EXPECT_EQ(verdict.what, c.refused) << c.what;
        if (c.refused == XmlGateVerdict::Declaration) {
            EXPECT_EQ(verdict.reason.toStdString(),
                "Deklaration im DOCTYPE (<!ATTLIST>, <!ELEMENT>, <!NOTATION>): Dateien mit solchen Deklarationen "
                "werden nicht gelesen")
                << c.what;
        }
    }
}

// Checks both sides of the boundary at maxXmlDeclarationBytes: a declaration ending exactly there
// is honoured, one ending a byte later is refused as XmlDeclaration and not read under a guessed
// encoding.
TEST(XmlGateTest, TheEncodingIsTakenFromADeclarationWithinItsFirstBytesOnly)
{
    // A declaration padded with blanks to end at the given byte.
    const auto declared = [](int endingAt, const char* encoding) {
        const QByteArray tail = QByteArray(" encoding=\"") + encoding + "\"?>";
        const QByteArray start = "<?xml version=\"1.0\"";
        // The blanks fill what start and tail leave over. For 600 and ISO-8859-1 that is 600 - 19
        // - 24 = 557. An endingAt below the sum of the two gives no blanks and a declaration
        // longer than asked for.
        return start + QByteArray(endingAt - start.size() - tail.size(), ' ') + tail;
    };
    // The byte FC tells which encoding was used: it is "ü" in ISO-8859-1 but invalid in UTF-8,
    // where it decodes to the replacement character U+FFFD.
    const QByteArray latin1Body = "<a>M\xfcller</a>";
    struct Case {
        const char* what;
        QByteArray document;
        XmlGateVerdict::What refused;
        QString text; // what the gate decoded, from the first "<a>" on
    };
    // In the UTF-16LE case the ASCII bytes of the body are taken in pairs, so "<a" becomes the one
    // character U+613C. No "<a>" is found in the result and the expected text is empty.
    const Case cases[] = {
        { "a declaration that ends in the last byte looked at",
            declared(maxXmlDeclarationBytes, "ISO-8859-1") + latin1Body, XmlGateVerdict::Nothing,
            QString::fromUtf8("<a>Müller</a>") },
        { "one that ends a byte later", declared(maxXmlDeclarationBytes + 1, "ISO-8859-1") + latin1Body,
            XmlGateVerdict::XmlDeclaration, QString() },
        { "a long one in a short document", declared(600, "ISO-8859-1") + latin1Body, XmlGateVerdict::Nothing,
            QString::fromUtf8("<a>Müller</a>") },
        // The bytes of such a declaration are read as the encoding it names: its markup is no markup.
        { "UTF-16 named for bytes in ASCII", declared(1050, "UTF-16LE") + kEntity, XmlGateVerdict::Nothing, QString() },
        { "a stylesheet instruction is no declaration", "<?xml-stylesheet encoding=\"UTF-16LE\"?>" + latin1Body,
            XmlGateVerdict::Nothing, QString::fromUtf8("<a>M\ufffdller</a>") },
    };
    for (const Case& c : cases) {
        XmlGate gate;
        QString checked;
        gate.feed(c.document.constData(), c.document.size(), &checked);
        // finish() gets the same string as feed(), so characters handed out only at the end of the
        // input are compared too.
        gate.finish(&checked);
        EXPECT_EQ(gate.result().what, c.refused) << c.what;
        // The same decision whatever the pieces.
        XmlGate bytewise;
        QString checkedBytewise;
        // The loop ends at the first refusal, but finish() is still called afterwards and must
        // leave the verdict as it was.
        for (int i = 0; i < c.document.size() && bytewise.passed(); ++i)
            bytewise.feed(c.document.constData() + i, 1, &checkedBytewise);
        bytewise.finish(&checkedBytewise);
        EXPECT_EQ(bytewise.result().what, c.refused) << c.what;
        EXPECT_EQ(checkedBytewise, checked) << c.what;
        if (c.refused != XmlGateVerdict::Nothing) {
            // A refused declaration must give out no characters at all, since a caller could
            // otherwise parse text decoded before the encoding was settled.
            EXPECT_TRUE(checked.isEmpty()) << c.what;
            continue;
        }
        // The text before "<a>" is the padded declaration, which is left out of the comparison. A
        // missing "<a>" gives -1 and is turned into an empty string before mid() could see it.
        const int body = checked.indexOf(QLatin1String("<a>"));
        EXPECT_EQ(body < 0 ? QString() : checked.mid(body), c.text) << c.what;
    }
}

// Most limits are tested as a pair, the exact value passing and one more refused, so that an
// off-by-one in either direction fails. Further cases show what does not add up: attributes of
// separate elements, texts separated by tags, and elements already closed.
TEST(XmlGateTest, LimitsHoldAtTheirValueAndRefuseOneMore)
{
    // Numbered names keep the attributes distinct, so the count is the only thing unusual about
    // the tag: tag(2) gives <a a0='' a1=''/>.
    const auto tag = [](int attributes) {
        QByteArray tag = "<a";
        for (int i = 0; i < attributes; ++i)
            tag += " a" + QByteArray::number(i) + "=''";
        return tag + "/>";
    };
    // Made one at a time: the long ones take 64 MB each.
    const struct {
        const char* what;
        // A function and not the bytes, so the table itself stays small. The document is built
        // inside the check() call and released at the end of that statement, before the next one
        // is made.
        std::function<QByteArray()> document;
        XmlGateVerdict::What refused;
    } cases[] = {
        { "attributes at the limit", [&] { return tag(maxXmlAttributes); }, XmlGateVerdict::Nothing },
        { "one attribute more", [&] { return tag(maxXmlAttributes + 1); }, XmlGateVerdict::Attributes },
        { "attributes of many elements", [&] { return tag(maxXmlAttributes).repeated(3); }, XmlGateVerdict::Nothing },
        { "a name at the limit", [] { return "<" + QByteArray(maxXmlNameLength, 'n') + "/>"; },
            XmlGateVerdict::Nothing },
        { "a longer name", [] { return "<" + QByteArray(maxXmlNameLength + 1, 'n') + "/>"; }, XmlGateVerdict::Name },
        { "a longer attribute name", [] { return "<a " + QByteArray(maxXmlNameLength + 1, 'n') + "='1'/>"; },
            XmlGateVerdict::Name },
        { "a longer end tag", [] { return "<a></" + QByteArray(maxXmlNameLength + 1, 'n') + ">"; },
            XmlGateVerdict::Name },
        { "a value at the limit", [] { return "<a b=\"" + QByteArray(maxXmlAttributeValueLength, 'v') + "\"/>"; },
            XmlGateVerdict::Nothing },
        { "a longer value", [] { return "<a b='" + QByteArray(maxXmlAttributeValueLength + 1, 'v') + "'/>"; },
            XmlGateVerdict::AttributeValue },
        { "a text at the limit", [] { return "<a>" + QByteArray(maxXmlTextLength, 't') + "</a>"; },
            XmlGateVerdict::Nothing },
        { "texts at the limit between tags",
            [] { return ("<a>" + QByteArray(maxXmlTextLength / 2, 't') + "</a>").repeated(3); },
            XmlGateVerdict::Nothing },
        { "a longer text of pieces",
            [] {
                // A CDATA section and an empty comment do not end a text: the pieces count
                // together. With an even limit the two halves reach it exactly, and the single "t"
                // after the comment is the one character too many.
                return "<a>" + QByteArray(maxXmlTextLength / 2, 't') + "<![CDATA["
                    + QByteArray(maxXmlTextLength / 2, 't') + "]]><!---->t</a>";
            },
            XmlGateVerdict::Text },
        { "a longer comment", [] { return "<a><!--" + QByteArray(maxXmlTextLength, 'c') + "--></a>"; },
            XmlGateVerdict::Text },
        { "nesting at the limit",
            [] { return QByteArray("<a>").repeated(maxXmlNesting) + QByteArray("</a>").repeated(maxXmlNesting); },
            XmlGateVerdict::Nothing },
        { "one level deeper", [] { return QByteArray("<a x='1'>").repeated(maxXmlNesting + 1); },
            XmlGateVerdict::Nesting },
        { "empty and closed elements at the limit",
            [] { return QByteArray("<a>").repeated(maxXmlNesting - 1) + QByteArray("<b/><c></c>").repeated(1000); },
            XmlGateVerdict::Nothing },
    };
    for (const auto& c : cases) {
        const XmlGateVerdict verdict = XmlGate::check(c.document());
        EXPECT_EQ(verdict.passed, c.refused == XmlGateVerdict::Nothing) << c.what;
        EXPECT_EQ(verdict.what, c.refused) << c.what;
    }
}

TEST(XmlGateTest, TheRefusalSaysWhereAndIsTheSameInAnyPieces)
{
    const QByteArray flood = hostilexml::attributeFlood("b", "c");
    const QByteArray document = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<gpx>\n<wpt name=\"H\xc3\xbctte\"/>\n"
        + flood.mid(flood.indexOf("<b>"));
    const XmlGateVerdict whole = XmlGate::check(document);
    ASSERT_FALSE(whole.passed);
    EXPECT_EQ(whole.reason.toStdString(), "Mehr als 256 Attribute an einem Element");
    // The CRLF after the declaration counts as one line end. Counted as two, the result would be
    // 6.
    EXPECT_EQ(whole.line, 5);
    // At the first letter of the attribute past the limit.
    const QByteArray fifthLine = flood.mid(flood.indexOf("<c "));
    // indexOf() gives the zero-based place of the blank: one more reaches the letter, another one
    // makes the column count from 1. Names start at a0, so a256 is the 257th attribute.
    EXPECT_EQ(whole.column, fifthLine.indexOf(" a256=") + 2);

    // Byte by byte, the declaration and the two-byte letter cut anywhere.
    XmlGate gate;
    for (int i = 0; i < document.size() && gate.passed(); ++i)
        gate.feed(document.constData() + i, 1);
    gate.finish();
    EXPECT_EQ(gate.result().line, whole.line);
    EXPECT_EQ(gate.result().column, whole.column);
    // The string overload starts from decoded characters, yet must arrive at the same column as
    // the byte overload.
    EXPECT_EQ(XmlGate::check(QString::fromUtf8(document)).column, whole.column);
    // A document shorter than the bytes the encoding is told by.
    EXPECT_TRUE(XmlGate::check(QByteArray("<a>")).passed);
}

TEST(XmlGateTest, ADeviceIsPutBackOrItsBytesKept)
{
    QByteArray bytes = "<a>" + QByteArray(300000, 'x') + "</a>";
    // QBuffer works on this array and does not copy it, so bytes has to outlive the buffer and
    // stay unchanged.
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    // A start other than 0 shows whether the gate restores the caller's position or merely
    // rewinds.
    buffer.seek(3);
    QByteArray kept;
    EXPECT_TRUE(XmlGate::check(buffer, &kept).passed);
    EXPECT_EQ(buffer.pos(), 3);
    EXPECT_TRUE(kept.isEmpty());

    // A pipe cannot seek: what the gate read of it is what the parse reads.
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    const QByteArray sent = kEntity + QByteArray(1000, ' ');
    // Sent in one go with no reader yet: little more than a thousand bytes fit into the pipe's
    // buffer, so write() does not block.
    ASSERT_EQ(write(ends[1], sent.constData(), sent.size()), sent.size());
    // Without this the reader would wait for more input and never see the end.
    close(ends[1]);
    QFile pipeEnd;
    ASSERT_TRUE(pipeEnd.open(ends[0], QIODevice::ReadOnly, QFileDevice::AutoCloseHandle));
    const XmlGateVerdict verdict = XmlGate::check(pipeEnd, &kept);
    EXPECT_FALSE(verdict.passed);
    // A prefix is enough, because the gate may stop reading once it has refused.
    EXPECT_TRUE(sent.startsWith(kept));

    QByteArray document;
    XmlGateVerdict readVerdict;
    // The check above left the buffer at 3, and read() is to deliver the document from its first
    // byte.
    buffer.seek(0);
    EXPECT_TRUE(XmlGate::read(buffer, document, readVerdict));
    EXPECT_EQ(document, bytes);
    QBuffer refused;
    refused.setData(kEntity);
    refused.open(QIODevice::ReadOnly);
    EXPECT_FALSE(XmlGate::read(refused, document, readVerdict));
    EXPECT_EQ(readVerdict.what, XmlGateVerdict::Entity);
    // document still held the bytes of the successful read, so this shows that a refusal empties
    // it.
    EXPECT_TRUE(document.isEmpty());
}

} // namespace xml_gate_test
