/*
 * Runs the CSV and ASC point imports through the import factory and checks the objects created,
 * the status left and the message boxes shown. The fixture registers both formats, CSV as type 8
 * and ASC as type 7, with the coordinate manager's area as the current map, so points can be
 * counted as inside or outside it. A test writes a file to the scratch folder, queues answers
 * where questions are expected, imports, then compares the results. Recorded boxes pile up across
 * imports, so the loops clear them before a new case.
 */
#include "formats/csv/CSVFormat.h"
#include "formats/csv/ASCFormat.h"

#include "formats/tests/FormatPrompter.h"
#include "formats/tests/FormatTestSupport.h"

#include <QApplication>
#include <QProgressDialog>
#include <QTimer>

namespace {

// The current map is the test area (10 km around the scene origin, near 9° E 49.6° N).
template<class Base> class MappedPointFormat : public Base {
protected:
    bool currentMapBox(BBox2D& box) const override
    {
        box = CoordManager::instance()->area();
        return true;
    }
};

class CSVFormatTest : public FormatFixture {
protected:
    void SetUp() override
    {
        FormatFixture::SetUp();
        FormatFactory::installImportFormat(7, [](int) { return std::make_unique<MappedPointFormat<ASCFormat>>(); });
        FormatFactory::installImportFormat(8, [](int) { return std::make_unique<MappedPointFormat<CSVFormat>>(); });
    }
    // The registrations sit in the factory and not in the fixture, so both are overwritten with
    // empty functions before the base class tears down.
    void TearDown() override
    {
        FormatFactory::installImportFormat(7, {});
        FormatFactory::installImportFormat(8, {});
        FormatFixture::TearDown();
    }
    // inside points near the origin, then outside ones in Scandinavia.
    static QByteArray records(int inside, int outside)
    {
        // Inside records end in CR LF and outside ones in LF, so a mixed file also covers both
        // line ends. Index 12 gives 9.02,49.62,"P12": positions repeat after ten records, while
        // the texts stay distinct.
        QByteArray out;
        for (int i = 0; i < inside; ++i)
            out += "9.0" + QByteArray::number(i % 10) + ",49.6" + QByteArray::number(i % 10) + ",\"P"
                + QByteArray::number(i) + "\"\r\n";
        for (int i = 0; i < outside; ++i)
            out += "20,60,\"O" + QByteArray::number(i) + "\"\n";
        return out;
    }
    // The cast is unchecked, so this may be called only while the project holds nothing but POIs.
    // The order is the manager's, which for these imports is the reverse of the file's.
    QStringList texts() const
    {
        QStringList result;
        bool ok = false;
        for (KtGeoObject* object : manager->allObjects())
            result << static_cast<POI*>(object)->text(2, ok);
        return result;
    }
    FormatPrompter prompter;
};

TEST_F(CSVFormatTest, RecordsMakeTextPointsLastFirst)
{
    // The line without a comma and the blank line are passed over. Blanks around a longitude are
    // dropped, quotes and commas inside the text survive, and the bytes FC DF are read as Latin-1
    // "üß".
    put("a.csv",
        QByteArray("Kommentar ohne Komma\n\n 9.05 ,49.6,\"A\"\r\n9.1,49.65,\"B, \"der\" Zweite\"\n"
                   "9,49.7,\"Gr\xfc\xdf\"\n"));
    ASSERT_TRUE(importer->importFile(8, file("a.csv"))) << prompter.boxes.join("\n").toStdString();
    EXPECT_EQ(importer->status(), 0);
    EXPECT_EQ(texts(), QStringList({ QString::fromUtf8("Grüß"), "B, \"der\" Zweite", "A" }));
    EXPECT_TRUE(prompter.boxes.isEmpty()) << prompter.boxes.join("\n").toStdString();
    // Records are added from the end of the file, so the last object is the first record, "A".
    const POI* a = static_cast<POI*>(manager->allObjects().last());
    EXPECT_EQ(a->drawType2D(), 1);
    EXPECT_EQ(a->drawType3D(), 1);
    bool ok = false;
    EXPECT_EQ(a->text(1, ok), QString("A"));
    EXPECT_FLOAT_EQ(a->geoPosition().x, 9.05f);
    EXPECT_FLOAT_EQ(a->geoPosition().y, 49.6f);
    // The quoted text goes into the text fields only; the name still begins with the default one.
    EXPECT_TRUE(a->name().startsWith(POI::defaultName(1, 1)));
}

TEST_F(CSVFormatTest, InvalidFilesFailWhole)
{
    // Status 24 means a record could not be read, 50 that no record was found. One bad record
    // refuses the whole file, even after a good one as in the first case. A caption with commas
    // counts as a record and fails, whereas a line that starts with a comma is skipped like a
    // blank one.
    const struct {
        const char* what;
        QByteArray bytes;
        int status;
    } cases[] = {
        { "longitude 0.5", "9,49,\"a\"\n0.5,49,\"b\"\n", 24 },
        { "latitude 71", "9,71,\"a\"\n", 24 },
        { "caption with commas", "lon,lat,text\n9,49,\"a\"\n", 24 },
        { "no second comma", "9,49\n", 24 },
        { "text without closing quote", "9,49,\"a\n", 24 },
        { "text beyond the window", "9,49,\"" + QByteArray(300, 'x') + "\"\n", 24 },
        { "only blank lines", "\n\n\r\n", 50 },
        { "comma first", ",9,49,\"a\"\n", 50 },
    };
    for (const auto& c : cases) {
        manager->clear();
        prompter.boxes.clear();
        put("b.csv", c.bytes);
        EXPECT_FALSE(importer->importFile(8, file("b.csv"))) << c.what;
        EXPECT_EQ(importer->status(), c.status) << c.what;
        EXPECT_TRUE(manager->allObjects().isEmpty()) << c.what;
        // The CSV import shows a box only for status 50; with 24 it fails silently. The ASC import
        // below gets the same bytes and does report 24 in a box.
        const QStringList expected = c.status == 50
            ? QStringList { QString::fromUtf8("Hinweis: ASCII-POI-Datei enthält keine verwertbaren Datensätze!") }
            : QStringList {};
        EXPECT_EQ(prompter.boxes, expected) << c.what;
        put("b.asc", c.bytes);
        prompter.boxes.clear();
        EXPECT_FALSE(importer->importFile(7, file("b.asc"))) << c.what;
        EXPECT_EQ(importer->status(), c.status) << c.what;
        if (c.status == 24) {
            EXPECT_EQ(
                prompter.boxes, QStringList { "Fehler: ASCII-POI-Datei konnte nicht korrekt interpretiert werden!" });
        }
    }
    // The extension is checked apart from the content: valid records in a .txt give 23. The
    // upper-case .CSV passes that check and fails with 24 because the file is missing.
    put("a.txt", "9,49,\"a\"\n");
    EXPECT_FALSE(importer->importFile(8, file("a.txt")));
    EXPECT_EQ(importer->status(), 23);
    EXPECT_FALSE(importer->importFile(8, file("missing.CSV")));
    EXPECT_EQ(importer->status(), 24);
    {
        // The inner block closes the file before the import opens it. Resizing reaches one byte
        // over 50 million without writing any content.
        QFile big(file("big.csv"));
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        ASSERT_TRUE(big.resize(50000001));
    }
    prompter.boxes.clear();
    EXPECT_FALSE(importer->importFile(8, file("big.csv")));
    // An oversized file shares status 50 with a file without records, so only the box text tells
    // them apart.
    EXPECT_EQ(importer->status(), 50);
    EXPECT_EQ(prompter.boxes,
        QStringList { QString::fromUtf8("Fehler: Datei zu groß. Es können nur Dateien bis zu einer "
                                        "maximalen Größe von 50MB eingelesen werden.") });
    // Exporting to CSV reports success but writes no file.
    CSVFormat csv;
    EXPECT_TRUE(csv.exportObjects(file("none.csv")));
    EXPECT_EQ(csv.status(), 0);
    EXPECT_FALSE(QFile::exists(file("none.csv")));
}

// The questions in turn, with the test prompter's answers: the counts, the class's wording and what
// each answer leaves.
TEST_F(CSVFormatTest, QuestionsDecideWhatIsLoaded)
{
    const QString partial
        = QString::fromUtf8("Rückfrage: Die Datei enthält 600 POIs, von denen allerdings 100 außerhalb "
                            "der aktuellen Karte liegen. Sollen diese entfernt werden?");
    const QString size600
        = QString::fromUtf8("Rückfrage: Die Zahl der POIs in dieser Datei ist mit 600 so groß,\n"
                            "daß das Einladen recht lange dauern kann.\nWollen Sie diese Datei dennoch öffnen?");
    const QString noneLeft = QString::fromUtf8("Hinweis: ASCII-POI-Datei enthält keine verwertbaren Datensätze!");
    using B = QMessageBox::StandardButton;
    // Removing the 100 outside points leaves 500, which raises no size question; keeping them
    // leaves 600, which does. Yes removes points in the partial question but loads them when all
    // lie outside. Cancel counts as success with nothing added, while No to loading ends in status
    // 50 and the closing note.
    const struct {
        const char* what;
        int inside, outside;
        std::vector<B> answers;
        bool result;
        int status;
        int added;
        QStringList boxes;
    } cases[] = {
        { "remove the outside ones", 500, 100, { QMessageBox::Yes }, true, 0, 500, { partial } },
        { "keep them, then refuse the size", 500, 100, { QMessageBox::No, QMessageBox::No }, false, 50, 0,
            { partial, size600, noneLeft } },
        { "cancel the partial question", 500, 100, { QMessageBox::Cancel }, true, 0, 0, { partial } },
        { "cancel the size question", 500, 100, { QMessageBox::No, QMessageBox::Cancel }, true, 0, 0,
            { partial, size600 } },
        { "load all outside", 0, 3, { QMessageBox::Yes }, true, 0, 3,
            { QString::fromUtf8(
                "Rückfrage: Die Datei enthält 3 POIs, von denen allerdings keine innerhalb der aktuellen "
                "Karte liegen. Sollen diese trotzdem geladen werden?") } },
        { "refuse all outside", 0, 3, { QMessageBox::No }, false, 50, 0, {} },
        { "cancel all outside", 0, 3, { QMessageBox::Cancel }, true, 0, 0, {} },
    };
    for (const auto& c : cases) {
        manager->clear();
        prompter.boxes.clear();
        // Answers are used up in order, and the prompter says No once the queue is empty, so an
        // unexpected question shows up as an extra box.
        prompter.answers.assign(c.answers.begin(), c.answers.end());
        put("q.csv", records(c.inside, c.outside));
        EXPECT_EQ(importer->importFile(8, file("q.csv")), c.result) << c.what;
        EXPECT_EQ(importer->status(), c.status) << c.what;
        EXPECT_EQ(manager->allObjects().size(), c.added) << c.what;
        // Cases without listed texts check only the number of boxes: the question plus the note
        // after a refusal, the question alone after a cancel.
        if (!c.boxes.isEmpty())
            EXPECT_EQ(prompter.boxes, c.boxes) << c.what;
        else
            EXPECT_EQ(prompter.boxes.size(), c.status == 50 ? 2 : 1) << c.what;
    }
}

// Ten thousand points: the size question names the reason of the count, worded by the class.
TEST_F(CSVFormatTest, SizeQuestionForManyPoints)
{
    // The reason changes between 10000 and 10001 points, and 1001 gets a milder one than 10000.
    // CSV says "diese" where ASC says "sie".
    const struct {
        int type;
        const char* name;
        int count;
        const char* reason;
    } cases[] = {
        { 8, "m.csv", 10000, "daß diese nicht sinnvoll genutzt werden können." },
        { 7, "m.asc", 10000, "daß sie nicht sinnvoll genutzt werden können." },
        { 8, "m.csv", 1001, "daß diese von dieser Software nur schwer bewältigt werden kann." },
        { 7, "m.asc", 1001, "daß sie von dieser Software nur schwer bewältigt werden kann." },
        { 7, "m.asc", 10001, "daß das System völlig überfordert wäre und instabil werden könnte." },
    };
    for (const auto& c : cases) {
        prompter.boxes.clear();
        prompter.answers = { QMessageBox::No };
        put(c.name, records(c.count, 0));
        EXPECT_FALSE(importer->importFile(c.type, file(c.name)));
        EXPECT_EQ(importer->status(), 50);
        // This must stop the test on a wrong count, because the next check indexes the list.
        ASSERT_EQ(prompter.boxes.size(), 2);
        EXPECT_EQ(prompter.boxes[0],
            QString::fromUtf8("Rückfrage: Die Zahl der POIs in dieser Datei ist mit ") + QString::number(c.count)
                + QString::fromUtf8(" so groß,\n") + QString::fromUtf8(c.reason)
                + QString::fromUtf8("\nWollen Sie diese Datei dennoch öffnen?"));
        EXPECT_TRUE(manager->allObjects().isEmpty());
    }
    prompter.boxes.clear();
    // The single No keeps the outside points; the size question for all 600 then finds the queue
    // empty and is refused too.
    prompter.answers = { QMessageBox::No };
    put("p.asc", records(500, 100));
    EXPECT_FALSE(importer->importFile(7, file("p.asc")));
    EXPECT_EQ(prompter.boxes.value(0),
        QString::fromUtf8("Rückfrage: Die Datei enthält 600 POIs, von denen allerdings\n 100 "
                          "außerhalb der aktuellen Karte liegen. Sollen diese entfernt werden?"));
}

// The progress dialog counts the points added; its cancel keeps them and drops the rest.
TEST_F(CSVFormatTest, CancelledProgressKeepsThePointsAdded)
{
    put("c.csv", records(600, 0));
    prompter.answers = { QMessageBox::Yes };
    QString label;
    int value = -1;
    // The timer has to be set before the import, which blocks until it is done. It fires when the
    // import first lets events run, and finds the dialog among the top-level widgets.
    QTimer::singleShot(0, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* progress = qobject_cast<QProgressDialog*>(widget)) {
                // Label and value are read first because cancelling resets the dialog.
                label = progress->labelText();
                value = progress->value();
                progress->cancel();
            }
    });
    ASSERT_TRUE(importer->importFile(8, file("c.csv")));
    EXPECT_EQ(importer->status(), 0);
    EXPECT_EQ(label, QString("Import von 600 POIs."));
    EXPECT_GE(value, 10);
    const int added = manager->allObjects().size();
    // At least as many points as the dialog showed must have been added, and fewer than all 600.
    // Since the import starts at the end of the file, P599 is among those kept.
    EXPECT_GT(added, value - 1);
    EXPECT_LT(added, 600);
    EXPECT_EQ(texts().first(), QString("P599"));
}

} // namespace
