/*
 * Checks the nesting limit that stands in front of the DOM parser. xmlNestingWithin() is asked
 * directly whether a text stays within the limit, and setDomContent() is compared with
 * QDomDocument::setContent() on texts that must read the same through both. Further tests cover
 * refusals, for depth and for entities, and what they report. Inputs are given as bytes and as
 * strings, and the DOM tests run with and without namespace processing.
 */
#include "geoobjects/xml/XmlNesting.h"

#include <QDomDocument>
#include <QString>

#include <gtest/gtest.h>

namespace xml_nesting_test {

// The elements stay open on purpose: depth is reached by start tags alone, so a count that waited
// for the end tags would come too late.
QByteArray opened(int levels)
{
    return QByteArray("<a>").repeated(levels);
}

QByteArray nested(int levels)
{
    return opened(levels) + QByteArray("</a>").repeated(levels);
}

// Far deeper than the stack holds when the DOM parser recurses once per level.
const int kStackBreakingLevels = 200000;

// The count has to go on wherever the DOM parser would. If it gave up at a fault the parser
// tolerates, the deep part behind that fault would reach the recursion unchecked. Only a fault
// that stops the parser itself, such as a mismatched end tag, may end the count early.
TEST(XmlNestingTest, DepthIsMeasuredAsTheDomParserReadsTheText)
{
    // In the entity case neither part is too deep alone: with the limit of 512, 492 elements are
    // written and the entity adds 40. Together they make 532, so the answer depends on counting
    // the expanded levels.
    const struct {
        const char* what;
        QByteArray text;
        bool within;
    } cases[] = {
        { "at the limit", nested(maxXmlNesting), true },
        { "one level over", nested(maxXmlNesting + 1), false },
        { "empty", QByteArray(), true },
        { "not well-formed before the limit: the parser stops there", "<a></b>" + opened(kStackBreakingLevels), true },
        { "cut off at the limit", opened(maxXmlNesting), true },
        // The DOM parser decodes a bad byte as a replacement character and goes on.
        { "a bad byte at the end", "<gpx>" + opened(kStackBreakingLevels) + "\xff", false },
        { "a bad byte first", "<gpx>\xff" + opened(kStackBreakingLevels), false },
        { "a Latin-1 declaration",
            "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><gpx>\xfc" + opened(kStackBreakingLevels), false },
        // What the DOM parser tolerates does not end the count either.
        { "an undeclared entity", "<gpx>&nbsp;" + opened(kStackBreakingLevels), false },
        { "a control character", "<gpx>\x01" + opened(kStackBreakingLevels), false },
        { "a repeated attribute", "<gpx a=\"1\" a=\"2\">" + opened(kStackBreakingLevels), false },
        { "an undeclared prefix", "<p:gpx>" + opened(kStackBreakingLevels), false },
        { "an unknown version", "<?xml version=\"1.1\"?><gpx>" + opened(kStackBreakingLevels), false },
        { "an unknown encoding", "<?xml version=\"1.0\" encoding=\"x-none\"?><gpx>" + opened(kStackBreakingLevels),
            false },
        // Levels an internal entity adds count as written ones.
        { "levels from an entity",
            "<!DOCTYPE a [<!ENTITY e \"" + opened(40) + QByteArray("</a>").repeated(40) + "\">]>"
                + opened(maxXmlNesting - 20) + "&e;",
            false },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(xmlNestingWithin(c.text, maxXmlNesting), c.within) << c.what;
        // fromLatin1() maps each byte to one character, so the byte FF arrives here as an ordinary
        // "ÿ" and not as a decoding error. The depth, and so the answer, stays the same.
        EXPECT_EQ(xmlNestingWithin(QString::fromLatin1(c.text), maxXmlNesting), c.within) << c.what;
    }
}

// For documents within the limit the check must not be noticeable: result, tree, error text and
// position have to equal those of a plain setContent(), for faulty texts as well.
TEST(XmlNestingTest, TheDomReadsWhatItReadWithoutTheCheck)
{
    const QByteArray texts[] = {
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gpx v=\"1\"><wpt lat=\"1\"> <name>K\xc3\xa4p</name></wpt></gpx>",
        "<gpx>&nbsp;\x01\xff<a x=\"1\" x=\"2\"/><p:b/><![CDATA[<c>]]><!-- d --></gpx>",
        "<!DOCTYPE a SYSTEM \"a.dtd\" [<!-- c --><?p x?>]><a>&amp;</a>",
        "<?xml version=\"1.0\" encoding=\"windows-1252\"?><a>\x80</a>",
        "<a>\n<b></c></a>",
        "<a/><b/>",
        "",
        nested(maxXmlNesting),
    };
    for (const QByteArray& text : texts) {
        for (const bool namespaces : { false, true }) {
            QDomDocument plain, checked;
            QString plainError, checkedError;
            // Both sides start from the same value, so a position written by one call and left
            // alone by the other shows up as a difference.
            int plainLine = -1, plainColumn = -1, checkedLine = -1, checkedColumn = -1;
            const bool plainRead = plain.setContent(text, namespaces, &plainError, &plainLine, &plainColumn);
            EXPECT_EQ(setDomContent(checked, text, namespaces, &checkedError, &checkedLine, &checkedColumn), plainRead)
                << text.left(80).constData();
            EXPECT_EQ(checked.toString(), plain.toString()) << text.left(80).constData();
            EXPECT_EQ(checkedError, plainError) << text.left(80).constData();
            EXPECT_EQ(checkedLine, plainLine) << text.left(80).constData();
            EXPECT_EQ(checkedColumn, plainColumn) << text.left(80).constData();

            // Invalid bytes become replacement characters here, before either parser runs, so both
            // calls get the identical string.
            const QString asText = QString::fromUtf8(text);
            QDomDocument plainFromText, checkedFromText;
            EXPECT_EQ(setDomContent(checkedFromText, asText, namespaces), plainFromText.setContent(asText, namespaces));
            EXPECT_EQ(checkedFromText.toString(), plainFromText.toString()) << text.left(80).constData();
        }
    }
}

// The limit must be enforced while reading: the text has 200000 levels, and building the tree
// first would exhaust the stack before anything could be reported.
TEST(XmlNestingTest, ADeeperDocumentIsRefusedWithWhereItPassedTheLimit)
{
    const QByteArray text = "<gpx>\n" + opened(kStackBreakingLevels) + "\xff";
    for (const bool namespaces : { false, true }) {
        QDomDocument document(QStringLiteral("doc"));
        QString error;
        int line = 0, column = 0;
        EXPECT_FALSE(setDomContent(document, text, namespaces, &error, &line, &column));
        EXPECT_TRUE(document.documentElement().isNull());
        EXPECT_EQ(error, QStringLiteral("Elemente tiefer als 512 Ebenen verschachtelt"));
        EXPECT_EQ(line, 2);
        // gpx is level 1, so the 512th <a> is level 513. Each tag takes three columns, which puts
        // its name in column 1535 and the reported place in column 1536.
        EXPECT_EQ(column, 3 * maxXmlNesting); // behind the name of the first element past the limit
        EXPECT_FALSE(setDomContent(document, QString::fromLatin1(text), namespaces));
    }
}

TEST(XmlNestingTest, ADocumentTheGateRefusesNeverReachesTheDom)
{
    // The entity holds an element, so expanding it would change the tree and not just its text.
    // The DOCTYPE stands on the second line, which is the line the failure has to name.
    const QByteArray text = "<?xml version=\"1.0\"?>\n<!DOCTYPE a [<!ENTITY e \"<b>t</b>\">]><a>&e;</a>";
    for (const bool namespaces : { false, true }) {
        QDomDocument document(QStringLiteral("doc"));
        XmlReadFailure failure;
        EXPECT_FALSE(setDomContent(document, text, namespaces, &failure));
        EXPECT_TRUE(document.documentElement().isNull());
        EXPECT_TRUE(failure.refused);
        EXPECT_EQ(failure.line, 2);
        EXPECT_EQ(failure.message.toStdString(),
            "Deklaration einer Entität (<!ENTITY>): Dateien mit Entitäten werden nicht gelesen");
        EXPECT_FALSE(setDomContent(document, QString::fromLatin1(text), namespaces, &failure));
        EXPECT_TRUE(failure.refused);
        // Not well-formed is no refusal.
        EXPECT_FALSE(setDomContent(document, QByteArray("<a></b>"), namespaces, &failure));
        // failure is reused and still says refused from the call before, so setDomContent() has to
        // reset the flag. Callers can then tell a document that was turned away from one that is
        // merely broken.
        EXPECT_FALSE(failure.refused);
    }
}

} // namespace xml_nesting_test
