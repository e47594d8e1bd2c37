// The routing line and area pages on lines of the test area, and the two list pages: what they
// show, which undo steps their edits make, and the points picked on the map.
#include "OrbelGUI/properties/tests/PropertyPagesTestSupport.h"

#include "OrbelGUI/pathtools/WinLockButton.h"
#include "OrbelGUI/properties/WinPOIListProperties.h"
#include "OrbelGUI/properties/WinPathListProperties.h"
#include "OrbelGUI/properties/WinPolygonProperties.h"
#include "OrbelGUI/properties/WinRoutingPathProperties.h"
#include "OrbelGUI/properties/widgets/QColorPickFrame.h"
#include "OrbelGUI/properties/widgets/WinComboBox.h"
#include "OrbelGUI/properties/widgets/WinSpinBox.h"
#include "app/config/ConfigManager.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathPoint.h"
#include "geoobjects/poi/POI.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>

#include <cmath>

namespace {

// Puts real lines and points into the fixture's object manager, so that the pages work on project
// objects and their edits reach the undo stack the tests read.
class LinePagesTest : public PagesFixture {
protected:
    // A line of the draw type through the points (offsets from the scene origin).
    Path* addPath(int drawType, std::initializer_list<P2D> points, const char* name = "Linie")
    {
        auto* path = new Path(drawType);
        // The line joins the manager before it has points; the tests keep using the plain pointer
        // and do not delete it.
        manager->addObjectNamed(path, QString::fromUtf8(name));
        for (const P2D& p : points) {
            PathPoint point;
            point.setPosition(at(p.x, p.y));
            path->appendPoint(point, true);
        }
        // Runs after the last point, so that the lengths and areas the pages show are worked out
        // from the complete line.
        path->updateGeometry(false);
        return path;
    }
    POI* addPoint(int type2D, int type3D)
    {
        // Callers pass the 2D type first and the 3D type second; an annotation below is 3 on the
        // map and 2 in 3D.
        auto* poi = new POI(type2D, type3D);
        poi->setMapPosition(at(0, 0));
        manager->addObject(poi);
        return poi;
    }
};

TEST_F(LinePagesTest, RoutingLineShowsLengthsRoutePointsAndRastersLikeALine)
{
    WinRoutingPathProperties page;
    struct Case {
        double length;
        const char* value;
        const char* unit;
    };
    // Below 1000 the length stands in metres with three decimals; from exactly 1000 it turns to
    // kilometres with one, so 123456 m is 123.456 km and shows as 123.5.
    for (const Case& c :
        { Case { 999.9, "999.900", "m" }, Case { 1000, "1.0", "km" }, Case { 123456, "123.5", "km" } }) {
        Path* path = addPath(Path::routingType, { P2D(0, 0), P2D(c.length, 0) });
        page.setPath(path);
        EXPECT_EQ(page.ui.pathLengthValue->text(), c.value) << c.length;
        EXPECT_EQ(page.ui.pathLengthUnit->text(), c.unit) << c.length;
    }
    Path* route = addPath(Path::routingType, { P2D(0, 0), P2D(70, 0) });
    // Route points are stored apart from the points of the line's shape, and the count label reads
    // only them.
    route->addRoutingPoint(RoutingPathPoint());
    route->addRoutingPoint(RoutingPathPoint());
    page.setPath(route);
    EXPECT_EQ(page.routingPointsCount->text(), "2");
    EXPECT_EQ(page.ui.typeValueLabel->text(), "Routing");
    // Empties the stack so that the count below covers the raster step alone.
    stack->clear();
    page.slotRaster();
    // 70 units split into four equal parts of 17.5, which gives three new points between the two
    // ends, five in all, recorded as one undo step.
    EXPECT_EQ(route->pointCount(), 5) << "70 units: three points 17.5 apart";
    EXPECT_EQ(stack->count(), 1);

    Path* longRoute = addPath(Path::routingType, { P2D(0, 0), P2D(60000, 0) });
    page.setPath(longRoute);
    // The prepared answer makes the question about a very long line end in a cancel. 60000 units
    // at about 3000 points means one point per 20 units, which also fits the 70 units above: 3.5
    // parts become 4.
    prompter.answers = { QMessageBox::Cancel };
    page.slotRaster();
    // Has to stop the test when no question came, because last() on an empty list is invalid.
    ASSERT_FALSE(prompter.texts.isEmpty());
    EXPECT_TRUE(prompter.texts.last().contains("ca. 60 km lang")) << prompter.texts.last().toStdString();
    EXPECT_TRUE(prompter.texts.last().contains("rund 3000 Punkte"));
    // Cancelling leaves the two end points as they were.
    EXPECT_EQ(longRoute->pointCount(), 2);

    // A new routing line: the routing panel adds the route points; the defaults are its own.
    std::vector<bool> adding;
    // Stands in for the routing panel and notes each call, so that both switching on and switching
    // off are seen to be passed through in order.
    page.routePointAdding = [&adding](bool on) { adding.push_back(on); };
    page.activatePathCreation(true);
    page.activatePathCreation(false);
    EXPECT_EQ(adding, (std::vector<bool> { true, false }));
    ConfigManager* config = ConfigManager::instance();
    // The colour is set on the field and the width on the line, because slotDefine reads each from
    // that place. Red 200 arrives as 200/255, about 0.784.
    page.ui.pathColorPickFrame->setColor(QColor(200, 0, 0));
    longRoute->setWidthFactor(1.5);
    page.slotDefine();
    EXPECT_FLOAT_EQ(config->routingPathColor1.r, 200 / 255.0f);
    EXPECT_DOUBLE_EQ(config->routingPathWidth, 1.5);
}

TEST_F(LinePagesTest, AreaShowsSurfaceAndPerimeterAndTakesCornersAfterTheCurrentPoint)
{
    WinPolygonProperties page;
    struct Case {
        double side;
        const char* area;
        const char* perimeter;
        // The area stays in square kilometres, with three decimals below 1 and one from there on.
        // The perimeter changes its unit: a side of about 3512.8 m gives 14051 m, shown as 14.1
        // km, while a side of 10 m gives 40.000 m and an area of 0.0001 km², shown as 0.000.
        const char* unit;
    };
    // Squares: 0.5 km² (about 707 m a side), 1 km², 12.34 km².
    for (const Case& c : { Case { std::sqrt(0.5e6), "0.500", "2.8", "km" }, Case { 1000, "1.0", "4.0", "km" },
             Case { std::sqrt(12.34e6), "12.3", "14.1", "km" }, Case { 10, "0.000", "40.000", "m" } }) {
        Path* area = addPath(Path::areaType, { P2D(0, 0), P2D(c.side, 0), P2D(c.side, c.side), P2D(0, c.side) });
        page.setPath(area);
        EXPECT_EQ(page.polyAreaValue->text(), c.area) << c.side;
        EXPECT_EQ(page.polyPerimeterValue->text(), c.perimeter) << c.side;
        EXPECT_EQ(page.polyPerimeterUnit->text(), c.unit) << c.side;
    }
    // Factors from 0.5 to 2.5 show as per cent, both ends included. Those outside, such as 0.3 and
    // 3.0, show as 100 and not as the nearest end.
    for (const auto& [factor, shown] :
        { std::pair<double, int> { 0.3, 100 }, { 0.5, 50 }, { 2.5, 250 }, { 3.0, 100 } }) {
        Path* area = addPath(Path::areaType, { P2D(0, 0), P2D(10, 0) });
        area->setWidthFactor(factor);
        page.setPath(area);
        EXPECT_EQ(page.sliderPolyBorderWidth->value(), shown) << factor;
    }

    Path* area = addPath(Path::areaType, {}, "Wiese");
    // Takes the name "Weg" in advance, so that renaming the area further down meets a duplicate.
    addPath(Path::lineType, {}, "Weg");
    page.setPath(area);
    stack->clear();
    QSignalSpy updates(&page, &WinPolygonProperties::sigUpdate);
    page.activatePolyCreation(true);
    // Drops the repaint requests made by filling the page and switching the mode on; only those of
    // the picks are to count.
    updates.clear();
    page.slotProcess2DPickPoint(at(0, 0));
    EXPECT_EQ(area->pointCount(), 1);
    EXPECT_EQ(updates.count(), 0) << "the first corner is not drawn yet";
    page.slotProcess2DPickPoint(at(100, 0));
    EXPECT_EQ(area->pointCount(), 2);
    // The new corner becomes the current point, which makes the next pick follow it.
    EXPECT_EQ(area->currentPointIndex(), 1);
    // At least one request is demanded, not an exact number, since one pick may lead to several.
    EXPECT_GE(updates.count(), 1);
    // Each pick is an undo step of its own, and its text begins with the name of the area.
    EXPECT_EQ(undoTexts(), (QStringList { "Wiese: Flächenpunkt hinzugefügt", "Wiese: Flächenpunkt hinzugefügt" }));

    // The name is never an undo step; locked, the name field is shut.
    page.nameLineEdit->setText("Weg");
    // Called by hand because setText emits neither textEdited nor editingFinished. The name is
    // already used by the other line, so the area becomes "Weg (1)".
    page.slotObjectNameChanged();
    EXPECT_EQ(area->name(), "Weg (1)");
    EXPECT_EQ(stack->count(), 2);
    page.lockButton->setChecked(true);
    EXPECT_FALSE(page.nameLineEdit->isEnabled());
    EXPECT_FALSE(page.transparencySpinBox->isEnabled());
    // Locking adds no step either: the two on the stack are still those of the picked corners.
    EXPECT_EQ(stack->count(), 2);
    // A disabled spin box still accepts setValue from code. Starting from 0 makes the later 25 a
    // real change, as a spin box signals only when its value differs.
    page.transparencySpinBox->setValue(0);
    page.lockButton->setChecked(false);
    page.transparencySpinBox->setValue(25);
    bool ok = false;
    // Transparency is the complement of alpha: 25 per cent gives 1 - 0.25 = 0.75.
    EXPECT_FLOAT_EQ(area->alpha(0, ok), 0.75f);
    // The step carries the new name, although the renaming itself left no step.
    EXPECT_EQ(undoTexts().last(), "Weg (1): Transparenz geändert");
}

TEST_F(LinePagesTest, LineListShowsSharedValuesAndRecordsOneStepPerRun)
{
    WinPathListProperties page;
    Path* a = addPath(Path::lineType, { P2D(0, 0), P2D(10, 0) }, "A");
    Path* b = addPath(Path::lineType, { P2D(0, 0), P2D(20, 0) }, "B");
    // Alphas 0.7 and 0.5 mean transparencies of 30 and 50 per cent, so the shared field has no
    // single value to show and stays blank.
    a->setAlpha(2, 0.7f);
    b->setAlpha(2, 0.5f);
    page.setObjects({ a, b });
    EXPECT_TRUE(page.transparencySpinBox->isMixed());
    EXPECT_EQ(page.transparencySpinBox->text(), " ");
    EXPECT_FALSE(page.spinWidth->isMixed());
    EXPECT_EQ(page.spinWidth->value(), 100);
    stack->clear();
    QSignalSpy updates(&page, &WinPathListProperties::sigUpdate);

    // Three changes of the same value in a row form one undo step but ask for three repaints. The
    // last, 60 per cent, leaves alpha 0.4 on both lines.
    page.transparencySpinBox->setValue(40);
    page.transparencySpinBox->setValue(50);
    page.transparencySpinBox->setValue(60);
    bool ok = false;
    EXPECT_FLOAT_EQ(a->alpha(0, ok), 0.4f);
    EXPECT_FLOAT_EQ(b->alpha(0, ok), 0.4f);
    EXPECT_EQ(undoTexts(), QStringList { "Transparenz in Linienliste geändert." });
    EXPECT_EQ(updates.count(), 3);
    page.pathColorPickFrame->setColor(QColor(200, 0, 0));
    // Changing a different property ends the run and opens a second step.
    EXPECT_EQ(stack->count(), 2);
    EXPECT_FLOAT_EQ(a->pathColor(0, ok).r, 200 / 255.0f);
    stack->undo();
    stack->undo();
    // Undoing can put other objects in the place of the listed ones, so the pointers are fetched
    // again from the manager, in the order the lines were added. Using the old ones could reach
    // deleted objects.
    a = static_cast<Path*>(manager->topLevelObjects()[0]);
    b = static_cast<Path*>(manager->topLevelObjects()[1]);
    // The first undo takes back the colour, the second the whole run of transparency changes, so
    // each line has its own starting value again and not 50 or 40 per cent.
    EXPECT_FLOAT_EQ(a->alpha(0, ok), 0.7f);
    EXPECT_FLOAT_EQ(b->alpha(0, ok), 0.5f);

    // A line and an area of width 1.0 differ in the field; 100 % is 1.0 and about 1.196.
    Path* area = addPath(Path::areaType, { P2D(0, 0), P2D(10, 0), P2D(0, 10) }, "F");
    a->setWidthFactor(1.0);
    area->setWidthFactor(1.0);
    page.setObjects({ a, area });
    EXPECT_TRUE(page.spinWidth->isMixed());
    page.spinWidth->stepUp();
    page.spinWidth->setValue(100);
    // One field value is converted per object: the line and the area end with different factors
    // although both now stand at 100.
    EXPECT_NEAR(a->widthFactor(), 1.0, 1e-6);
    EXPECT_NEAR(area->widthFactor(), 1.196, 1e-3);

    // A new list records again; the lock is a step of its own without a redraw.
    stack->clear();
    updates.clear();
    page.setObjects({ a, b });
    EXPECT_TRUE(page.lockButton->isChecked() == false && !page.lockButton->isMixed());
    // One click locks both lines and leaves one step. The map looks the same afterwards, hence no
    // repaint request.
    page.lockButton->click();
    EXPECT_TRUE(a->isLocked());
    EXPECT_TRUE(b->isLocked());
    EXPECT_EQ(undoTexts(), QStringList { "Geschützt-Status in Linienliste geändert." });
    EXPECT_EQ(updates.count(), 0);
    page.setObjects({ a, b });
    EXPECT_TRUE(page.lockButton->isChecked()) << "a shared lock shows as checked";
}

TEST_F(LinePagesTest, PointListEnablesWhatSuitsEveryKind)
{
    WinPOIListProperties page;
    POI* marker1 = addPoint(2, 2);
    POI* marker2 = addPoint(2, 2);
    POI* text = addPoint(1, 1);
    page.setObjects({ marker1, marker2, text });
    // A field is enabled only when it suits all listed points: the text point rules out the marker
    // type, while the border suits both kinds.
    EXPECT_FALSE(page.markerTypeComboBox->isEnabled());
    EXPECT_FALSE(page.spinBox2D->isEnabled());
    EXPECT_FALSE(page.arrowTypeComboBox->isEnabled());
    EXPECT_TRUE(page.arrowTypeComboBox->isMixed());
    EXPECT_TRUE(page.spinBox3D->isMixed());
    EXPECT_TRUE(page.borderTypeComboBox->isEnabled());

    // Annotations: their 2D range and their logarithmic size.
    POI* note1 = addPoint(3, 2);
    POI* note2 = addPoint(3, 2);
    page.setObjects({ note1, note2 });
    EXPECT_EQ(page.spinBox2D->minimum(), 1);
    EXPECT_EQ(page.spinBox2D->maximum(), 5000);
    EXPECT_EQ(page.label2D->text(), "(1-5000)");
    EXPECT_TRUE(page.spinBox2D->isEnabled());
    page.spinBox2D->setValue(100);
    bool ok = false;
    // The stored scale is a logarithm, here 50 · ln 1.02, about 0.990, for the field value 100.
    // Listing the points again must turn it back into 100 without a rounding loss.
    EXPECT_NEAR(note1->scaleFactor(0, ok), 50 * std::log(1.02), 1e-5);
    page.setObjects({ note1, note2 });
    EXPECT_EQ(page.spinBox2D->value(), 100);

    // Text points: heights above ground and 3D sizes.
    POI* text2 = addPoint(1, 1);
    text->setHeight(1, 2.0f);
    text2->setHeight(1, 2.0f);
    page.setObjects({ text, text2 });
    EXPECT_EQ(page.spinBox2D->maximum(), 200);
    EXPECT_EQ(page.label2D->text(), "(10-200)");
    EXPECT_TRUE(page.spinBoxHeight->isEnabled());
    page.spinBoxHeight->setValue(1000);
    // The field counts in hundredths here: 1000 is stored as a distance of 10.0 and has to come
    // back as 1000.
    EXPECT_NEAR(text->distance(1, ok), 10.0, 1e-4);
    page.setObjects({ text, text2 });
    EXPECT_EQ(page.spinBoxHeight->value(), 1000);
    page.spinBox3D->setValue(500);
    // The 3D size grows with the fourth power of the field's share of 1000: (500/1000)^4 = 0.0625,
    // which gives 0.0625 · 99.99 + 0.01, about 6.259. With 0 as the second argument of size3DOf,
    // the same 500 gives 4.0625.
    EXPECT_NEAR(text->scaleFactor(1, ok), 0.0625 * 99.99 + 0.01, 1e-4);
    EXPECT_NEAR(WinPOIListProperties::size3DOf(500, 0), 4.0625, 1e-6);

    // Markers of two types: blank; "Kreis" goes to every marker; the blank entry applies nothing.
    marker1->setMarkerType(1);
    marker2->setMarkerType(3);
    page.setObjects({ marker1, marker2 });
    ASSERT_TRUE(page.markerTypeComboBox->isMixed());
    stack->clear();
    // Emitted directly, since activated comes from a user's choice and not from setCurrentIndex.
    // Index 0 is the blank entry, so neither marker changes and no step is made.
    emit page.markerTypeComboBox->activated(0);
    EXPECT_EQ(marker1->markerType(ok), 1);
    EXPECT_EQ(stack->count(), 0);
    page.setObjects({ marker1, marker2 });
    // The blank entry in front shifts the types by one: index 3 stands for marker type 2.
    emit page.markerTypeComboBox->activated(3);
    EXPECT_EQ(marker1->markerType(ok), 2);
    EXPECT_EQ(marker2->markerType(ok), 2);
    EXPECT_EQ(page.markerTypeComboBox->currentText(), "Kreis");
    EXPECT_EQ(undoTexts(), QStringList { "Markertyp in Punktliste geändert." });

    // A shared border type 2 shows as the border entry.
    marker1->setBorderType(2, 2);
    marker2->setBorderType(2, 2);
    page.setObjects({ marker1, marker2 });
    EXPECT_EQ(page.borderTypeComboBox->currentIndex(), 1);
    stack->clear();
    // Two transparency changes share a step; the lock that follows gets its own, so two texts are
    // expected.
    page.transparencySpinBox->setValue(10);
    page.transparencySpinBox->setValue(20);
    page.lockButton->click();
    EXPECT_EQ(undoTexts(),
        (QStringList { "Transparenz in Punktliste geändert.", "Gesperrt-Zustand in Punktliste geändert." }));
}

// Tutorial pages and the window layout reach the labels by their object names: each name finds its
// label, and the label goes off with the fields of its section.
TEST_F(LinePagesTest, PointListLabelsCarryTheirNames)
{
    WinPOIListProperties page;
    POI* marker = addPoint(2, 2);
    POI* text = addPoint(1, 1);
    page.setObjects({ marker, text });
    struct Case {
        const char* name;
        const char* text;
        bool enabled; // with a marker and a text point listed
    };
    // "Typ:" and "Farbe:" each occur three times, so only the object name tells those labels
    // apart. The size ranges are shown even while their fields are off.
    for (const Case& c : { Case { "txtBildpunkt", "Liste von Punktobjekten", true },
             Case { "txtHintergrund", "Hintergrund:", true }, Case { "transparencyLabel", "Transparenz:", true },
             Case { "backcolorLabel", "Farbe:", true }, Case { "txtRand", "Rand:", true },
             Case { "borderTypeLabel", "Typ:", true }, Case { "lBorderColor", "Farbe:", true },
             Case { "txtMarker", "Marker:", false }, Case { "markerTypeLabel", "Typ:", false },
             Case { "txtPfeil", "Pfeil :", false }, Case { "arrowTypeLabel", "Typ:", false },
             Case { "arrowColorLabel", "Farbe:", false }, Case { "arrowLengthLabel", "Höhe:", false },
             Case { "labelHeight", "(0-2000)", false }, Case { "txtObjektgroesse", "Objektgröße:", true },
             Case { "size2DTextLabel", "2D:", false }, Case { "label2D", "(10-200)", false },
             Case { "size3DTextLabel", "3D:", false }, Case { "label3D", "(0-1000)", false } }) {
        const QList<QLabel*> found = page.findChildren<QLabel*>(QString::fromLatin1(c.name));
        // Catches a missing name as well as one given twice, and stops before first() could be
        // called on an empty list.
        ASSERT_EQ(found.size(), 1) << c.name;
        EXPECT_EQ(found.first()->text(), QString::fromUtf8(c.text)) << c.name;
        EXPECT_EQ(found.first()->isEnabled(), c.enabled) << c.name;
    }
}

} // namespace
