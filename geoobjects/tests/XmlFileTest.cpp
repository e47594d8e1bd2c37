/*
 * Writes and reads XML documents through XML_File and checks the exact bytes, values and error
 * texts. A root view opens a document, the views it hands out for elements read or write inside
 * it, and closing the root writes the file or returns the string. Tests therefore finish with the
 * child views before they close the root. Most failures show as a false result or an invalid view,
 * with the reason in errorText. Files live in a temporary directory that belongs to each test's
 * fixture.
 */
#include "geoobjects/xml/XML_File.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace {

// A file that cannot be opened gives an empty array, so comparisons with expected content fail
// normally.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class XmlFileTest : public testing::Test {
protected:
    QString file(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir;
};

TEST_F(XmlFileTest, SavedFileHasTheDeclarationLineAndUtf8WithoutBom)
{
    XML_File root;
    ASSERT_TRUE(root.openForSaving(file("a.xml"), "ProjectFile"));
    XML_File child = root.addElement("Child");
    child.writeString("Text", QString::fromUtf8("Grüße €"));
    child.addElement("Inner").writeInt("Value", 7);
    ASSERT_TRUE(root.close()) << root.errorText().toStdString();

    const QByteArray bytes = readAll(file("a.xml"));
    const QByteArray declaration("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n");
    // The comparison starts at byte 0, so a byte order mark before the declaration would make it
    // fail.
    ASSERT_TRUE(bytes.startsWith(declaration)) << bytes.constData();
    // 39 characters and the line feed.
    EXPECT_EQ(declaration.size(), 40);
    EXPECT_FALSE(bytes.contains('\r'));
    // Each level is indented by one more space, and the format name passed on opening becomes an
    // attribute of the root element.
    EXPECT_TRUE(bytes.contains("<Root FileFormat=\"ProjectFile\">\n <Child>\n  <Text>"));
    EXPECT_TRUE(bytes.contains(QString::fromUtf8("Grüße €").toUtf8()));

    XML_File in;
    ASSERT_TRUE(in.openForLoading(file("a.xml"), "doc"));
    XML_File c = in.element("Child");
    EXPECT_EQ(c.path(), "/Root/Child");
    EXPECT_EQ(c.readString("Text", "-"), QString::fromUtf8("Grüße €"));
    EXPECT_EQ(c.element("Inner").readInt("Value", 0), 7);
    EXPECT_EQ(c.fileName(), file("a.xml"));
    EXPECT_TRUE(in.close());
    // Closing ends the view's validity, for loading as for saving.
    EXPECT_FALSE(in.isValid());
}

TEST_F(XmlFileTest, FailedSaveIsReportedAndLeavesTheOldFile)
{
    const QString target = file("keep.xml");
    {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old content");
    }
    XML_File root;
    // Opening succeeds although the folder does not exist, because the file is written only on
    // close. The failure therefore has to be picked up from close.
    ASSERT_TRUE(root.openForSaving(dir.filePath("missing/folder/keep.xml"), "F"));
    EXPECT_FALSE(root.close());
    EXPECT_EQ(root.errorText(),
        QString::fromUtf8("Datei %1 konnte nicht geschrieben werden.").arg(dir.filePath("missing/folder/keep.xml")));
    EXPECT_FALSE(root.isValid());

    // A save over an existing file replaces it whole and leaves no temporary file behind.
    ASSERT_TRUE(root.openForSaving(target, "F"));
    root.writeInt("N", 1);
    EXPECT_TRUE(root.close());
    EXPECT_FALSE(readAll(target).contains("old content"));
    // Only the target may be listed, so a leftover helper file would fail here.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList { "keep.xml" });
}

TEST_F(XmlFileTest, SaveOntoAFullDiskIsReportedAndLeavesTheOldFile)
{
    const QString target = file("full.xml");
    {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old content");
    }
    XML_File root;
    ASSERT_TRUE(root.openForSaving(target, "F"));
    // The texts alone come to 200 times 36, or 7200 bytes, well beyond the 1000 allowed below.
    for (int i = 0; i < 200; ++i)
        root.writeString(QStringLiteral("Value_%1").arg(i), QStringLiteral("a text long enough to pass the limit"));

    // A full disk: writes beyond 1000 bytes fail (EFBIG, the signal ignored).
    struct rlimit before { };
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    // By default this signal ends the process. Ignored, it lets the write return an error that
    // close can report.
    auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = before;
    // Only the soft limit is lowered. The hard limit stays, so the process can raise the soft one
    // again without special rights.
    small.rlim_cur = 1000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked after the limit and the handler are restored, so that a
    // failure message written to a file is not cut off by the limit.
    const bool closed = root.close();
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(closed);
    EXPECT_EQ(readAll(target), QByteArray("old content"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList { "full.xml" });
}

TEST_F(XmlFileTest, OpenAndCloseRefuseTheWrongState)
{
    struct Case {
        const char* what;
        std::function<bool(XML_File&)> op;
        const char* text;
    };
    // The two views stay open through all cases, one saving and one loading, so each refusal is
    // tested against a document in use.
    XML_File saving;
    ASSERT_TRUE(saving.openForSaving(file("s.xml"), "F"));
    XML_File loading;
    ASSERT_TRUE(loading.openStringForLoading("<Root><A/></Root>", "doc"));
    // The lambdas hold this name by reference, so it must outlive the table.
    const QString name = file("s.xml");
    const std::vector<std::pair<XML_File*, Case>> cases = {
        { &saving,
            { "save twice", [&](XML_File& v) { return v.openForSaving(name, "F"); },
                "Datei bereits zum Speichern geöffnet!" } },
        { &saving,
            { "load while saving", [&](XML_File& v) { return v.openForLoading(name, "d"); },
                "Datei bereits zum Speichern geöffnet!" } },
        { &saving,
            { "string while saving", [&](XML_File& v) { return v.openStringForLoading("<a/>", "d"); },
                "Bereits eine Datei zum Speichern geöffnet!" } },
        { &loading,
            { "save while loading", [&](XML_File& v) { return v.openForSaving(name, "F"); },
                "Datei bereits zum Laden geöffnet!" } },
        { &loading,
            { "load twice", [&](XML_File& v) { return v.openForLoading(name, "d"); },
                "Datei bereits zum Laden geöffnet!" } },
        { &loading,
            { "string twice", [&](XML_File& v) { return v.openStringForLoading("<a/>", "d"); },
                "Bereits eine Datei zum Laden geöffnet!" } },
    };
    for (const auto& entry : cases) {
        EXPECT_FALSE(entry.second.op(*entry.first)) << entry.second.what;
        EXPECT_EQ(entry.first->errorText(), QString::fromUtf8(entry.second.text)) << entry.second.what;
    }
    // The open documents are untouched.
    EXPECT_TRUE(loading.element("A").isValid());
    // Writing and closing still work, so the refused calls have not replaced or closed the
    // document.
    saving.writeInt("Still", 1);
    EXPECT_TRUE(saving.close());

    XML_File root;
    EXPECT_FALSE(root.close());
    EXPECT_EQ(root.errorText(), QString::fromUtf8("Datei nicht geöffnet!"));
    // The refusal is a null string, and its error text differs from that of close on the same
    // unopened view.
    EXPECT_TRUE(root.closeToString().isNull());
    EXPECT_EQ(root.errorText(), QString::fromUtf8("Datei wurde nicht zum Speichern als String geöffnet!"));
}

TEST_F(XmlFileTest, ViewsObtainedFromOthersCannotOpenOrClose)
{
    XML_File root;
    ASSERT_TRUE(root.openStringForSaving("F"));
    XML_File child = root.addElement("C");
    // Every entry must yield false when refused. closeToString returns a string, so its entry
    // counts a non-null result as success.
    const std::vector<std::pair<std::function<bool()>, const char*>> cases = {
        { [&] { return child.openForSaving("x", "F"); }, "Nur der Root der XML-Struktur kann gespeichert werden!" },
        { [&] { return child.openStringForSaving("F"); }, "Nur der Root der XML-Struktur kann gespeichert werden!" },
        { [&] { return child.openForLoading("x", "d"); },
            "Nur der Root der XML-Struktur kann Datei zum Laden öffnen!" },
        { [&] { return child.openStringForLoading("<a/>", "d"); },
            "Nur der Root der XML-Struktur kann String zum Laden öffnen!" },
        { [&] { return child.close(); }, "Nur der Root der XML-Struktur kann Datei wieder schließen!" },
        { [&] { return !child.closeToString().isNull(); },
            "Nur der Root der XML-Struktur kann Datei wieder schließen!" },
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(c.first()) << c.second;
        // The message is read from the child, since each view reports the errors of its own calls.
        EXPECT_EQ(child.errorText(), QString::fromUtf8(c.second));
    }
}

TEST_F(XmlFileTest, StringDocumentsAndTheirFileName)
{
    XML_File root;
    // A view that has not been opened yet counts as valid, unlike one whose document has been
    // closed.
    EXPECT_TRUE(root.isValid());
    ASSERT_TRUE(root.openStringForSaving("Settings"));
    root.addElement("A").writeInt("B", 1);
    EXPECT_TRUE(root.fileName().isNull());
    // A string document cannot be written to a file: the empty name fails and the document is gone.
    EXPECT_FALSE(root.close());
    // The two blanks in a row are where the empty file name was inserted.
    EXPECT_EQ(root.errorText(), QString::fromUtf8("Datei  konnte nicht geschrieben werden."));

    // The same view can be opened again after the failed close.
    ASSERT_TRUE(root.openStringForSaving("Settings"));
    root.writeString("T", QString::fromUtf8("ä"));
    // The umlaut takes two bytes in UTF-8 and so two characters here. toLatin1 below turns each
    // character back into its byte before decoding.
    const QString text = root.closeToString();
    EXPECT_FALSE(text.startsWith("<?xml"));
    // One character per UTF-8 byte.
    EXPECT_EQ(
        QString::fromUtf8(text.toLatin1()), QString::fromUtf8("<Root FileFormat=\"Settings\">\n <T>ä</T>\n</Root>\n"));

    // A document opened for a file refuses closeToString and stays open for close.
    ASSERT_TRUE(root.openForSaving(file("f.xml"), "F"));
    // Opened for a file, so no string is given out. The close that follows must still write the
    // document.
    EXPECT_TRUE(root.closeToString().isNull());
    EXPECT_TRUE(root.close());
    EXPECT_TRUE(QFile::exists(file("f.xml")));
}

TEST_F(XmlFileTest, UnreadableInputLeavesTheViewClosed)
{
    XML_File root;
    EXPECT_FALSE(root.openForLoading(file("none.xml"), "doc"));
    EXPECT_EQ(root.errorText(), QString::fromUtf8("Datei %1 kann nicht gelesen werden!").arg(file("none.xml")));
    {
        QFile f(file("broken.xml"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The end tag of Root arrives while A is still open, so the text is not well-formed.
        f.write("<Root><A></Root>");
    }
    EXPECT_FALSE(root.openForLoading(file("broken.xml"), "doc"));
    EXPECT_FALSE(root.openStringForLoading("<Root>", "doc"));
    EXPECT_EQ(root.errorText(), QString::fromUtf8("String kann nicht gelesen werden!"));
    // The failed loads left nothing open, so there is nothing to close, and the next load on the
    // same view is accepted.
    EXPECT_FALSE(root.close()); // still closed
    EXPECT_TRUE(root.openStringForLoading("<Other><A/></Other>", "doc"));
    // The path begins with /Root whatever the document's top element is called; here it is Other.
    EXPECT_EQ(root.path(), "/Root");
    EXPECT_TRUE(root.element("A").isValid());
}

TEST_F(XmlFileTest, ADocumentNestedDeeperThanTheStackHoldsDoesNotOpen)
{
    // A bad byte at the end, which the parser reads past.
    const QByteArray deep = "<Root>" + QByteArray("<A>").repeated(200000) + "\xff";
    {
        QFile f(file("deep.xml"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The text opens 200000 nested elements and closes none of them. Loading must end in an
        // ordinary error and not exhaust the call stack.
        f.write(deep);
    }
    XML_File root;
    EXPECT_FALSE(root.openForLoading(file("deep.xml"), "doc"));
    EXPECT_EQ(root.errorText(), QString::fromUtf8("Datei %1 kann nicht gelesen werden!").arg(file("deep.xml")));
    // fromLatin1 makes one character of each byte, the same form in which closeToString returns a
    // document.
    EXPECT_FALSE(root.openStringForLoading(QString::fromLatin1(deep), "doc"));
    EXPECT_EQ(root.errorText(), QString::fromUtf8("String kann nicht gelesen werden!"));
    EXPECT_FALSE(root.close()); // still closed
}

TEST_F(XmlFileTest, ElementNamesAreCheckedWhileCheckingIsOn)
{
    XML_File root;
    ASSERT_TRUE(root.openStringForSaving("F"));
    XML_File view = root.addElement("View");
    EXPECT_TRUE(view.addElement("Same").isValid());
    XML_File second = view.addElement("Same");
    // The name is already used in this parent. The caller gets an invalid view, while the error
    // text is left in the parent.
    EXPECT_FALSE(second.isValid());
    EXPECT_EQ(view.errorText(), QString::fromUtf8("In Element /Root/View ist der Elementname Same nicht eindeutig!"));
    // Writing through an invalid view has no effect, as the last check of this test confirms.
    second.writeInt("Lost", 1); // dropped

    // A hyphen, a dot, a blank, a letter outside ASCII and an empty name are each refused while
    // checking is on.
    const char* bad[] = { "with-hyphen", "dot.name", "blank name", "Umlaut\xc3\xa4", "" };
    for (const char* name : bad)
        EXPECT_FALSE(view.addElement(QString::fromUtf8(name)).isValid()) << name;
    EXPECT_FALSE(view.addListElement("L", -1).isValid());

    view.setChecking(false);
    EXPECT_TRUE(view.addElement("Same").isValid());
    const QString text = root.closeToString();
    // The first element and the one added with checking off. The refused one in between left no
    // trace.
    EXPECT_EQ(text.count("<Same/>"), 2);
    EXPECT_FALSE(text.contains("Lost"));
}

TEST_F(XmlFileTest, WritingIntoALoadedDocumentIsRefused)
{
    XML_File root;
    ASSERT_TRUE(root.openStringForLoading("<Root/>", "doc"));
    root.writeInt("A", 1);
    EXPECT_EQ(root.errorText(), QString::fromUtf8("In eine zum Lesen geöffnete Datei kann nicht geschrieben werden!"));
    XML_File closed;
    closed.writeInt("A", 1);
    EXPECT_EQ(closed.errorText(), QString::fromUtf8("Datei wurde nicht zum Schreiben geöffnet!"));
    XML_File saving;
    ASSERT_TRUE(saving.openStringForSaving("F"));
    // Reading is refused in a document being saved, just as writing is in a loaded one.
    EXPECT_FALSE(saving.element("A").isValid());
    EXPECT_EQ(saving.errorText(), QString::fromUtf8("Datei wurde zum Schreiben geöffnet!"));
}

TEST_F(XmlFileTest, ElementSearchesEveryDepthInDocumentOrder)
{
    XML_File root;
    ASSERT_TRUE(root.openStringForLoading("<Root><A><B><Deep>1</Deep></B></A><Deep>2</Deep></Root>", "doc"));
    // Finds the nested element with the text 1, because it comes before the direct child in
    // document order.
    XML_File deep = root.element("Deep");
    ASSERT_TRUE(deep.isValid());
    EXPECT_EQ(deep.readString("x", "none"), "none");
    // The path is the searched view's path plus the name. The A in between does not appear,
    // although B lies inside it.
    EXPECT_EQ(root.element("B").path(), "/Root/B");
    XML_File missing = root.element("Nothing");
    EXPECT_FALSE(missing.isValid());
    EXPECT_EQ(root.errorText(), QString::fromUtf8("Das Element /Root/Nothing wurde nicht gefunden!"));
    // An invalid view gives defaults below it and keeps its own error.
    EXPECT_EQ(missing.readInt("Value", 17), 17);
    // Searching below an invalid view gives another invalid view, so calls can be chained without
    // a check after each.
    EXPECT_FALSE(missing.element("X").isValid());
}

TEST_F(XmlFileTest, AttributesAreReadAtAnyDepthWhileDirectValuesAreNot)
{
    XML_File root;
    ASSERT_TRUE(root.openStringForLoading(
        "<Root><Set><Blobname>tiles.lst</Blobname></Set><Blobname>later.lst</Blobname></Root>", "doc"));
    // The typed reads look at direct children only; the attribute read finds the first in document order.
    EXPECT_EQ(root.readString("Blobname", "none"), "later.lst");
    // This value lies inside Set, one level down, but stands earlier in the document than the
    // direct child.
    EXPECT_EQ(root.readAttribute("Blobname", "none"), "tiles.lst");
    EXPECT_EQ(root.readAttribute("TileFilePrefix", "dflt"), "dflt");
    // A missing attribute just gives the default and, unlike a missing element, leaves no error
    // text.
    EXPECT_TRUE(root.errorText().isEmpty());

    XML_File saving;
    ASSERT_TRUE(saving.openStringForSaving("F"));
    // In a document being saved the default comes back as well.
    EXPECT_EQ(saving.readAttribute("Blobname", "dflt"), "dflt");
}

TEST_F(XmlFileTest, PlainListElements)
{
    XML_File root;
    // The list has a gap at 1, index 2 twice, and names whose ending is no usable index: P_x and
    // P_-1. Other_1 belongs to another name and must not fill the gap.
    ASSERT_TRUE(
        root.openStringForLoading("<Root><L><P_0><V>a</V></P_0><P_2><V>b</V></P_2><P_x>?</P_x><P_2><V>c</V></P_2>"
                                  "<P_-1/><Other_1/></L></Root>",
            "doc"));
    XML_File list = root.element("L");
    EXPECT_EQ(list.listElement("P", 0).readString("V", ""), "a");
    XML_File two = list.listElement("P", 2);
    EXPECT_EQ(two.readString("V", ""), "c"); // the later one of the same index wins
    EXPECT_EQ(two.path(), "/Root/L/P_2");
    // A gap, the first index past the end, one far beyond it and a negative one. The last is
    // refused even though the document contains P_-1.
    for (int bad : { 1, 3, 1000, -1 }) {
        EXPECT_FALSE(list.listElement("P", bad).isValid()) << bad;
        EXPECT_EQ(list.errorText(), QString::fromUtf8("Fehlerhafter Index bei Listenelement P.")) << bad;
    }
    // Asked twice, so that a repeated search reports the same as the first. With no element of
    // that name at all, the message speaks of a missing element and not of a bad index.
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(list.listElement("None", 0).isValid());
        EXPECT_EQ(list.errorText(), QString::fromUtf8("Das Element /Root/L/None wurde nicht gefunden!"));
    }
}

TEST_F(XmlFileTest, HugeListIndexesInAFileAreHarmless)
{
    XML_File root;
    // The largest 32-bit int. Adding 1 to it would overflow, and a table with a slot for every
    // index up to it would be huge.
    ASSERT_TRUE(root.openStringForLoading("<Root><P_2147483647>big</P_2147483647></Root>", "doc"));
    EXPECT_EQ(root.listElement("P", 2147483647).readString("x", "d"), "d");
    // The element itself is found; the default above came back only because it has no child x.
    EXPECT_TRUE(root.listElement("P", 2147483647).isValid());
    EXPECT_FALSE(root.listElement("P", 5).isValid());
}

TEST_F(XmlFileTest, ListsRoundTripInBothForms)
{
    for (bool indexed : { false, true }) {
        XML_File out;
        ASSERT_TRUE(out.openStringForSaving("F"));
        // The document does not tell the reader which form it uses here: the same setting is made
        // again on the reading side.
        out.setIndexedLists(indexed);
        XML_File list = out.addElement("List");
        list.setChecking(false);
        // Written out of order and read back as 0, 1, 2, with ten times the index as value. A
        // lookup by position would give 20 for item 0 instead of 0.
        for (int i : { 2, 0, 1 })
            list.addListElement("Item", i).writeInt("Value", i * 10);
        const QString text = out.closeToString();
        EXPECT_EQ(text.contains("<INDEX>2</INDEX>"), indexed);
        EXPECT_EQ(text.contains("<Item_2>"), !indexed);

        XML_File in;
        ASSERT_TRUE(in.openStringForLoading(text, "doc"));
        in.setIndexedLists(indexed);
        XML_File l = in.element("List");
        for (int i = 0; i < 3; ++i) {
            XML_File item = l.listElement("Item", i);
            EXPECT_EQ(item.readInt("Value", -1), i * 10) << indexed << i;
            // The path shows the index in the same way for both forms, even where the element in
            // the text is not named Item_2.
            EXPECT_EQ(item.path(), QString("/Root/List/Item_%1").arg(i));
        }
    }
}

} // namespace
