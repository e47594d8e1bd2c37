/*
 * Exports selected lines as tours into a temporary CADENZO II installation and checks the height
 * file (.OHP) and position file (.PM) that result. The fixture points ExternalAppLocator at its
 * own registry, whose value install() sets, and answers the name question through a prompter that
 * logs questions and errors in one list. A test selects objects, sets the name, runs the slot and
 * compares messages and files. fillPicturePositions() is tested apart, on plain vectors.
 */
#include "OrbelGUI/objectmanager/tests/ObjectWindowTestSupport.h"

#include "OrbelGUI/objectmanager/ExternalAppLocator.h"
#include "app/config/ConfigManager.h"
#include "platform/registry/Registry.h"
#include "testsupport/FileSizeLimit.h"
#include "testsupport/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Answers the tour name question with the name set.
class NamingPrompter : public AnsweringPrompter {
public:
    // A null name plays the cancelled dialog and returns false; an empty but non-null one is
    // confirmed with no text. The title is logged in both cases.
    bool textInput(QWidget*, const QString& title, const QString&, QString& text) override
    {
        messages << "Frage: " + title;
        text = name;
        return !name.isNull();
    }
    QString name;
};

class TrainingExportTest : public ObjectWindowFixture {
protected:
    void SetUp() override
    {
        ObjectWindowFixture::SetUp();
        setPrompter(&naming);
        ExternalAppLocator::useRegistry(&registry);
    }
    // Undoes SetUp() in reverse while registry and naming still exist, since both were handed out
    // as pointers that would otherwise dangle.
    void TearDown() override
    {
        ExternalAppLocator::useRegistry(nullptr);
        setPrompter(&prompter);
        ObjectWindowFixture::TearDown();
    }
    void install(const QString& folder)
    {
        registry.writeValue(platform::RegistryHive::LocalMachine, "SOFTWARE\\TORVIK\\CADENZO2_INSTALL", "",
            platform::RegistryValue::fromString(QString(folder).replace('/', '\\').toStdString()));
    }
    // A straight line of the given length in metres, in points that far apart.
    Path* lineOf(double length, double spacing)
    {
        Path* path = addLine("Runde", 0);
        for (double d = 0; d < length; d += spacing) {
            PathPoint p;
            p.setPosition(at(d, 0));
            path->appendPoint(p, true);
        }
        // The loop stops short of the end, so the end point is added here: with 1234.5 and 3 the
        // loop ends at 1233 and this adds 1234.5.
        PathPoint last;
        last.setPosition(at(length, 0));
        path->appendPoint(last, true);
        path->updateGeometry(false);
        return path;
    }
    // Gives a missing file a marker line, so that it can't pass for an empty one, which yields no
    // lines. Skipping empty parts drops the piece after the last line break.
    static QStringList linesOf(const QString& file)
    {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            return { "(missing)" };
        return QString::fromLatin1(f.readAll()).split("\r\n", Qt::SkipEmptyParts);
    }

    // Declared ahead of registry, whose initializer asks it for a path; members are built in this
    // order.
    TempFolder scratch { "training-export" };
    platform::Registry registry { scratch.file("registry") };
    NamingPrompter naming;
};

TEST_F(TrainingExportTest, TheProfileAndPositionsOfEveryTenMetresGoIntoActionMap)
{
    const QString installation = QString::fromStdString(scratch.file("Cadenzo II"));
    QDir().mkpath(installation);
    install(installation);
    select({ lineOf(1234.5, 3) });
    naming.name = "../Runde am See";
    window->findChild<QAction*>("actionTourExportCadenzoII")->trigger();

    EXPECT_EQ(naming.messages, QStringList { "Frage: Tourexport für CADENZO II" });
    // The name can lead nowhere but into the tour folder.
    const QString base = installation + "/ActionMap/.._Runde am See";
    // Samples lie at 0, 10 and so on up to 1230 m, which makes 124; the last 4.5 m get none.
    const QStringList heights = linesOf(base + ".OHP");
    ASSERT_EQ(heights.size(), 124);
    EXPECT_EQ(heights[0], "0 0");
    EXPECT_EQ(heights[1], "10 0");
    EXPECT_EQ(heights[123], "1230 0");
    // Without a 3D view no sample shows in a picture: all take the corner.
    const QStringList positions = linesOf(base + ".PM");
    EXPECT_EQ(positions, QVector<QString>(124, "0 0").toList());
    // Hidden files are listed too because a name that starts with a dot is hidden on Unix.
    EXPECT_EQ(QDir(installation + "/ActionMap").entryList(QDir::Files | QDir::Hidden),
        (QStringList { ".._Runde am See.OHP", ".._Runde am See.PM" }));

    // A zero vertical scale is the smallest one, not a division by zero.
    ConfigManager::instance()->scaleZ = 0;
    naming.name = "Flach";
    window->slotExportTourForCadenzoII();
    // The configuration object outlives this test, so the zero must not stay in it for later ones.
    ConfigManager::instance()->scaleZ = 100;
    EXPECT_EQ(linesOf(installation + "/ActionMap/Flach.OHP").value(5), "50 0");
}

TEST_F(TrainingExportTest, AFullDiskKeepsTheOldTourAndSaysWhichFileFailed)
{
    const QString installation = QString::fromStdString(scratch.file("Cadenzo II"));
    const QString base = installation + "/ActionMap/Runde";
    QDir().mkpath(installation + "/ActionMap");
    install(installation);
    select({ lineOf(3000, 50) });
    naming.name = "Runde";
    for (const char* suffix : { ".OHP", ".PM" }) {
        QFile old(base + suffix);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("0 0\r\n");
    }
    {
        // The end of the block lifts the limit, so the second export below can succeed. At 5 bytes
        // or more a line, 301 lines need at least 1505.
        const FileSizeLimit full(512); // the 301 samples of each file take more
        ASSERT_TRUE(full.active());
        window->slotExportTourForCadenzoII();
    }
    // Entry 0 is the name question, so the error is entry 1.
    EXPECT_EQ(naming.messages.value(1), "Fehler: Die Höhenprofildatei konnte nicht geschrieben werden.");
    EXPECT_EQ(linesOf(base + ".OHP"), QStringList { "0 0" });
    EXPECT_EQ(linesOf(base + ".PM"), QStringList { "0 0" });
    EXPECT_EQ(QDir(installation + "/ActionMap").entryList(QDir::Files), (QStringList { "Runde.OHP", "Runde.PM" }));

    naming.messages.clear();
    window->slotExportTourForCadenzoII();
    EXPECT_EQ(naming.messages, QStringList { "Frage: Tourexport für CADENZO II" });
    EXPECT_EQ(linesOf(base + ".OHP").size(), 301);
    EXPECT_EQ(linesOf(base + ".PM").size(), 301);
}

TEST(TrainingPositionsTest, SamplesOutsideThePictureTakeAVisibleNeighbour)
{
    const P2D out(-1, -1);
    // Leading gaps take the first visible position, later ones the last visible before them: the
    // gap between (5, 6) and (7, 8) becomes (5, 6). With nothing visible, all become (0, 0). The
    // third case shows that a zero coordinate counts as visible.
    const struct {
        std::vector<P2D> given;
        std::vector<P2D> filled;
    } cases[] = {
        { { out, out }, { P2D(0, 0), P2D(0, 0) } },
        { { out, out, P2D(5, 6), out, P2D(7, 8), out },
            { P2D(5, 6), P2D(5, 6), P2D(5, 6), P2D(5, 6), P2D(7, 8), P2D(7, 8) } },
        { { P2D(0, 350), out }, { P2D(0, 350), P2D(0, 350) } },
        { {}, {} },
    };
    for (const auto& c : cases) {
        std::vector<P2D> positions = c.given;
        WinObject::fillPicturePositions(positions);
        ASSERT_EQ(positions.size(), c.filled.size());
        for (std::size_t i = 0; i < positions.size(); ++i) {
            EXPECT_EQ(positions[i].x, c.filled[i].x) << i;
            EXPECT_EQ(positions[i].y, c.filled[i].y) << i;
        }
    }
}

// Removes one obstacle at a time while the messages gather over the calls. The question comes
// before the search for the installation, so the later failures log a pair: question, then error.
TEST_F(TrainingExportTest, EachMissingPieceEndsWithItsBox)
{
    naming.name = "Tour";
    window->slotExportTourForCadenzoII();
    select({ addLine("a"), addLine("b") });
    window->slotExportTourForCadenzoII();
    select({ addPoint("p") });
    window->slotExportTourForCadenzoII();
    select({ addLine("Runde", 3) });
    window->slotExportTourForCadenzoII();
    install(QString::fromStdString(scratch.file("nicht da")));
    window->slotExportTourForCadenzoII();
    const QString installation = QString::fromStdString(scratch.file("Cadenzo"));
    // A folder that bears the name of the position file makes writing that file fail.
    QDir().mkpath(installation + "/ActionMap/Tour.PM");
    install(installation);
    window->slotExportTourForCadenzoII();
    EXPECT_EQ(naming.messages,
        (QStringList { "Fehler: Es muß ein Linienobjekt ausgewählt sein.",
            "Fehler: Es muß ein Linienobjekt ausgewählt sein.", "Fehler: Es muß ein Linienobjekt ausgewählt sein.",
            "Frage: Tourexport für CADENZO II", "Fehler: Es konnte keine CADENZO II Installation gefunden werden.",
            "Frage: Tourexport für CADENZO II",
            "Fehler: Verzeichnis der CADENZO II Installation konnte nicht gefunden werden.",
            "Frage: Tourexport für CADENZO II", "Fehler: Die Positionsdatei konnte nicht geschrieben werden." }));
    // The size is 0 for a missing file as well as for an empty one.
    EXPECT_EQ(QFileInfo(installation + "/ActionMap/Tour.OHP").size(), 0);

    // Cancelled or empty: nothing; a line of one point: nothing either.
    naming.messages.clear();
    naming.name = QString();
    window->slotExportTourForCadenzoII();
    naming.name = "";
    window->slotExportTourForCadenzoII();
    // Adds no third question: the export stops before it asks.
    select({ addLine("Punkt", 1) });
    window->slotExportTourForCadenzoII();
    EXPECT_EQ(
        naming.messages, (QStringList { "Frage: Tourexport für CADENZO II", "Frage: Tourexport für CADENZO II" }));
}

} // namespace
