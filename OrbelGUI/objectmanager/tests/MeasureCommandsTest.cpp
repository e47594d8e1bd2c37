/*
 * Exercises the bearing and circle measuring dialogs on their own through their widgets, then the
 * window commands that open them. For the commands, a prompter takes the place of the user: a test
 * stores a fill function, calls the window slot, and execDialog writes into the widgets and
 * returns the preset result. What the command made of the values is then read from the object
 * manager, the undo texts and the recorded pages.
 */
#include "OrbelGUI/objectmanager/tests/ObjectWindowTestSupport.h"
#include "OrbelGUI/pathtools/WinBearing.h"
#include "OrbelGUI/pathtools/WinCircle.h"

#include <QDial>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSlider>

#include <functional>

namespace {

// Fills the bearing or circle dialog through its widgets and answers with the given result.
class DialogPrompter : public Prompter {
public:
    QMessageBox::StandardButton message(PromptIcon, QWidget*, const QString&, const QString&,
        QMessageBox::StandardButtons, QMessageBox::StandardButton) override
    {
        return QMessageBox::Ok;
    }
    // The dialog is not run at all: no event loop starts, fill works on the widgets and the result
    // goes straight back to the command. The counter rises for a rejected dialog too.
    int execDialog(QDialog* dialog) override
    {
        ++shown;
        if (fill)
            fill(dialog);
        return result;
    }
    // Empty until a test sets it; the dialog then keeps its own start values.
    std::function<void(QDialog*)> fill;
    int result = QDialog::Accepted;
    int shown = 0;
};

class MeasureCommandsTest : public ObjectWindowFixture {
protected:
    void SetUp() override
    {
        ObjectWindowFixture::SetUp();
        // Set after the base class has finished its setup, so nothing done there can replace this
        // prompter.
        setPrompter(&dialogs);
    }
    void bearing(const QString& angle, const QString& distance)
    {
        // Captured by copy, because the function runs later, inside execDialog, when the arguments
        // are gone. The cast is unchecked, so the next dialog opened must be a WinBearing.
        dialogs.fill = [=](QDialog* d) {
            auto* w = static_cast<WinBearing*>(d);
            w->editAngle->setText(angle);
            w->editDist->setText(distance);
        };
    }
    void circle(const QString& radius, int detail)
    {
        // Must be followed by the circle command for the same reason; detail is the raw slider
        // position, not the fraction that detail() returns.
        dialogs.fill = [=](QDialog* d) {
            auto* w = static_cast<WinCircle*>(d);
            w->editRadius->setText(radius);
            w->sliderDetail->setValue(detail);
        };
    }
    // Needs at least one top-level object, as an empty manager would be asked for index -1.
    KtGeoObject* last() const { return manager->topLevelAt(manager->topLevelCount() - 1); }
    DialogPrompter dialogs;
};

TEST(BearingDialogTest, TypedValuesMoveTheDialAndSliderOnlyWhenValid)
{
    WinBearing dialog;
    // Start values outside the expected results show that getValues writes both.
    int b = -1, d = -1;
    dialog.getValues(b, d);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(d, 100);
    // The dial is turned by half a circle against the bearing: position 180 means 0 degrees, 270
    // means 90 and 1 means 181.
    EXPECT_EQ(dialog.dial->value(), 180);
    EXPECT_STREQ(dialog.metaObject()->className(), "WinBearing");
    EXPECT_TRUE(dialog.qt_metacast("Ui_GUI_Bearing"));

    struct Case {
        const char* typed;
        int dial; // after typing, from the dial at 180
        int bearing;
    };
    // Angles of 360 and more wrap round: 450 leaves 90, which is dial position 270. Negative
    // numbers and words leave the dial where it was.
    const Case angles[] = {
        { "90", 270, 90 },
        { "450", 270, 90 },
        { "720", 180, 0 },
        { "360", 180, 0 },
        { "181", 1, 181 },
        { "-10", 180, 0 },
        { "abc", 180, 0 },
    };
    for (const Case& c : angles) {
        // Back to 180 for each row, otherwise "-10" would find the dial still at 1 from "181" and
        // the expected value would depend on the row order.
        dialog.dial->setValue(180);
        dialog.editAngle->setText(c.typed);
        dialog.getValues(b, d);
        EXPECT_EQ(dialog.dial->value(), c.dial) << c.typed;
        EXPECT_EQ(b, c.bearing) << c.typed;
        EXPECT_EQ(dialog.editAngle->text(), c.typed) << "the field keeps what was typed";
    }
    // Moving the dial with the mouse writes the bearing into the field.
    dialog.dial->setSliderPosition(0);
    // Setting the position from code does not emit sliderMoved unless the slider is held down, so
    // the signal is sent by hand.
    emit dialog.dial->sliderMoved(0);
    EXPECT_EQ(dialog.editAngle->text(), "180");

    dialog.editDist->setText("0150");
    dialog.getValues(b, d);
    EXPECT_EQ(d, 150);
    EXPECT_EQ(dialog.editDist->text(), "150");
    // Out of range, so the last valid distance of 150 stays in force while the field keeps the
    // typed text.
    dialog.editDist->setText("12000");
    dialog.getValues(b, d);
    EXPECT_EQ(d, 150);
    EXPECT_EQ(dialog.editDist->text(), "12000");
}

TEST(BearingDialogTest, CircleRadiusIsBoundedAndWrittenBack)
{
    WinCircle dialog;
    EXPECT_EQ(dialog.radius(), 1000.0);
    EXPECT_FLOAT_EQ(dialog.detail(), 0.3f);
    // Typed text and the text the field holds afterwards: 5 is raised to 10 and 250000 cut to
    // 100000, while 0 and words stay as typed.
    const std::pair<const char*, const char*> cases[] = {
        { "5", "10" },
        { "250000", "100000" },
        { "2500", "2500" },
        { "0", "0" },
        { "x", "x" },
    };
    // The last two rows keep the 2500 of the third, since the dialog is not reset between rows;
    // the order of the cases matters.
    double expected[] = { 10, 100000, 2500, 2500, 2500 };
    int i = 0;
    for (const auto& c : cases) {
        dialog.editRadius->setText(c.first);
        EXPECT_EQ(dialog.editRadius->text(), c.second) << c.first;
        EXPECT_EQ(dialog.radius(), expected[i++]) << c.first;
    }
    // Buttons end the dialog with their results.
    dialog.button_Cancel->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    dialog.buttonOK->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(MeasureCommandsTest, BearingPlacesASignedTextPointFromTheFirstSelectedPoint)
{
    struct Case {
        const char* angle;
        const char* distance;
        // Offset in metres, east and north: distance times sine and cosine of the angle, so 250 at
        // 45 degrees gives 176.78 both ways.
        double dx, dy;
        const char* sign;
    };
    // The start points lie on the zone's central meridian: map and geographic north agree.
    const Case cases[] = {
        { "0", "100", 0, 100, "0°,100m" },
        { "90", "100", 100, 0, "90°,100m" },
        { "45", "250", 176.78, 176.78, "45°,250m" },
        { "180", "10", 0, -10, "180°,10m" },
    };
    for (const Case& c : cases) {
        manager->clear();
        stack->clear();
        POI* first = addPoint("A");
        POI* second = addPoint("B");
        // Five kilometres off, so a bearing measured from the wrong point would miss the tolerance
        // by far.
        second->setMapPosition(at(5000, 0));
        announce();
        select({ first, second });
        bearing(c.angle, c.distance);
        window->slotAddBearing();
        ASSERT_EQ(manager->topLevelCount(), 3) << c.angle;
        auto* point = dynamic_cast<POI*>(manager->findByName("Peilung"));
        ASSERT_TRUE(point);
        bool ok = false;
        EXPECT_EQ(point->text(2, ok), QString::fromUtf8(c.sign));
        EXPECT_EQ(point->drawType2D(), 1);
        EXPECT_NEAR(point->mapPosition().x, at(0, 0).x + c.dx, 0.05) << c.angle;
        EXPECT_NEAR(point->mapPosition().y, at(0, 0).y + c.dy, 0.05) << c.angle;
        EXPECT_EQ(undoTexts(), "Objekt erstellt");
        EXPECT_FALSE(pages.editing.empty()) << "the new point's page opens for editing";
    }
}

TEST_F(MeasureCommandsTest, AwayFromTheCentralMeridianTheBearingCountsFromGeographicNorth)
{
    POI* start = addPoint("A");
    start->setMapPosition(at(-200000 + 10000, 0));
    select({ start });
    bearing("0", "1000");
    window->slotAddBearing();
    auto* point = static_cast<POI*>(manager->findByName("Peilung"));
    ASSERT_TRUE(point);
    // West of the meridian geographic north leans east of grid north.
    const P2D geoStart = CoordManager::instance()->mapToGeo(start->mapPosition());
    // Compared in geographic coordinates, because the grid x of the two points differs here.
    const P2D geoEnd = CoordManager::instance()->mapToGeo(point->mapPosition());
    // Grid convergence there is about 2 degrees: 1 km off north would be 4e-4 degrees of longitude.
    EXPECT_NEAR(geoEnd.x, geoStart.x, 2e-5);
    EXPECT_GT(geoEnd.y, geoStart.y);
    EXPECT_GT(point->mapPosition().x, start->mapPosition().x);
}

TEST_F(MeasureCommandsTest, CircleAreaHasTheComputedPointsRunningCounterClockwise)
{
    struct Case {
        const char* radius;
        int detail;
        int points;
    };
    const Case cases[] = { { "1000", 300, 13 }, { "1000", 0, 5 }, { "100000", 1000, 363 }, { "10", 1000, 30 } };
    for (const Case& c : cases) {
        manager->clear();
        stack->clear();
        POI* centre = addPoint("Mitte");
        announce();
        select({ centre });
        circle(c.radius, c.detail);
        window->slotCircle();
        auto* area = dynamic_cast<Path*>(manager->findByName("Umkreisfläche"));
        ASSERT_TRUE(area) << c.radius;
        EXPECT_EQ(area->drawType(), 6);
        ASSERT_EQ(area->pointCount(), c.points) << c.radius << " " << c.detail;
        const double r = QString(c.radius).toDouble();
        // The first point lies due east of the centre; a second point with a larger y then means
        // counter-clockwise.
        EXPECT_NEAR(area->pointAt(0)->position().x, at(0, 0).x + r, 1e-3);
        EXPECT_NEAR(area->pointAt(0)->position().y, at(0, 0).y, 1e-3);
        EXPECT_GT(area->pointAt(1)->position().y, at(0, 0).y) << "counter-clockwise";
        for (int i = 0; i < area->pointCount(); ++i)
            EXPECT_NEAR((area->pointAt(i)->position() - at(0, 0)).length(), r, r * 1e-6);
        bool ok = false;
        EXPECT_NEAR(area->alpha(2, ok), 0.4, 1e-6);
        EXPECT_EQ(undoTexts(), "Objekt erstellt");
    }
}

TEST_F(MeasureCommandsTest, NothingIsCreatedWithoutAnAcceptedDialogAndAPointFirst)
{
    Path* line = addLine("L");
    POI* point = addPoint("P");
    announce();
    struct Case {
        std::vector<KtGeoObject*> selection;
        int result;
        const char* what;
    };
    const Case cases[] = {
        { { point }, QDialog::Rejected, "rejected" },
        { { line, point }, QDialog::Accepted, "line first in the list" },
        { {}, QDialog::Accepted, "nothing selected" },
    };
    for (const Case& c : cases) {
        // The selection would otherwise carry over from the row before.
        manager->setAllSelected(false);
        for (KtGeoObject* o : c.selection)
            o->setSelected(true);
        dialogs.result = c.result;
        const int shown = dialogs.shown;
        // No fill function is set here, so both dialogs answer with their start values.
        window->slotAddBearing();
        window->slotCircle();
        EXPECT_EQ(dialogs.shown, shown + 2) << "the dialogs open all the same: " << c.what;
        EXPECT_EQ(manager->topLevelCount(), 2) << c.what;
        EXPECT_EQ(stack->count(), 0) << c.what;
    }
}

TEST_F(MeasureCommandsTest, DistanceMarkerReadsKilometresInTheDefaultLocale)
{
    // A default-constructed QLocale holds the current default. That default is shared by the whole
    // process, so it is put back at the end for later tests.
    const QLocale before;
    // Metres go in, kilometres with two decimals come out: 12345 becomes 12.345 and is rounded to
    // 12,35.
    const std::tuple<QLocale::Language, float, const char*> cases[] = {
        { QLocale::German, 12345.f, "12,35 km" },
        { QLocale::German, 0.f, "0,00 km" },
        { QLocale::English, 0.f, "0.00 km" },
    };
    for (const auto& c : cases) {
        QLocale::setDefault(QLocale(std::get<0>(c)));
        window->slotMarkDistPos(at(3, 4), std::get<1>(c));
        // Markers of earlier rows stay in the manager, so the new one is taken from the end.
        auto* marker = static_cast<POI*>(last());
        bool ok = false;
        EXPECT_EQ(marker->name().left(10), "Markierung");
        EXPECT_EQ(marker->text(2, ok), std::get<2>(c));
        EXPECT_EQ(marker->mapPosition().x, at(3, 4).x);
    }
    QLocale::setDefault(before);
}

} // namespace
