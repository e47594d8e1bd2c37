// A project file with damaged values, opened with the ribbon's "Laden" and saved again with its
// "Speichern", on the demo installation in this process under an X server: a point whose position
// is no number is left out rather than moved to 0, 0, a point object without a readable position
// is left out, a damaged colour channel keeps the others, a height beyond the float range is
// dropped; one box after opening names the objects and what was left out, and the save writes the
// points that read as they were and nothing at 0, 0.
#include "OrbelGUI/WinPyrel.h"
#include "OrbelGUI/mainwindow/KtButton.h"
#include "OrbelGUI/mainwindow/KtRibbon.h"
#include "app/Prompt.h"
#include "formats/project/ProjectManager.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/coords/CoordManager.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathPoint.h"
#include "geoobjects/poi/POI.h"
#include "testsupport/FileBytes.h"
#include "testsupport/TempFolder.h"

#include "MainWindowOnInstallation.h"

#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

namespace damaged_project_values_test {

using namespace mainwindowtest;

// Opens the file the case names and keeps every box.
class OpeningPrompter : public CancellingPrompter {
public:
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override { return open; }
    QString open;
};

// The text a coordinate or height has in the project file, with ten decimals: 512.5 gives
// "512.5000000000". The test finds values by this exact text, so it has to follow the number
// format of the project writer.
QString stored(double value)
{
    return QString::asprintf("%.10f", value);
}

// The demo's valley: a line of three points (red, the first with a height), a line of one point
// and a point object, saved as a project.
struct Fixture {
    // Geographic positions, not the map positions the fixture is laid out with: x is the longitude
    // and y the latitude, as they stand in the file's X and Y.
    QList<P2D> tour;
    P2D single;
    P2D summit;
};

// Builds the objects in the program's own object manager, saves them and empties the manager
// again, so that whatever the test later finds by name was read from a file. The positions
// returned are read back from the points and the point object, because the test searches the saved
// text for them.
Fixture writeFixture(const QString& file)
{
    GeoObjectManager* objects = GeoObjectManager::instance();
    const CoordManager* coords = CoordManager::instance();
    Fixture f;
    auto* tour = new Path(Path::lineType);
    objects->addObject(tour);
    tour->setName(QStringLiteral("Tour"));
    // Map x is 3509400, 3509700 and 3510000, so the longitude of the second point belongs to it
    // alone and replacing that text damages no other point.
    for (int i = 0; i < 3; ++i) {
        PathPoint p;
        p.setGeoPosition(coords->mapToGeo(P2D(3509400 + 300 * i, 5409200 + 200 * i)));
        if (i == 0)
            p.setHeight(512.5);
        tour->appendPoint(p, true);
        f.tour << p.geoPosition();
    }
    tour->setPathColor(0, RGBAColor(1, 0, 0, 1));
    tour->updateGeometry(false);
    auto* single = new Path(Path::lineType);
    objects->addObject(single);
    single->setName(QStringLiteral("Einzeln"));
    PathPoint p;
    p.setGeoPosition(coords->mapToGeo(P2D(3509900, 5409900)));
    single->appendPoint(p, true);
    single->updateGeometry(false);
    f.single = p.geoPosition();
    auto* summit = new POI(1, 1);
    summit->setName(QStringLiteral("Gipfel"));
    summit->setMapPosition(P2D(3510000, 5409400));
    objects->addObject(summit);
    f.summit = summit->geoPosition();
    // EXPECT rather than ASSERT, since a fatal assertion returns without a value and this function
    // has to return the fixture.
    EXPECT_TRUE(ProjectManager::instance()->saveAs(file, 2.0));
    objects->clear();
    objects->clearModified();
    return f;
}

// The first line object of that name, or nullptr when the load left it out. The type is compared
// before the cast because point objects are in the same list.
Path* pathNamed(const QString& name)
{
    for (KtGeoObject* object : GeoObjectManager::instance()->allObjects())
        if (object->name() == name && object->type() == GEO_PATH)
            return static_cast<Path*>(object);
    return nullptr;
}

// Each case damages one value in a fresh copy of the clean text, opens it, compares the box and
// the loaded objects, then saves over the same file and searches the result for what must have
// stayed or gone.
TEST(DamagedProjectValuesTest, DamagedValuesAreLeftOutToldInOneBoxAndNeverSavedAsZero)
{
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "no X display: run the program test under xvfb-run";
    static TempFolder user("damagedvalues");
    WinPyrel* w = mainWindowOnTheDemo(user);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(showActive(w));
    const QString clean = QString::fromStdString(user.file("clean.yqt"));
    const Fixture f = writeFixture(clean);
    const QString cleanText = QString::fromUtf8(filebytes::readAll(clean.toStdString()));
    // 400 nines are beyond the range of a double (about 1.8e308), and long enough that the box
    // shows them cut off with an ellipsis.
    const QString digits400 = QString(400, QLatin1Char('9'));

    // Selects which stored value is replaced and, further down, which one of the expectations is
    // turned round.
    enum Kind { TourPoint2, TourColour, TourHeight, Summit, SinglePoint };
    const struct Case {
        const char* what;
        Kind kind;
        QString damage; // the stored value that takes the place of the good one
        const char* told; // what the box says of the object
    } cases[] = {
        { "nan", TourPoint2, "nan", "Linie \u201eTour\u201c: Punkt 2 ausgelassen, Position unlesbar: X=\"nan\"" },
        { "inf", TourPoint2, "inf", "Linie \u201eTour\u201c: Punkt 2 ausgelassen, Position unlesbar: X=\"inf\"" },
        { "1e308", TourPoint2, "1e308", "Punkt 2 ausgelassen, Position unlesbar: X=\"1e308\"" },
        { "empty", TourPoint2, "", "Punkt 2 ausgelassen, Position unlesbar: X=\"\"" },
        { "400 digits", TourPoint2, digits400,
            "Punkt 2 ausgelassen, Position unlesbar: X=\"999999999999999999999999\u2026\"" },
        { "colour channel", TourColour, "banane",
            "Linie \u201eTour\u201c: Farbe PathColor: Green=\"banane\" unlesbar, dieser Anteil bleibt beim "
            "Standardwert" },
        { "height beyond float", TourHeight, "1e39",
            "Linie \u201eTour\u201c: Punkt 1: H\u00f6he verworfen, unlesbar oder au\u00dferhalb des "
            "Wertebereichs: Height=\"1e39\"" },
        { "beyond the degrees", TourPoint2, "500", "Punkt 2 ausgelassen, Position unlesbar: X=\"500\"" },
        { "point object", Summit, "nan", "Punkt \u201eGipfel\u201c: ausgelassen, Position unlesbar: Y=\"nan\"" },
        { "point object beyond the pole", Summit, "-95",
            "Punkt \u201eGipfel\u201c: ausgelassen, Position unlesbar: Y=\"-95\"" },
        { "only point of a line", SinglePoint, "-inf",
            "Linie \u201eEinzeln\u201c: Punkt 1 ausgelassen, Position unlesbar: X=\"-inf\"; ausgelassen, kein "
            "Punkt mit lesbarer Position" },
    };

    OpeningPrompter files;
    Prompter* before = setPrompter(&files);
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QString text = cleanText;
        switch (c.kind) {
        case TourPoint2:
            text.replace(QStringLiteral("X=\"%1\"").arg(stored(f.tour[1].x)), QStringLiteral("X=\"%1\"").arg(c.damage));
            break;
        case TourColour:
            // Group 1 keeps the tag up to the opening quote of Green, and [^>]* holds the match
            // inside that tag. No object name is part of the pattern, so it applies to every
            // PathColor with a Green value.
            text.replace(QRegularExpression(QStringLiteral("(<PathColor[^>]*Green=\")[^\"]*\"")),
                QStringLiteral("\\1%1\"").arg(c.damage));
            break;
        case TourHeight:
            // The height is an element of its own, not an attribute. 1e39 fits a double but not a
            // float, which ends near 3.4e38.
            text.replace(QStringLiteral("<Height>%1</Height>").arg(stored(512.5)),
                QStringLiteral("<Height>%1</Height>").arg(c.damage));
            break;
        case Summit:
            text.replace(QStringLiteral("Y=\"%1\"").arg(stored(f.summit.y)), QStringLiteral("Y=\"%1\"").arg(c.damage));
            break;
        case SinglePoint:
            text.replace(QStringLiteral("X=\"%1\"").arg(stored(f.single.x)), QStringLiteral("X=\"%1\"").arg(c.damage));
            break;
        }
        // A replace without a match changes nothing and reports nothing; the case would then run
        // on the undamaged project.
        ASSERT_NE(text, cleanText) << "the damage did not land";
        // A new name for each case, so that the comparison with fileName() below cannot be met by
        // the project of the case before.
        const QString file = QString::fromStdString(user.file("damaged" + std::to_string(++n) + ".yqt"));
        filebytes::writeAll(file, text.toUtf8());

        // Emptied before the open, since the count of one below is meant for this load alone.
        files.asked.clear();
        files.open = file;
        w->Ribbon->setCurrentIndex(0);
        w->tb_file_project_open->click();
        QCoreApplication::processEvents();
        ASSERT_EQ(ProjectManager::instance()->fileName(), file) << files.asked.join('\n').toStdString();
        ASSERT_EQ(files.asked.size(), 1) << "one box after opening: " << files.asked.join('\n').toStdString();
        EXPECT_TRUE(files.asked[0].startsWith(QStringLiteral("Projekt laden|In der Datei ") + file))
            << files.asked[0].toStdString();
        EXPECT_TRUE(files.asked[0].contains(QString::fromUtf8(c.told))) << files.asked[0].toStdString();

        Path* tour = pathNamed(QStringLiteral("Tour"));
        ASSERT_NE(tour, nullptr);
        // Only an unreadable position costs a point: with the height damaged, point 1 stays and
        // the line still has three.
        EXPECT_EQ(tour->pointCount(), c.kind == TourPoint2 ? 2 : 3);
        bool ok = false;
        const RGBAColor colour = tour->pathColor(0, ok);
        EXPECT_EQ(colour.r, 1.0f);
        EXPECT_EQ(colour.b, 0.0f) << "a damaged channel keeps the others";
        // Holds in both directions: the line is missing when its only point was damaged and
        // present in all other cases.
        EXPECT_EQ(pathNamed(QStringLiteral("Einzeln")) == nullptr, c.kind == SinglePoint);

        w->tb_file_project_save->click();
        QCoreApplication::processEvents();
        const QString saved = QString::fromUtf8(filebytes::readAll(file.toStdString()));
        // The quotes are part of the search, so a value such as "10.0000000000" does not match.
        EXPECT_FALSE(saved.contains(QStringLiteral("\"0.0000000000\""))) << "nothing saved at 0, 0";
        // Searches the whole text, so names in the fixture must not contain these letters.
        // "banane" contains "nan", which means the damaged colour word must not be written back
        // either.
        EXPECT_FALSE(saved.contains(QStringLiteral("nan")) || saved.contains(QStringLiteral("inf")));
        // Compares all ten decimals, so loading and saving may not shift a kept point. With i == 1
        // in a TourPoint2 case the expected value is false: the old longitude must be gone.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(
                saved.contains(QStringLiteral("X=\"%1\"").arg(stored(f.tour[i].x))), !(c.kind == TourPoint2 && i == 1))
                << "tour point " << i + 1;
        EXPECT_EQ(saved.contains(QStringLiteral("Y=\"%1\"").arg(stored(f.summit.y))), c.kind != Summit);
        EXPECT_EQ(saved.contains(QStringLiteral("<Height>%1</Height>").arg(stored(512.5))), c.kind != TourHeight);
        EXPECT_EQ(saved.contains(QStringLiteral("<Name>Gipfel</Name>")), c.kind != Summit);
    }
    // The prompter is a local object, so the previous one has to be back in place before the test
    // returns.
    setPrompter(before);
    GeoObjectManager::instance()->clear();
    GeoObjectManager::instance()->clearModified();
}

} // namespace damaged_project_values_test
