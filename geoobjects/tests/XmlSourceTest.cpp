#include "geoobjects/xml/XmlSource.h"
#include "geoobjects/xml/XmlNesting.h"

#include <QBuffer>
#include <QDomDocument>
#include <QFile>
#include <QTextCodec>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace xml_source_test {

// An entity of 4,096 characters referenced 2,000 times behind an XML declaration padded to 1,050
// bytes that names another encoding: the bytes of the bomb are ASCII (8 MB expanded, from 20 KB).
QByteArray paddedBomb(const char* encoding)
{
    const QByteArray tail = QByteArray(" encoding=\"") + encoding + "\"?>\n";
    return "<?xml version=\"1.0\"" + QByteArray(1050 - 19 - tail.size(), ' ') + tail + "<!DOCTYPE gpx [<!ENTITY a \""
        + QByteArray(4096, 'x') + "\">]>\n<gpx><wpt lat=\"1\" lon=\"2\"><name>" + QByteArray("&a;").repeated(2000)
        + "</name></wpt></gpx>\n";
}

// The same bomb with its markup in UTF-7 behind a declaration that ends past the bytes the
// encoding is decided from.
QByteArray utf7Bomb()
{
    const QString body = "<!DOCTYPE kml [<!ENTITY a \"" + QString(4096, 'x') + "\">]><kml><name>"
        + QString("&a;").repeated(2000) + "</name></kml>";
    return "<?xml version=\"1.0\"" + QByteArray(70000, ' ') + " encoding=\"UTF-7\"?>"
        + QTextCodec::codecForName("UTF-7")->fromUnicode(body);
}

// The bomb as a UTF-16LE document behind a byte-order mark whose characters alternate with NULs: its
// text begins "<\0!\0D", which in UTF-8 are the bytes of "<!D" in UTF-16LE.
QByteArray nulInterleavedBomb()
{
    const QByteArray ascii = "<!DOCTYPE kml [<!ENTITY a \"" + QByteArray(4096, 'x') + "\">]><kml><name>"
        + QByteArray("&a;").repeated(2000) + "</name></kml>";
    QByteArray bytes = "\xff\xfe";
    for (const char c : ascii)
        bytes += QByteArray(1, c) + QByteArray(3, '\0');
    return bytes;
}

// Every character of every text the stream parser reports, read through the source.
qint64 streamedCharacters(XmlSource& source, bool& wellFormed)
{
    QXmlStreamReader reader;
    qint64 characters = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = source.readNext(reader);
        if (token == QXmlStreamReader::Characters)
            characters += reader.text().size();
    }
    wellFormed = !reader.hasError();
    return characters;
}

TEST(XmlSourceTest, TheParsersReadTheCharactersTheGateDecidedAndPassed)
{
    const qint64 expanded = 2000 * 4096;
    const struct {
        const char* what;
        QByteArray document;
        bool domExpands; // left to decide the encoding itself; else the stream parser does
    } cases[] = {
        { "UTF-16LE named", paddedBomb("UTF-16LE"), true },
        { "UTF-32 named", paddedBomb("UTF-32"), true },
        { "IBM500 named", paddedBomb("IBM500"), true },
        { "UTF-7 past the declaration's bytes", utf7Bomb(), false },
        { "NULs between the characters", nulInterleavedBomb(), false },
    };
    for (const auto& c : cases) {
        // What the toolkit's parsers do with the bytes when they decide the encoding themselves.
        if (c.domExpands) {
            QDomDocument plain;
            ASSERT_TRUE(plain.setContent(c.document)) << c.what;
            ASSERT_GE(plain.documentElement().text().size(), expanded) << c.what;
        } else if (c.document.startsWith("\xff\xfe")) {
            // A stream reader given the text piece by piece picks its decoder by the text's first
            // bytes in UTF-8.
            QXmlStreamReader plain;
            plain.addData(QTextCodec::codecForName("UTF-16")->toUnicode(c.document));
            qint64 characters = 0;
            while (!plain.atEnd())
                if (plain.readNext() == QXmlStreamReader::Characters)
                    characters += plain.text().size();
            ASSERT_GE(characters, expanded) << c.what;
        } else {
            QXmlStreamReader plain(c.document);
            qint64 characters = 0;
            while (!plain.atEnd())
                if (plain.readNext() == QXmlStreamReader::Characters)
                    characters += plain.text().size();
            ASSERT_GE(characters, expanded) << c.what;
        }

        QDomDocument document;
        XmlReadFailure failure;
        EXPECT_FALSE(setDomContent(document, c.document, false, &failure)) << c.what;
        EXPECT_LT(document.toString().size(), c.document.size()) << c.what;
        QBuffer device;
        device.setData(c.document);
        device.open(QIODevice::ReadOnly);
        EXPECT_FALSE(setDomContent(document, device, false, &failure)) << c.what;
        EXPECT_LT(document.toString().size(), c.document.size()) << c.what;

        XmlSource source(c.document);
        bool wellFormed = true;
        EXPECT_LE(streamedCharacters(source, wellFormed), source.charactersGiven()) << c.what;
        EXPECT_FALSE(wellFormed && source.verdict().passed) << c.what;
    }
}

TEST(XmlSourceTest, DocumentsInEachEncodingReadAsTheyWereWritten)
{
    const QString text = QString::fromUtf8("<a n=\"Käthe\">Straße \u20ac</a>");
    const QByteArray declaration = "<?xml version=\"1.0\" encoding=\"%1\"?>";
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        { "UTF-8", text.toUtf8() },
        { "UTF-8 with a byte-order mark", "\xef\xbb\xbf" + text.toUtf8() },
        { "UTF-16 with a byte-order mark", QTextCodec::codecForName("UTF-16")->fromUnicode(text) },
        { "UTF-16BE declared",
            QTextCodec::codecForName("UTF-16BE")
                ->fromUnicode(QString::fromLatin1(QByteArray(declaration).replace("%1", "UTF-16BE")) + text) },
        { "windows-1252 declared",
            QByteArray(declaration).replace("%1", "windows-1252")
                + QTextCodec::codecForName("windows-1252")->fromUnicode(text) },
    };
    for (const auto& c : cases) {
        QDomDocument document;
        XmlReadFailure failure;
        ASSERT_TRUE(setDomContent(document, c.bytes, false, &failure))
            << c.what << ": " << failure.message.toStdString();
        EXPECT_EQ(document.documentElement().text(), QString::fromUtf8("Straße \u20ac")) << c.what;
        EXPECT_EQ(document.documentElement().attribute("n"), QString::fromUtf8("Käthe")) << c.what;

        XmlSource source(c.bytes);
        QXmlStreamReader reader;
        QString streamed;
        while (!reader.atEnd())
            if (source.readNext(reader) == QXmlStreamReader::Characters)
                streamed += reader.text();
        EXPECT_FALSE(reader.hasError()) << c.what << ": " << reader.errorString().toStdString();
        EXPECT_EQ(streamed, QString::fromUtf8("Straße \u20ac")) << c.what;
    }
}

TEST(XmlSourceTest, ALongTextReachesTheParserWholeOrNotAtAll)
{
    // Longer than the characters of an open text that go on before the rest waits for its end, in
    // pieces of character data, a CDATA section and a comment, with a non-ASCII letter at the cuts.
    const QByteArray run((1 << 20) + 1000, 'x');
    const QByteArray document = "<a><b>kurz</b><c>" + run + "\xc3\xa4<![CDATA[" + run + "]]><!--" + run + "-->" + run
        + "</c><d>" + run + "</d></a>";
    QDomDocument plain;
    ASSERT_TRUE(plain.setContent(document));
    QDomDocument read;
    XmlReadFailure failure;
    ASSERT_TRUE(setDomContent(read, document, false, &failure)) << failure.message.toStdString();
    EXPECT_TRUE(read.toString() == plain.toString());
    XmlSource source(document);
    bool wellFormed = false;
    EXPECT_EQ(streamedCharacters(source, wellFormed), 4 + 4 * run.size() + 1);
    EXPECT_TRUE(wellFormed);

    // One past the gate's text limit: the parser has had the first characters of it only.
    const QByteArray tooLong = "<a>" + QByteArray(maxXmlTextLength + 1, 't') + "</a>";
    XmlSource refused(tooLong, tooLong.size());
    EXPECT_EQ(streamedCharacters(refused, wellFormed), 0);
    EXPECT_EQ(refused.verdict().what, XmlGateVerdict::Text);
    EXPECT_LT(refused.charactersGiven(), 2 << 20);
}

TEST(XmlSourceTest, ADocumentPastItsLimitIsRefusedBeforeItIsRead)
{
    QByteArray bytes = "<a>" + QByteArray(5000, 'x') + "</a>";
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    XmlSource tooLarge(buffer, 1000);
    QString piece;
    EXPECT_FALSE(tooLarge.next(piece));
    EXPECT_EQ(tooLarge.verdict().what, XmlGateVerdict::Size);
    EXPECT_EQ(tooLarge.verdict().reason.toStdString(), "Dokument größer als 1000 Bytes");
    EXPECT_EQ(buffer.pos(), 0);
    EXPECT_EQ(tooLarge.bytesRead(), 0);
    buffer.seek(0);
    XmlSource atTheLimit(buffer, bytes.size());
    QString all;
    while (atTheLimit.next(piece))
        all += piece;
    EXPECT_TRUE(atTheLimit.verdict().passed);
    EXPECT_EQ(all, QString::fromLatin1(bytes));

    // A pipe tells no size: it is refused when what came passes the limit.
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    const QByteArray sent = "<a>" + QByteArray(200000, 'x');
    const pid_t writer = fork();
    if (writer == 0) {
        close(ends[0]);
        const ssize_t written = write(ends[1], sent.constData(), static_cast<size_t>(sent.size()));
        _exit(written == sent.size() ? 0 : 1);
    }
    close(ends[1]);
    QFile pipeEnd;
    ASSERT_TRUE(pipeEnd.open(ends[0], QIODevice::ReadOnly, QFileDevice::AutoCloseHandle));
    XmlSource fromPipe(pipeEnd, 100000);
    QDomDocument document;
    XmlReadFailure failure;
    EXPECT_FALSE(setDomContent(document, fromPipe, false, &failure));
    EXPECT_TRUE(failure.refused);
    EXPECT_EQ(fromPipe.verdict().what, XmlGateVerdict::Size);
    EXPECT_LE(fromPipe.bytesRead(), 100000 + (1 << 16));
    pipeEnd.close(); // the writer, blocked on a full pipe, ends
    waitpid(writer, nullptr, 0);
}

} // namespace xml_source_test
