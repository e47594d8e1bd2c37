#include "OrbelGUI/mainwindow/WinDiashow.h"
#include "OrbelGUI/mainwindow/WinPathFlight.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathPoint.h"
#include "geoobjects/poi/POI.h"
#include "views/Diashow.h"
#include "views/FlightManager.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

namespace line_panels_test {

namespace {

// A project of lines: "Tour" with three linked picture points and one linked sign, "Ufer" without,
// and a second "Tour" added last.
class LinePanelsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        manager->deleteAll();
        tour = line("Tour", 3);
        shore = line("Ufer", 0);
    }
    void TearDown() override { manager->deleteAll(); }

    Path* line(const char* name, int photos)
    {
        auto* path = new Path(Path::lineType);
        manager->addObject(path);
        path->setName(QString::fromLatin1(name)); // names need not be unique
        for (int i = 0; i < 5; ++i) {
            PathPoint p;
            p.setPosition(P2D(100.0 * i, 0));
            if (i < photos || i == 4) {
                auto* poi = new POI(i == 4 ? 1 : 0, 1); // the last is a sign, not a picture
                manager->addObject(poi);
                poi->setMapPosition(P2D(100.0 * i, 10));
                p.setLinkID(poi->id.toUInt64());
            }
            path->appendPoint(p, false);
        }
        path->registerLinks();
        return path;
    }
    // Takes the line out of the project and deletes it, as the object manager does.
    static void remove(Path* path)
    {
        GeoObjectManager::instance()->takeObject(path);
        delete path;
    }

    GeoObjectManager* manager = GeoObjectManager::instance();
    Path* tour = nullptr;
    Path* shore = nullptr;
};

TEST_F(LinePanelsTest, SlideshowCountsThePicturePointsAndReadsTheSeconds)
{
    WinDiashow panel(nullptr);
    panel.showPanel();
    EXPECT_EQ(panel.comboPath->count(), 2);
    EXPECT_EQ(panel.chosenPath(), tour);
    EXPECT_EQ(panel.labelNum->text(), QStringLiteral("Die Linie ist mit 3 Bildpunkten verknüpft."));
    EXPECT_EQ(panel.sliderStart->maximum(), 3);
    EXPECT_TRUE(panel.buttonStart->isEnabled());

    panel.lineEditSpeed->setText(QStringLiteral("2.55"));
    EXPECT_EQ(panel.sliderSpeed->value(), 15);
    EXPECT_EQ(panel.lineEditSpeed->text(), QStringLiteral("2.5"));
    EXPECT_EQ(Diashow::instance()->interval, 2500);
    panel.editStart->setText(QStringLiteral("2"));
    EXPECT_EQ(panel.sliderStart->value(), 2);

    panel.slotPathChanged(1);
    EXPECT_EQ(panel.chosenPath(), shore);
    EXPECT_FALSE(panel.buttonStart->isEnabled());
    panel.slotStartDiaShow(); // a line without pictures starts nothing
    EXPECT_EQ(Diashow::instance()->slideCount(), 0);

    // Two lines of one name: the later one is shown.
    Path* second = line("Tour", 2);
    panel.slotPathListChanged();
    panel.slotPathChanged(0);
    EXPECT_EQ(panel.chosenPath(), second);
    panel.slotStartDiaShow();
    EXPECT_EQ(Diashow::instance()->slideCount(), 2);
    panel.hide();
}

TEST_F(LinePanelsTest, DeletedLinesAreDroppedAndTheLastOneHidesTheSlideshowPanel)
{
    WinDiashow panel(nullptr);
    QObject::connect(manager, &GeoObjectManager::sigDeletingPath, &panel, &WinDiashow::slotPathDeleted);
    panel.showPanel();
    QSignalSpy closed(&panel, &WinDiashow::sigClosed);
    panel.slotStartDiaShow();
    remove(tour);
    EXPECT_EQ(panel.chosenPath(), shore); // never the deleted line
    EXPECT_TRUE(panel.isVisible());
    remove(shore);
    EXPECT_EQ(panel.chosenPath(), nullptr);
    EXPECT_FALSE(panel.isVisible());
    EXPECT_EQ(closed.count(), 1);
}

TEST_F(LinePanelsTest, TheFlightFollowsThePanelAndStopsWhenItsLineIsDeleted)
{
    FlightManager* flight = FlightManager::instance();
    manager->setAllSelected(false);
    shore->setSelected(true);
    WinPathFlight panel(nullptr);
    panel.showPanel();
    EXPECT_EQ(panel.getChosenPath(), shore); // the selected line is preferred
    EXPECT_EQ(flight->path, shore);
    shore->setSelected(false);

    panel.heightSlider->setValue(40);
    panel.speedSlider->setValue(12);
    panel.cbConstantHeight->setChecked(true);
    panel.cbContinue->setChecked(true);
    EXPECT_EQ(flight->heightSetting, 40);
    EXPECT_EQ(flight->speedSetting, 12);
    EXPECT_TRUE(flight->constantHeight);
    EXPECT_TRUE(flight->continueFlight);

    panel.flyButton->setChecked(true);
    EXPECT_TRUE(flight->active);
    EXPECT_FALSE(panel.comboPath->isEnabled());
    emit flight->sigSetPosition(30);
    EXPECT_EQ(panel.positionSlider->value(), 30);
    EXPECT_EQ(flight->distance, 120); // 30 % of 400

    // The line flown is deleted: the flight stops, the panel takes the other line.
    remove(shore);
    EXPECT_FALSE(flight->active);
    EXPECT_FALSE(panel.flyButton->isChecked());
    EXPECT_EQ(panel.positionSlider->value(), 0);
    EXPECT_EQ(panel.getChosenPath(), tour);
    EXPECT_EQ(panel.comboPath->count(), 1);
    EXPECT_TRUE(panel.comboPath->isEnabled());

    // Hiding stops a flight and puts the position back.
    panel.flyButton->setChecked(true);
    QSignalSpy closed(&panel, &WinPathFlight::sigClosed);
    panel.hide();
    EXPECT_FALSE(flight->active);
    EXPECT_EQ(closed.count(), 1);
    remove(tour);
    EXPECT_EQ(panel.getChosenPath(), nullptr);
    EXPECT_EQ(flight->path, nullptr);
}

} // namespace

} // namespace line_panels_test
