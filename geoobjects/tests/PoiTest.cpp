/*
 * Checks a point object together with its 2D and 3D signs: how draw types decide which signs
 * exist, how selectors address them, how positions, pictures, copies and GPS waypoints are
 * handled, and how the signs fade and follow the terrain. The tests act on the point or directly
 * on a sign, then look at the other side of the pair, the manager or the two views. Configuration
 * values, the frame duration and the terrain are shared beyond a single object, so tests that
 * change them set them again before they end. Points living on a test's stack are taken out of the
 * manager before they go.
 */
#include "GeoTestSupport.h"

#include "app/config/ConfigManager.h"
#include "geoobjects/ObjectContainer.h"
#include "geoobjects/gps/GpsRecords.h"
#include "geoobjects/poi/POI.h"
#include "geoobjects/poi/POIDraw2D.h"
#include "geoobjects/poi/POIDraw3D.h"
#include "geoobjects/poi/POIDrawable2D.h"
#include "geoobjects/poi/POIDrawable3D.h"
#include "testsupport/TempFolder.h"

#include <QFile>

namespace {

using PoiTest = GeoFixture;

TEST_F(PoiTest, ConstructionByDrawTypesNamesThePointAndMakesOnlyTheSignsAsked)
{
    struct Case {
        int type2D, type3D;
        const char* name;
        bool has2D, has3D;
    };
    // The 2D type 4 and the 3D type 2 mean that no sign is made. Other values make a drawable,
    // even 7 and 5, for which there is no kind and the name is "undefiniert".
    const Case cases[] = {
        { 4, 2, "undefiniert", false, false },
        { 4, 0, "Bildpunkt", false, true },
        { 4, 1, "Textpunkt", false, true },
        { 3, 2, "Beschriftung", true, false },
        { 2, 2, "Markierung", true, false },
        { 0, 2, "Bildpunkt", true, false },
        { 1, 1, "Textpunkt", true, true },
        { 7, 2, "undefiniert", true, false },
        { 4, 5, "undefiniert", false, true },
    };
    for (const Case& c : cases) {
        POI point(c.type2D, c.type3D);
        EXPECT_EQ(point.name(), QString::fromUtf8(c.name)) << c.type2D << "/" << c.type3D;
        EXPECT_EQ(point.drawable2D() != nullptr, c.has2D) << c.type2D << "/" << c.type3D;
        EXPECT_EQ(point.drawable3D() != nullptr, c.has3D) << c.type2D << "/" << c.type3D;
        EXPECT_EQ(point.drawType2D(), c.type2D);
        EXPECT_EQ(point.drawType3D(), c.type3D);
        EXPECT_EQ(point.type(), GEO_POI);
        EXPECT_EQ(point.editKind(), KtGeoObject::noEditKind);
        EXPECT_EQ(point.auxValue(), 40);
        EXPECT_FALSE(point.hasElevation());
        EXPECT_TRUE(point.dateTime().isNull());
    }
    // A draw type outside the table keeps the drawable, without anything to draw it.
    POI odd(7, 2);
    EXPECT_EQ(odd.poiDrawable2D()->renderer(), nullptr);
    // A point made without arguments reports the draw types for "no sign" and still has both
    // drawables. Whether a sign exists is therefore told by the drawable pointer, not by the draw
    // type.
    POI plain;
    EXPECT_EQ(plain.name(), "Object");
    EXPECT_EQ(plain.drawType2D(), 4);
    EXPECT_EQ(plain.drawType3D(), 2);
    ASSERT_NE(plain.drawable2D(), nullptr);
    ASSERT_NE(plain.drawable3D(), nullptr);
}

TEST_F(PoiTest, APointWithoutSignsRefusesStyleButIsStillMarked)
{
    POI point(4, 2);
    point.setModified(false);
    // Starts as true, so the first false below proves that the getter wrote to it.
    bool ok = true;
    EXPECT_FALSE(point.setTextColor(2, RGBAColor(1, 0, 0)));
    EXPECT_TRUE(point.isModified()) << "the style setters mark the point even without signs";
    point.setModified(false);
    EXPECT_FALSE(point.setArrowColor(RGBAColor(1, 0, 0)));
    EXPECT_FALSE(point.setArrowType(1));
    EXPECT_FALSE(point.isModified()) << "the arrow setters do not";
    EXPECT_FALSE(point.setMarkerType(1));

    // Without the sign asked for, a getter returns a fixed fallback and sets ok to false: height
    // -1, arrow type 2, a null text, opaque black. Since 2 or black could also be real values,
    // only ok tells the cases apart.
    EXPECT_FLOAT_EQ(point.height(2, ok), -1.0f);
    EXPECT_FALSE(ok);
    EXPECT_EQ(point.arrowType(ok), 2);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(point.text(2, ok).isNull());
    EXPECT_FALSE(ok);
    EXPECT_EQ(point.markerType(ok), 0);
    EXPECT_TRUE(ok) << "no 2D sign counts as a marker of type 0";
    expectColor(point.textColor(1, ok), RGBAColor(0, 0, 0, 1));
    EXPECT_FALSE(ok);
}

TEST_F(PoiTest, SelectorsChooseTheSignsAndTheResultSaysWhetherTheyExist)
{
    struct Case {
        int type2D, type3D, selector;
        bool result, set2D, set3D;
    };
    // Selector 0 means the 2D sign, 1 the 3D sign, and 2 or a value such as 7 means both. The
    // result is true only if every sign addressed exists, but existing ones are changed anyway:
    // with types 1 and 2 and selector 2 the 2D sign turns red and the call still returns false.
    const Case cases[] = {
        { 1, 1, 0, true, true, false },
        { 1, 1, 1, true, false, true },
        { 1, 1, 2, true, true, true },
        { 1, 1, 7, true, true, true },
        { 1, 2, 1, false, false, false },
        { 1, 2, 2, false, true, false },
        { 4, 1, 2, false, false, true },
        { 4, 1, 0, false, false, false },
    };
    const RGBAColor red(1, 0, 0, 1);
    for (const Case& c : cases) {
        POI point(c.type2D, c.type3D);
        EXPECT_EQ(point.setFrameColor(c.selector, red), c.result) << c.type2D << c.type3D << c.selector;
        if (point.poiDrawable2D()) {
            // Red has no green part, so green at 0 shows that the colour arrived. This works only
            // while the default frame colour has some green in it.
            EXPECT_EQ(point.poiDrawable2D()->frameColor().g == 0.0f, c.set2D) << c.selector;
        }
        if (point.poiDrawable3D()) {
            EXPECT_EQ(point.poiDrawable3D()->frameColor().g == 0.0f, c.set3D) << c.selector;
        }
    }
}

TEST_F(PoiTest, GettersReadTheSignTheirSelectorNames)
{
    POI point(1, 1);
    // Four different red values, so that the value read back tells which sign and which colour
    // answered.
    point.setTextColor(0, RGBAColor(0.2f, 0, 0));
    point.setTextColor(1, RGBAColor(0.3f, 0, 0));
    point.setBorderColor(0, RGBAColor(0.4f, 0, 0));
    point.setBorderColor(1, RGBAColor(0.5f, 0, 0));
    bool ok = false;
    EXPECT_FLOAT_EQ(point.textColor(2, ok).r, 0.3f) << "the text colour of selector 2 is the 3D one";
    EXPECT_FLOAT_EQ(point.borderColor(2, ok).r, 0.4f) << "the border colour of selector 2 is the 2D one";

    // The 2D sign keeps twice the size it is given.
    ASSERT_TRUE(point.setScaleFactor(0, 1.5));
    EXPECT_FLOAT_EQ(point.poiDrawable2D()->scaleFac(), 3.0f);
    // The getter halves what the setter doubled: 1.5 is kept as 3.0 and read as 1.5. The 3D sign
    // below keeps 1.5 unchanged, so the raw scale factors of the two signs are not comparable.
    EXPECT_DOUBLE_EQ(point.scaleFactor(0, ok), 1.5);
    ASSERT_TRUE(point.setScaleFactor(1, 1.5));
    EXPECT_FLOAT_EQ(point.poiDrawable3D()->scaleFac(), 1.5f);
    EXPECT_DOUBLE_EQ(point.scaleFactor(1, ok), 1.5);

    point.setDistance(1, 77.7);
    EXPECT_FLOAT_EQ(point.poiDrawable3D()->distance(), 77.7f);
    // The distance is part of the 3D sign's shape, so changing it marks the geometry as changed.
    EXPECT_TRUE(point.poiDrawable3D()->isGeometryChanged());
}

TEST_F(PoiTest, PositionsInTheThreeSystemsDescribeOnePlace)
{
    FlatTerrain terrain(120);
    // The terrain lives on this test's stack, so the manager is given null again further down,
    // before the terrain goes out of scope.
    manager->setTerrainMediator(&terrain);
    POI point(1, 1);
    const P2D map = at(1234.5, -678.25);
    point.setMapPosition(map);
    P2D expectedGeo;
    CoordManager::instance()->mapToGeo(map, expectedGeo);
    EXPECT_NEAR(point.geoPosition().x, expectedGeo.x, 1e-12);
    EXPECT_NEAR(point.geoPosition().y, expectedGeo.y, 1e-12);
    // Scene coordinates come out as the offsets passed to at(), so the scene's origin lies at
    // at(0, 0).
    EXPECT_NEAR(point.localPosition().x, 1234.5, 1e-3);
    EXPECT_NEAR(point.localPosition().y, -678.25, 1e-3);
    EXPECT_DOUBLE_EQ(point.localPosition().z, 120.0) << "the scene height is the terrain's";
    // Moving the point must carry the 3D sign's box along, or the sign would stay at the old
    // place.
    EXPECT_EQ(point.poiDrawable3D()->boundingBox().min, point.localPosition());
    EXPECT_FALSE(point.poiDrawable3D()->isOutside());

    POI other(1, 1);
    // The way back: from the geographic position alone the map position has to be found again,
    // within a millimetre if the map unit is the metre.
    other.setGeoPosition(point.geoPosition());
    EXPECT_NEAR(other.mapPosition().x, map.x, 1e-3);
    EXPECT_NEAR(other.mapPosition().y, map.y, 1e-3);

    // The scene setter keeps the height it is given and derives the rest.
    POI third(1, 1);
    third.setLocalPosition(P3D(1234.5, -678.25, 33));
    EXPECT_NEAR(third.mapPosition().x, map.x, 1e-3);
    // The given 33 stays although the terrain is at 120; only a map or geographic position asks
    // the terrain for the height.
    EXPECT_DOUBLE_EQ(third.localPosition().z, 33.0);

    // Outside the product's area the 3D sign learns it; without terrain the height is 0.
    manager->setTerrainMediator(nullptr);
    point.setMapPosition(at(50000, 0));
    EXPECT_TRUE(point.poiDrawable3D()->isOutside());
    EXPECT_DOUBLE_EQ(point.localPosition().z, 0.0);
}

TEST_F(PoiTest, PictureFilesThatCannotBeOpenedAreRefusedWithoutAnyChange)
{
    TempFolder folder("poi");
    const QString picture = QString::fromStdString(folder.file("Wegkreuz über Bühl.jpg"));
    {
        // The inner block closes the file before the point opens it, so the content is on disk by
        // then.
        QFile f(picture);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The content is no picture on purpose: setPicFileName only requires that the file can be
        // opened and does not decode it.
        f.write("not really a jpeg");
    }
    POI point(0, 0);
    const QString before = point.poiDrawable2D()->picFileName();
    point.setModified(false);
    EXPECT_FALSE(point.setPicFileName(2, picture + ".missing"));
    // An empty name is refused like a missing file, and as the checks below show, neither attempt
    // changes the name or marks the point as modified.
    EXPECT_FALSE(point.setPicFileName(2, QString()));
    EXPECT_EQ(point.poiDrawable2D()->picFileName(), before);
    EXPECT_FALSE(point.isModified());

    EXPECT_TRUE(point.setPicFileName(2, picture));
    EXPECT_TRUE(point.isModified());
    EXPECT_EQ(point.poiDrawable2D()->picFileName(), picture);
    EXPECT_EQ(point.poiDrawable3D()->picFileName(), picture);
    // Setting the name does not load the picture; the sign only notes that it has to be read
    // again.
    EXPECT_TRUE(point.poiDrawable2D()->needsPictureReload());
    bool ok = false;
    EXPECT_EQ(point.picFileName(1, ok), picture);
    EXPECT_TRUE(ok);

    // Packing a project points the signs elsewhere without any check.
    point.setPicFileNameUnchecked("packed/a.jpg");
    EXPECT_EQ(point.picFileName(0, ok), "packed/a.jpg");
}

TEST_F(PoiTest, MarkerTypesBelongToTwoDimensionalMarkersOnly)
{
    POI marker(2, 2);
    POI text(1, 2);
    bool ok = false;
    EXPECT_TRUE(marker.setMarkerType(3));
    EXPECT_EQ(marker.markerType(ok), 3);
    EXPECT_TRUE(ok);
    EXPECT_FALSE(text.setMarkerType(3));
    // A text sign answers 0 with ok false, while a point without any 2D sign answers 0 with ok
    // true. The number alone does not tell whether the point is a marker.
    EXPECT_EQ(text.markerType(ok), 0);
    EXPECT_FALSE(ok);
}

TEST_F(PoiTest, AClonIsAnIndependentCopyWithAFreshIdAndNoLinks)
{
    POI point(1, 1);
    point.setName("Gipfel");
    point.setMapPosition(at(10, 20));
    point.setElevation(2962);
    point.setPictureOffset(P2D(0.5, -1));
    point.setTextColor(2, RGBAColor(0.1f, 0.2f, 0.3f));
    point.addLinkedId(KtGUID(5, 6));
    // The point is registered while it is copied, so the checks below can show that the copy takes
    // over neither the scene nor the links.
    manager->addObject(&point); // registered in the scene
    // The caller owns what clone returns, hence the unique_ptr.
    std::unique_ptr<POI> copy(static_cast<POI*>(point.clone()));
    // The point lives on the stack and has to leave the manager before the test ends.
    manager->takeObject(&point);

    EXPECT_EQ(copy->name(), "Gipfel");
    EXPECT_NE(copy->id, point.id);
    EXPECT_TRUE(copy->linkedIds().empty());
    EXPECT_EQ(copy->mapPosition(), point.mapPosition());
    EXPECT_DOUBLE_EQ(copy->elevation(), 2962);
    EXPECT_EQ(copy->pictureOffset(), P2D(0.5, -1));
    bool ok = false;
    expectColor(copy->textColor(0, ok), RGBAColor(0.1f, 0.2f, 0.3f));
    // The copied signs must refer to the copy. If they still named the source, drawing or picking
    // a sign would lead to the wrong point.
    EXPECT_EQ(copy->poiDrawable2D()->poi(), copy.get());
    EXPECT_EQ(copy->poiDrawable3D()->poi(), copy.get());
    EXPECT_EQ(copy->drawable2D()->displayManager(), nullptr) << "a copy is in no scene";
    EXPECT_EQ(copy->drawable3D()->displayManager(), nullptr);
    EXPECT_EQ(copy->editKind(), KtGeoObject::noEditKind);
    manager->addObject(copy.get());
    EXPECT_TRUE(view2D.holds(copy->drawable2D()));
    // The unique_ptr still owns the copy, so it is taken out of the manager before it is deleted.
    manager->takeObject(copy.get());
}

TEST_F(PoiTest, ChangingTheSetOfSignsPutsThePointBackAtTopLevel)
{
    // Occupies the name "Textpunkt", so that the point renamed below is forced to take a different
    // one.
    manager->addObject(new POI(1, 1)); // the first "Textpunkt"
    auto* container = new ObjectContainer;
    manager->addObject(container);
    auto* point = new POI(1, 1);
    manager->addObject(point, container);
    // An unusual colour on the 3D sign only, which makes it visible later that a new 2D sign
    // copied it.
    point->setTextColor(1, RGBAColor(0.7f, 0.1f, 0.1f));

    // Drops the 2D sign. The point is put back into the list in the process, which moves it out of
    // its container to top level and gives it a fresh name made from the kind of sign.
    ASSERT_TRUE(point->setDrawTypes(4, 1));
    EXPECT_EQ(point->drawable2D(), nullptr);
    ASSERT_NE(point->drawable3D(), nullptr);
    EXPECT_EQ(point->parent(), nullptr);
    EXPECT_GE(manager->indexOf(point), 0);
    EXPECT_EQ(container->childCount(), 0);
    EXPECT_TRUE(point->name().startsWith("Textpunkt")) << point->name().toStdString();
    EXPECT_NE(point->name(), "Textpunkt") << "made unique in the tree";
    EXPECT_TRUE(view3D.holds(point->drawable3D()));

    // A new 2D sign takes the look of the 3D one.
    ASSERT_TRUE(point->setDrawTypes(2, 1));
    ASSERT_NE(point->poiDrawable2D(), nullptr);
    EXPECT_EQ(point->drawType2D(), 2);
    expectColor(point->poiDrawable2D()->textColor(), RGBAColor(0.7f, 0.1f, 0.1f));
    EXPECT_EQ(point->poiDrawable2D()->text(), point->poiDrawable3D()->text());
    // In this direction the raw scale factor is taken over as it is, without doubling.
    EXPECT_FLOAT_EQ(point->poiDrawable2D()->scaleFac(), point->poiDrawable3D()->scaleFac());
    EXPECT_TRUE(view2D.holds(point->drawable2D()));

    // And a new 3D sign takes half the 2D size.
    point->setScaleFactor(0, 2.0);
    // The 3D sign is removed first, so that the next call has to make a new one. A size of 2.0 is
    // kept as 4.0 in the 2D sign, and half of that, 2.0, is expected in the new 3D sign.
    ASSERT_TRUE(point->setDrawTypes(2, 2));
    ASSERT_TRUE(point->setDrawTypes(2, 0));
    EXPECT_FLOAT_EQ(point->poiDrawable3D()->scaleFac(), 2.0f);
    // The new sign has to be placed at the point's position right away, since no later move does
    // it.
    EXPECT_EQ(point->poiDrawable3D()->boundingBox().min, point->localPosition());
}

TEST_F(PoiTest, WaypointsBecomeTextPointsAndPointsBecomeWaypoints)
{
    // The arguments are name, longitude, latitude and elevation, as the checks on the position and
    // elevation below confirm.
    GpsWaypoint waypoint("Hütte", 9.01, 49.6, 812.5);
    waypoint.setDescription(QString::fromUtf8("Einkehr – geöffnet Mo–Fr ✓"));
    POI point(waypoint);
    EXPECT_EQ(point.name(), QString::fromUtf8("Hütte"));
    EXPECT_EQ(point.drawType2D(), 1);
    EXPECT_EQ(point.drawType3D(), 1);
    bool ok = false;
    // Both signs show the waypoint's description. The dash and the check mark lie outside Latin-1,
    // so a conversion to that character set would lose them.
    EXPECT_EQ(point.text(0, ok), waypoint.description()) << "sign texts keep every character";
    EXPECT_EQ(point.text(1, ok), waypoint.description());
    EXPECT_TRUE(point.hasElevation());
    EXPECT_DOUBLE_EQ(point.elevation(), 812.5);
    EXPECT_NEAR(point.geoPosition().x, 9.01, 1e-12);

    const GpsWaypoint back = point.toGpsWaypoint();
    EXPECT_EQ(back.name, QString::fromUtf8("Hütte"));
    EXPECT_TRUE(back.hasDescription);
    EXPECT_EQ(back.description(), waypoint.description());
    EXPECT_NEAR(back.position.longitude, 9.01, 1e-9);
    EXPECT_NEAR(back.position.latitude, 49.6, 1e-9);

    // A waypoint without description puts its name on the signs, and one without elevation leaves
    // the point without any, rather than with 0.
    GpsWaypoint named("Quelle", 9.02, 49.61);
    POI fromName(named);
    EXPECT_EQ(fromName.text(0, ok), "Quelle");
    EXPECT_FALSE(fromName.hasElevation());
    // This point has a 3D sign but no 2D sign. The description of a waypoint comes from the 2D
    // sign, so none is written.
    POI noSign(4, 1);
    EXPECT_FALSE(noSign.toGpsWaypoint().hasDescription);
}

TEST_F(PoiTest, SceneRegistrationFollowsTheObjectList)
{
    auto* point = new POI(1, 1);
    manager->addObject(point);
    EXPECT_TRUE(view2D.holds(point->drawable2D()));
    EXPECT_TRUE(view3D.holds(point->drawable3D()));
    EXPECT_EQ(point->drawable3D()->displayManager(), &view3D);
    EXPECT_TRUE(point->drawable3D()->isDepthSorted());
    // After this the test owns the point, and both views have been told to let its signs go.
    manager->takeObject(point);
    EXPECT_FALSE(view2D.holds(point->drawable2D()));
    // Registers the signs directly, without the manager. The delete below must therefore find the
    // views through the signs themselves and leave neither view with a dangling pointer.
    point->addToSceneWithPriority(&view2D, &view3D, 7, 9);
    EXPECT_TRUE(view2D.holds(point->drawable2D()));
    delete point;
    EXPECT_EQ(view2D.drawableCount(), 0) << "a deleted point leaves the scene";
    EXPECT_EQ(view3D.drawableCount(), 0);
}

TEST_F(PoiTest, DeselectingEndsARunOfMergingEdits)
{
    POI point(1, 1);
    point.setSelected(true);
    EXPECT_TRUE(point.isSelected());
    // Stands for a run of edits in progress, which further edits of the same kind would join.
    point.setEditKind(4);
    // Selecting a point that is already selected must not end the run; only deselecting does.
    point.setSelected(true);
    EXPECT_EQ(point.editKind(), 4);
    point.setSelected(false);
    EXPECT_EQ(point.editKind(), KtGeoObject::noEditKind);
    EXPECT_FALSE(point.isSelected());
    // Only the 2D sign is selected here, which is not enough for the point as a whole.
    point.poiDrawable2D()->setSelected(true);
    EXPECT_FALSE(point.isSelected()) << "with both signs, both must be selected";
    POI none(4, 2);
    // There is no sign to hold the selection, so the call has no effect.
    none.setSelected(true);
    EXPECT_FALSE(none.isSelected());
}

// The sign drawables themselves.

TEST_F(PoiTest, ANewSignTakesTheConfiguredLookOfItsKindAndFadesIn)
{
    ConfigManager* config = ConfigManager::instance();
    // The sign reads these values when it is constructed, so they have to be set first.
    config->setColorValue("TEXTPOITEXTCOLOR", RGBAColor(0.25f, 0.5f, 0.75f));
    config->setColorValue("TEXTPOIBACKCOLOR", RGBAColor(0.1f, 0.2f, 0.3f));
    config->setValue("TEXTPOISIZE2D", 2.5);
    config->setValue("TEXTPOIBORDER", 1);
    config->setValue("TEXTPOIDISTANCE", 3.25);

    POIDrawable2D sign(nullptr, 1);
    EXPECT_EQ(sign.text(), "Textpunkt");
    expectColor(sign.textColor(), RGBAColor(0.25f, 0.5f, 0.75f));
    expectColor(sign.frameColor(), RGBAColor(0.1f, 0.2f, 0.3f));
    EXPECT_FLOAT_EQ(sign.scaleFac(), 2.5f);
    EXPECT_EQ(sign.borderType(), 1);
    EXPECT_FLOAT_EQ(sign.distance(), 3.25f);

    // The flag is cleared before the loop and after each frame, so that a set flag can only come
    // from the draw just made.
    manager->setRedraw2D(false);
    int frames = 0;
    // The limit of 100 turns a fade that never arrives into a failed count instead of an endless
    // loop.
    while (sign.fadeOpacity() < 1.0 && frames < 100) {
        sign.draw();
        ++frames;
        // Each frame asks for the next while the fade has not arrived.
        EXPECT_EQ(manager->needsRedraw2D(), sign.fadeOpacity() < 1.0) << frames;
        manager->setRedraw2D(false);
    }
    // Ten additions of the double 0.1 end slightly below 1.0, so a plain running sum would need an
    // eleventh frame. The exact 10 and the exact 1.0 below require that the last step lands on the
    // end value.
    EXPECT_EQ(frames, 10) << "0.1 a frame";
    EXPECT_DOUBLE_EQ(sign.fadeOpacity(), 1.0);
    sign.draw();
    EXPECT_FALSE(manager->needsRedraw2D()) << "no more frames asked for once the fade is over";
    // The fade turns round from the opacity reached, so one frame leads from 1.0 to 0.9.
    sign.setFadeOut(true);
    sign.draw();
    EXPECT_DOUBLE_EQ(sign.fadeOpacity(), 0.9);
    sign.setVisible(false);
    sign.draw();
    EXPECT_DOUBLE_EQ(sign.fadeOpacity(), 0.9) << "a hidden sign does not fade";

    // The configuration is a single shared object, and the values set above would otherwise reach
    // signs made by later tests.
    config->setColorValue("TEXTPOITEXTCOLOR", RGBAColor(0, 0, 0));
    config->setColorValue("TEXTPOIBACKCOLOR", RGBAColor(1, 1, 0));
    config->setValue("TEXTPOISIZE2D", 1.0);
    config->setValue("TEXTPOIBORDER", 0);
    config->setValue("TEXTPOIDISTANCE", 1.0);
}

TEST_F(PoiTest, SlowFramesTakeTheFadeInFewerSteps)
{
    // A frame of many signs may take half a second: ten of them would stretch the fade to five.
    struct Case {
        qint64 milliseconds; // what the frame before took
        int framesIn; // frames until a new sign is opaque
        int framesOut; // and until it is faded out again
    };
    // The counts fit a step of one tenth for every 50 ms, rounded to the nearest and never less
    // than one tenth. 60 ms gives 0.1 and ten frames, 100 ms gives 0.2 and five, 480 ms rounds to
    // a full step and one frame. Very long frames are capped at that full step.
    const Case cases[] = {
        { 0, 10, 10 },
        { 60, 10, 10 },
        { 100, 5, 5 },
        { 160, 4, 4 }, // three tenths a frame: 0.3, 0.6, 0.9, 1
        { 480, 1, 1 },
        { 60000, 1, 1 },
    };
    for (const Case& c : cases) {
        // The duration belongs to the class, not to one sign, so it applies to the sign made next
        // and must be set back to 0 after the loop.
        POIDrawable2D::setFrameDuration(c.milliseconds);
        POIDrawable2D sign(nullptr, 1);
        int frames = 0;
        // The limit of 20 lies above the longest expected fade, so a fade that hangs shows up as a
        // wrong count.
        for (; sign.fadeOpacity() < 1.0 && frames < 20; ++frames)
            sign.draw();
        EXPECT_EQ(frames, c.framesIn) << c.milliseconds << " ms";
        // Fading out starts from the full opacity the first loop left behind, so both directions
        // cover the same distance.
        sign.setFadeOut(true);
        frames = 0;
        for (; sign.fadeOpacity() > 0.0 && frames < 20; ++frames)
            sign.draw();
        EXPECT_EQ(frames, c.framesOut) << c.milliseconds << " ms";
    }
    POIDrawable2D::setFrameDuration(0);
    manager->setRedraw2D(false);
}

TEST_F(PoiTest, RetypingASignKeepsItsLookAndRenamesIt)
{
    POIDrawable2D sign(nullptr, 2);
    sign.setFrameColor(RGBAColor(0.3f, 0.3f, 0.3f));
    sign.setScaleFac(4.0);
    sign.setBorderType(2);
    // Changing the kind must not read the configured defaults of the new kind: colour, size and
    // border stay as they were set. Only the renderer and the text follow the type.
    sign.setDrawType(1);
    EXPECT_NE(sign.renderer(), nullptr);
    expectColor(sign.frameColor(), RGBAColor(0.3f, 0.3f, 0.3f));
    EXPECT_FLOAT_EQ(sign.scaleFac(), 4.0f);
    EXPECT_EQ(sign.borderType(), 2);
    EXPECT_EQ(sign.text(), "Textpunkt");

    // An unknown type is stored as given but has no renderer. Drawing then returns without
    // advancing the fade, so the opacity is still 0.
    sign.setDrawType(9);
    EXPECT_EQ(sign.renderer(), nullptr);
    EXPECT_EQ(sign.drawType(), 9);
    EXPECT_EQ(sign.text(), "undefiniert");
    sign.draw();
    EXPECT_DOUBLE_EQ(sign.fadeOpacity(), 0.0) << "a sign without renderer is not drawn";

    POIDrawable3D board(nullptr, 1);
    EXPECT_EQ(board.text(), "Textpunkt");
    board.setDrawType(5);
    EXPECT_EQ(board.renderer(), nullptr);
}

TEST_F(PoiTest, PictureNamesAreStoredOnlyWhenNotEmptyUnlessStoredPlainly)
{
    POIDrawable2D sign(nullptr, 0);
    sign.draw();
    const QString before = sign.picFileName();
    EXPECT_EQ(before, QString::fromLatin1(".\\default.jpg"));
    // setPicFileName ignores an empty name, whereas storePicFileName takes whatever it is given
    // and so can clear the name.
    sign.setPicFileName(QString());
    EXPECT_EQ(sign.picFileName(), before);
    sign.storePicFileName(QString());
    EXPECT_TRUE(sign.picFileName().isEmpty());
}

TEST_F(PoiTest, ACopiedSignLooksLikeItsSourceButBelongsToNothing)
{
    POIDrawable2D source(nullptr, 2);
    source.setFrameColor(RGBAColor(0.2f, 0.4f, 0.6f));
    source.setSelected(true);
    source.setPicFileName("a.jpg");
    // Cleared here, so that a set flag in the copy can only come from copying. The copy needs it
    // because nothing of it has been drawn yet.
    source.setChanged(false);
    // Registered by hand, so it is also removed by hand before the sign on the stack is destroyed.
    view2D.addDrawable(&source);
    {
        // The inner block ends the copy's life before the source is checked. Had the copy taken
        // over the view, its destructor would remove a registration there.
        POIDrawable2D copy(source);
        EXPECT_EQ(copy.drawType(), 2);
        EXPECT_NE(copy.renderer(), nullptr);
        expectColor(copy.frameColor(), RGBAColor(0.2f, 0.4f, 0.6f));
        EXPECT_FALSE(copy.isSelected());
        EXPECT_TRUE(copy.isChanged());
        EXPECT_EQ(copy.poi(), nullptr);
        EXPECT_EQ(copy.displayManager(), nullptr);
        // Changing the source afterwards shows that the copy holds a name of its own.
        source.setPicFileName("b.jpg");
        EXPECT_EQ(copy.picFileName(), "a.jpg");
    }
    EXPECT_TRUE(view2D.holds(&source)) << "the copy going takes nothing of its source's registration";
    view2D.removeDrawable(&source);
    source.setDisplayManager(nullptr);

    POIDrawable3D board(nullptr, 1);
    board.setFrameColor(RGBAColor(0.5f, 0.5f, 0.1f));
    board.setArrowType(3);
    board.setSelected(true);
    board.setChanged(false);
    POIDrawable3D boardCopy(board);
    expectColor(boardCopy.frameColor(), RGBAColor(0.5f, 0.5f, 0.1f));
    EXPECT_EQ(boardCopy.arrowType(), 3);
    EXPECT_FALSE(boardCopy.isSelected());
    EXPECT_TRUE(boardCopy.isChanged());
    EXPECT_TRUE(boardCopy.isDepthSorted());
}

TEST_F(PoiTest, SignsHitWithinTheirBox)
{
    POIDrawable2D sign(nullptr, 1);
    sign.setSignBox(BBox2D(P2D(10, 10), P2D(20, 15)));
    // A corner of the box: the edges belong to the sign. The z of 99 plays no part, since only x
    // and y are compared.
    EXPECT_TRUE(sign.intersects(P3D(10, 15, 99)));
    EXPECT_TRUE(sign.intersects(P3D(15, 12, 0)));
    EXPECT_FALSE(sign.intersects(P3D(20.01, 12, 0)));
}

TEST_F(PoiTest, ThreeDimensionalSignsFollowTheTerrainBeyondFiveUnits)
{
    FlatTerrain terrain(100);
    manager->setTerrainMediator(&terrain);
    struct Case {
        double z;
        bool moved;
    };
    // The sign moves only when it is more than 5 away from the terrain. At 95.0 and 105.0 the
    // distance is exactly 5 and it stays, at 94.99 it is 5.01 and the sign drops onto 100.
    const Case cases[] = { { 100, false }, { 95.0, false }, { 105.0, false }, { 94.99, true }, { 105.01, true } };
    for (const Case& c : cases) {
        POI point(4, 1);
        point.setMapPosition(at(5, 5));
        // The map position has just put the point at the terrain's height, so the height under
        // test is set afterwards, with x and y kept.
        point.setLocalPosition(P3D(point.localPosition().x, point.localPosition().y, c.z));
        // Cleared so that the flag below shows whether followTerrain itself changed the sign.
        point.poiDrawable3D()->setChanged(false);
        EXPECT_EQ(point.poiDrawable3D()->followTerrain(), c.moved) << c.z;
        EXPECT_DOUBLE_EQ(point.localPosition().z, c.moved ? 100.0 : c.z) << c.z;
        EXPECT_EQ(point.poiDrawable3D()->isChanged(), c.moved) << c.z;
    }
    // Without terrain the sign stays where it is.
    manager->setTerrainMediator(nullptr);
    POI point(4, 1);
    point.setLocalPosition(P3D(5, 5, 300));
    // Reports that nothing moved. A missing terrain is not treated as height 0, which would pull
    // the sign down from 300.
    EXPECT_FALSE(point.poiDrawable3D()->followTerrain());
    EXPECT_DOUBLE_EQ(point.localPosition().z, 300.0);
}

TEST_F(PoiTest, ThreeDimensionalSignsTakeTheirConfiguredDefaults)
{
    ConfigManager* config = ConfigManager::instance();
    // Read once by the constructor, so the values must be in place before the sign is made and are
    // set again at the end for the tests that follow.
    config->setValue("PICPOIARROW", 1);
    config->setValue("PICPOISIZE3D", 0.75);
    POIDrawable3D board(nullptr, 0);
    EXPECT_EQ(board.arrowType(), 1);
    EXPECT_FLOAT_EQ(board.scaleFac(), 0.75f);
    // A new sign starts with its geometry marked as changed, so that it is built before it is
    // first shown.
    EXPECT_TRUE(board.isGeometryChanged());
    EXPECT_EQ(board.text(), "Bildpunkt");
    config->setValue("PICPOIARROW", 0);
    config->setValue("PICPOISIZE3D", 1.0);
}

} // namespace
