// The fly-along-a-line panel of the main window on the demo, with projects opened through the
// ribbon while it is open: its line list follows the project, and a flight stopped on the way starts
// where the position slider says after the project is opened again.
#include "OrbelGUI/WinPyrel.h"
#include "OrbelGUI/mainwindow/KtButton.h"
#include "OrbelGUI/mainwindow/KtRibbon.h"
#include "OrbelGUI/mainwindow/WinPathFlight.h"
#include "app/Prompt.h"
#include "formats/project/ProjectManager.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathPoint.h"
#include "testsupport/TempFolder.h"
#include "views/FlightManager.h"

#include "MainWindowOnInstallation.h"

#include <QComboBox>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

namespace line_flight_on_the_demo_test {

using namespace mainwindowtest;

// Opens the project the case names; every question as the suite's prompter answers it.
class OpeningPrompter : public CancellingPrompter {
public:
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override { return open; }
    QString open;
};

// A project of its own with one straight line of the given name, 10 km long across the demo.
std::string lineProject(const TempFolder& folder, const char* file, const char* name)
{
    GeoObjectManager* objects = GeoObjectManager::instance();
    objects->clear();
    auto* line = new Path(Path::lineType);
    objects->addObject(line);
    line->setName(QString::fromUtf8(name));
    for (int i = 0; i < 2; ++i) {
        PathPoint p;
        p.setPosition(P2D(3503000 + 10000 * i, 5405000));
        line->appendPoint(p, false);
    }
    const std::string path = folder.file(file);
    EXPECT_TRUE(ProjectManager::instance()->saveAs(QString::fromStdString(path), 2.0));
    objects->clear();
    objects->clearModified();
    return path;
}

TEST(LineFlightOnTheDemo, TheOpenPanelListsTheLinesOfAProjectOpenedAndFliesFromTheSlidersShare)
{
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "no X display: run the program test under xvfb-run";
    static TempFolder user("lineflight");
    WinPyrel* w = mainWindowOnTheDemo(user);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(showActive(w));
    const std::string tour = lineProject(user, "Talflug.yqt", "Talflug über Straße");
    const std::string other = lineProject(user, "Gratflug.yqt", "Gratflug");

    OpeningPrompter files;
    Prompter* before = setPrompter(&files);
    auto openProject = [&](const std::string& file) {
        files.open = QString::fromStdString(file);
        w->Ribbon->setCurrentIndex(0);
        w->tb_file_project_open->click();
        QCoreApplication::processEvents();
        ASSERT_EQ(ProjectManager::instance()->fileName(), files.open) << files.asked.join('\n').toStdString();
    };
    GeoObjectManager* objects = GeoObjectManager::instance();
    auto selectTheLine = [&] {
        objects->setAllSelected(false);
        objects->topLevelObjects().front()->setSelected(true);
        objects->sendSigSelectionChanged();
        QCoreApplication::processEvents();
    };
    // The panel opened from the ribbon (F6's button) on the project's selected line.
    openProject(tour);
    selectTheLine();
    w->Ribbon->setCurrentIndex(1);
    ASSERT_TRUE(w->tb_look_tour_flight->isEnabled());
    w->tb_look_tour_flight->click();
    WinPathFlight* panel = w->pathFlightPanel;
    ASSERT_TRUE(panel->isVisible());
    ASSERT_EQ(panel->comboPath->count(), 1);
    EXPECT_EQ(panel->comboPath->itemText(0), QString::fromUtf8("Talflug über Straße"));
    FlightManager* flight = FlightManager::instance();
    ASSERT_NE(flight->path, nullptr);
    EXPECT_EQ(flight->path->name(), QString::fromUtf8("Talflug über Straße"));

    // Started, flown on for a while by the frame driver's ticks, stopped on the way: the slider
    // keeps the share flown.
    QTime now(12, 0);
    flight->clock = [&now] { return now; };
    QTest::mouseClick(panel->flyButton, Qt::LeftButton);
    ASSERT_TRUE(flight->active);
    for (int tick = 0; tick < 70; ++tick) {
        flight->doCameraFlight(flight->path);
        now = now.addMSecs(1000);
    }
    QTest::mouseClick(panel->flyButton, Qt::LeftButton);
    ASSERT_FALSE(flight->active);
    const int stoppedAt = panel->positionSlider->value();
    EXPECT_GT(stoppedAt, 40);
    EXPECT_LT(stoppedAt, 99);

    // The same project opened again, and another one, while the panel stays open: it lists the
    // project's line at once, the slider says 0 %, and Start flies from the start of that line.
    for (const std::string& file : { tour, other }) {
        openProject(file);
        EXPECT_EQ(panel->comboPath->count(), 1) << file << ": the line list did not follow the project";
        if (panel->comboPath->count() == 0) {
            // As the user had to: the panel closed and opened again.
            selectTheLine();
            if (w->tb_look_tour_flight->isChecked())
                w->tb_look_tour_flight->click();
            w->tb_look_tour_flight->click();
            ASSERT_EQ(panel->comboPath->count(), 1) << file;
        }
        EXPECT_EQ(panel->positionSlider->value(), 0) << file;
        ASSERT_NE(flight->path, nullptr) << file;
        EXPECT_EQ(flight->path->name(), panel->comboPath->itemText(0)) << file;
        QTest::mouseClick(panel->flyButton, Qt::LeftButton);
        ASSERT_TRUE(flight->active) << file;
        flight->doCameraFlight(flight->path);
        now = now.addMSecs(1000);
        flight->doCameraFlight(flight->path);
        EXPECT_LE(panel->positionSlider->value(), 2) << file << ": the flight resumed at " << flight->distance;
        EXPECT_LT(flight->distance, 300) << file;
        QTest::mouseClick(panel->flyButton, Qt::LeftButton);
        now = now.addMSecs(1000);
    }

    flight->clock = [] { return QTime::currentTime(); };
    setPrompter(before);
    panel->hide();
}

} // namespace line_flight_on_the_demo_test
