// Why an XML file does not open, in the user's language: the parser's reasons through the toolkit's
// translation, the nesting limit in the program's own German.
#include "geoobjects/xml/XML_File.h"
#include "geoobjects/xml/XmlNesting.h"

#include "testsupport/TempFolder.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <gtest/gtest.h>

namespace xml_reasons_test {

TEST(XmlReasonsTest, AFileThatDoesNotOpenSaysWhyInGerman)
{
    // What the start-up installs for a German user: Qt's own German texts.
    QTranslator qtGerman;
    ASSERT_TRUE(qtGerman.load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qt"), QStringLiteral("_"),
        QLibraryInfo::location(QLibraryInfo::TranslationsPath)))
        << "Debian's qttranslations5-l10n";
    QCoreApplication::installTranslator(&qtGerman);

    QByteArray deep = "<gpx>\n";
    for (int i = 0; i < maxXmlNesting + 1; ++i)
        deep += "<a>";
    const struct {
        const char* what;
        QByteArray text;
        const char* reason;
    } cases[] = {
        { "cut short", "<?xml version=\"1.0\"?>\n<Root>\n<Info>", "Zeile 3, Spalte 7: unerwartetes Ende der Datei" },
        { "tags that do not match", "<Root>\n<Info></Header>\n</Root>",
            "Zeile 2, Spalte 15: Element-Tags sind nicht richtig geschachtelt" },
        { "nested too deep", deep, "Zeile 2, Spalte 1536: Elemente tiefer als 512 Ebenen verschachtelt" },
    };
    TempFolder folder("xmlreasons");
    for (const auto& c : cases) {
        const QString path = QString::fromStdString(folder.file("broken.xml"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.text);
        file.close();
        XML_File root;
        EXPECT_FALSE(root.openForLoading(path, QStringLiteral("doc"))) << c.what;
        const QString reason = root.loadFailureReason();
        EXPECT_TRUE(reason.contains(QString::fromUtf8(c.reason))) << c.what << ": " << reason.toStdString();
        // No English reason of the parser is left.
        QDomDocument plain;
        QString english;
        plain.setContent(c.text, &english);
        if (!english.isEmpty() && english != QCoreApplication::translate("QXml", english.toUtf8().constData())) {
            EXPECT_FALSE(reason.contains(english)) << c.what << ": " << reason.toStdString();
        }
    }
    QCoreApplication::removeTranslator(&qtGerman);
}

} // namespace xml_reasons_test
