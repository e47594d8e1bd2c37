/*
 * Drives points through their undoable setters and through captured states, then checks what the
 * undo stack holds and what undo or redo brings back. A point added to the fixture's manager puts
 * its undoable edits on the fixture's stack, so a test makes its edits, reads step counts, command
 * texts and recorded states, and then steps back. The tests of applyState skip the stack and hand
 * it the result of captureState, in some cases altered first. Points declared as local variables
 * are not given to the manager, while those from addPoint are.
 */
#include "GeoTestSupport.h"

#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathPoint.h"
#include "geoobjects/poi/CmdPoiChanged.h"
#include "geoobjects/poi/POI.h"
#include "geoobjects/poi/POIDrawable2D.h"
#include "geoobjects/poi/POIDrawable3D.h"

#include <QSignalSpy>

#include <functional>

namespace {

class PoiUndoTest : public GeoFixture {
protected:
    // The position is set with the plain setter, so a new point starts at at(0, 0) with nothing on
    // the undo stack. Tests that count steps depend on this. The point stays with the manager
    // until a test calls takeObject and deletes what comes back.
    POI* addPoint(int type2D = 1, int type3D = 1)
    {
        auto* point = new POI(type2D, type3D);
        manager->addObject(point);
        point->setMapPosition(at(0, 0));
        return point;
    }
};

// Runs each list of edits on a fresh point and counts the steps left on the stack. Neighbouring
// moves, texts or names merge, and an edit of another kind between them ends the run. Colour edits
// stay separate steps even when they follow each other directly.
TEST_F(PoiUndoTest, EditsOfOneKindMergeIntoOneStep)
{
    using Edit = std::function<void(POI&)>;
    // Each move starts from the current position, so every call really changes something: three of
    // them shift the point by 30 in x.
    const Edit move = [](POI& p) { p.setMapPositionUndoable(P2D(p.mapPosition().x + 10, p.mapPosition().y)); };
    const Edit moveScene
        = [](POI& p) { p.setLocalPositionUndoable(P3D(p.localPosition().x, p.localPosition().y + 3, 0)); };
    const Edit moveGeo = [](POI& p) { p.setGeoPositionUndoable(P2D(p.geoPosition().x + 1e-4, p.geoPosition().y)); };
    // Deselecting adds no step of its own but closes the running one: move, deselect, move leaves
    // two steps, one for each side of the deselection.
    const Edit deselect = [](POI& p) { p.setSelected(false); };
    const Edit textColour = [](POI& p) { p.setTextColorUndoable(2, RGBAColor(0.5f, 0, 0)); };
    const Edit text = [](POI& p) { p.setTextUndoable(2, p.name() + "x"); };
    const Edit rename = [](POI& p) { p.changeName(p.name() + "y"); };
    // Index 0 means the 2D sign, 1 the 3D sign and 2 both. For the scale factor, index 2 leaves no
    // step at all, whereas the single-sign edits below leave one each.
    const Edit sizeBoth = [](POI& p) { p.setScaleFactorUndoable(2, 3.0); };
    const Edit size2D = [](POI& p) { p.setScaleFactorUndoable(0, 3.0); };
    const Edit size3D = [](POI& p) { p.setScaleFactorUndoable(1, 3.0); };
    struct Case {
        const char* what;
        std::vector<Edit> edits;
        // Counts the steps after all edits of the case, so merging shows as a number below
        // edits.size(): text, text, rename, rename, text gives 3 from five edits.
        int steps;
    };
    const Case cases[] = {
        { "three moves", { move, move, move }, 1 },
        { "map and scene moves", { move, moveScene, move }, 1 },
        { "map then geographic move", { move, moveGeo }, 2 },
        { "moves around a deselection", { move, deselect, move }, 2 },
        { "two colour edits", { textColour, textColour }, 2 },
        { "colour, move, colour", { textColour, move, textColour }, 3 },
        { "texts and names", { text, text, rename, rename, text }, 3 },
        { "size of both signs", { sizeBoth, sizeBoth }, 0 },
        { "2D and 3D sizes", { size2D, size3D, size2D }, 3 },
    };
    for (const Case& c : cases) {
        // Clears the step of the previous case, whose point is already deleted, so that count()
        // covers this case alone.
        stack->clear();
        POI* point = addPoint();
        for (const Edit& edit : c.edits)
            edit(*point);
        EXPECT_EQ(stack->count(), c.steps) << c.what;
        delete manager->takeObject(point);
    }
}

TEST_F(PoiUndoTest, UndoingARunOfMovesReturnsToWhereItBegan)
{
    POI* point = addPoint();
    const P2D start = point->mapPosition();
    // Writes at(100, 50), at(200, 50) and at(300, 50). The merged step must keep the state from
    // before the first write, so a single undo leads back to the start and not to at(200, 50).
    for (int i = 1; i <= 3; ++i)
        point->setMapPositionUndoable(at(100.0 * i, 50));
    // A wrong count has to end the test here, because command(0) is dereferenced next.
    ASSERT_EQ(stack->count(), 1);
    // static_cast checks nothing at run time; it relies on the position edit having pushed a
    // CmdPoiChanged.
    auto* command = static_cast<const CmdPoiChanged*>(stack->undoStack()->command(0));
    EXPECT_EQ(command->objectId(), point->id);
    EXPECT_EQ(command->text(), point->name() + ": Position verändert");
    EXPECT_FALSE(command->hasStateAfter()) << "merging edits keep no after state";

    // Created after the edits, so that it records the signal of the undo only.
    QSignalSpy undone(manager, &GeoObjectManager::sigUndoOccured);
    stack->undo();
    // Compared with a tolerance, since the position comes back by way of geographic coordinates
    // and need not match to the last bit.
    EXPECT_NEAR(point->mapPosition().x, start.x, 1e-3);
    EXPECT_NEAR(point->mapPosition().y, start.y, 1e-3);
    EXPECT_EQ(point->editKind(), KtGeoObject::noEditKind);
    ASSERT_EQ(undone.count(), 1);
    EXPECT_EQ(undone.at(0).at(0).value<KtGUID>(), point->id);
}

TEST_F(PoiUndoTest, ARenameStepBearsTheOldName)
{
    POI* point = addPoint();
    // The plain setter leaves no step, so the first changeName begins the run. Both renames merge,
    // and the step's text keeps the name from before the first of them, "Alt" rather than "Neu".
    point->setName("Alt");
    point->changeName("Neu");
    point->changeName("Neuer");
    ASSERT_EQ(stack->count(), 1);
    EXPECT_EQ(stack->undoStack()->text(0), "Alt: Name geändert");
    stack->undo();
    EXPECT_EQ(point->name(), "Alt");
}

TEST_F(PoiUndoTest, ColourStepsRecordBothStatesAndFailingOnesLeaveNothing)
{
    // With 3D type 2 the point has a 2D sign only, and setArrowColorUndoable returns false for it.
    // A refused edit must leave the stack at 0.
    POI* point = addPoint(1, 2);
    EXPECT_FALSE(point->setArrowColorUndoable(RGBAColor(1, 0, 0)));
    EXPECT_EQ(stack->count(), 0);
    EXPECT_TRUE(point->setFrameColorUndoable(0, RGBAColor(0, 0, 1)));
    ASSERT_EQ(stack->count(), 1);
    auto* command = static_cast<const CmdPoiChanged*>(stack->undoStack()->command(0));
    // Unlike a run of merged moves, a colour step also holds the state after the edit; the redo
    // below brings the blue back.
    EXPECT_TRUE(command->hasStateAfter());
    EXPECT_EQ(command->text(), point->name() + ": Hintergrundfarbe verändert");
    stack->undo();
    expectColor(point->poiDrawable2D()->frameColor(), RGBAColor(1, 1, 0), "the configured colour again");
    stack->redo();
    expectColor(point->poiDrawable2D()->frameColor(), RGBAColor(0, 0, 1));
}

// Gives the point recognisable values, makes one undoable colour edit, overwrites the rest with
// plain setters and undoes once. All values must return, because the step holds a whole state and
// not just the colour it was made for.
TEST_F(PoiUndoTest, UndoGivesBackEveryStoredValueOfThePoint)
{
    POI* point = addPoint();
    auto* path = new Path(Path::lineType);
    manager->addObject(path);
    // The path point takes the position and the id of the point. Once registerLinks has run,
    // moving the point moves path point 0 as well, so the undo has two objects to bring back.
    PathPoint linked;
    linked.setPosition(point->mapPosition());
    linked.setLinkID(point->id.toUInt64());
    path->appendPoint(linked, false);
    path->registerLinks();

    point->setName("Turm");
    point->setLink("http://example.org/turm");
    point->setRemark("alt");
    point->setLocked(true);
    // Index 2 writes to both signs at once; after the undo the checks read single signs through
    // index 0 or 1.
    point->setTextColor(2, RGBAColor(0.1f, 0.2f, 0.3f));
    point->setBorderColor(2, RGBAColor(0.2f, 0.3f, 0.4f));
    point->setFrameColor(2, RGBAColor(0.3f, 0.4f, 0.5f));
    point->setArrowColor(RGBAColor(0.4f, 0.5f, 0.6f));
    point->setArrowType(3);
    point->setBorderType(2, 1);
    point->setBackAlpha(2, 0.25f);
    point->setDistance(2, 42);
    // Different factors for the two signs, 1.25 and 0.5, reveal a state that would keep one value
    // for both.
    point->setScaleFactor(0, 1.25);
    point->setScaleFactor(1, 0.5);
    point->setText(2, QString::fromUtf8("Aussicht ✓"));
    point->setElevation(512.5);
    point->setDateTime(QDateTime(QDate(2009, 6, 1), QTime(12, 30)));
    point->setPictureOffset(P2D(0.25, 0.75));
    const POIState before = point->captureState();
    const P2D start = point->mapPosition();

    // The step takes its state during this call, so the call has to come before the plain changes.
    // Made after them, the undo would return to "Anders" instead of "Turm".
    point->setTextColorUndoable(2, RGBAColor(1, 1, 1));
    // Everything else changes behind the undo stack's back.
    point->setName("Anders");
    point->setLink("x");
    point->setRemark("neu");
    point->setLocked(false);
    point->setBorderColor(2, RGBAColor(1, 1, 1));
    point->setFrameColor(2, RGBAColor(1, 1, 1));
    point->setArrowColor(RGBAColor(1, 1, 1));
    point->setArrowType(0);
    point->setBorderType(2, 0);
    point->setBackAlpha(2, 1);
    point->setDistance(2, 1);
    point->setScaleFactor(2, 9);
    point->setText(2, "y");
    // The undo must also bring back values that are absent by then, here the elevation and, on the
    // next line, the date.
    point->clearElevation();
    point->setDateTime(QDateTime());
    point->setPictureOffset(P2D());
    point->setMapPosition(at(300, 300));
    EXPECT_NEAR(path->pointPosition(0).x, at(300, 300).x, 1e-3) << "the linked path point follows";
    ASSERT_EQ(stack->count(), 1);
    stack->undo();

    // The getters need this argument; here the returned values are what is compared.
    bool ok = false;
    EXPECT_EQ(point->name(), "Turm");
    EXPECT_EQ(point->link(), "http://example.org/turm");
    EXPECT_EQ(point->remark(), "alt");
    EXPECT_TRUE(point->isLocked());
    expectColor(point->textColor(0, ok), RGBAColor(0.1f, 0.2f, 0.3f), "text");
    expectColor(point->textColor(1, ok), RGBAColor(0.1f, 0.2f, 0.3f), "text 3D");
    expectColor(point->borderColor(0, ok), RGBAColor(0.2f, 0.3f, 0.4f), "border");
    expectColor(point->frameColor(1, ok), RGBAColor(0.3f, 0.4f, 0.5f), "background");
    expectColor(point->arrowColor(ok), RGBAColor(0.4f, 0.5f, 0.6f), "arrow");
    EXPECT_EQ(point->arrowType(ok), 3);
    EXPECT_EQ(point->borderType(0, ok), 1);
    EXPECT_EQ(point->borderType(1, ok), 1);
    EXPECT_FLOAT_EQ(point->backAlpha(1, ok), 0.25f);
    EXPECT_DOUBLE_EQ(point->distance(0, ok), 42);
    EXPECT_DOUBLE_EQ(point->scaleFactor(0, ok), 1.25);
    EXPECT_DOUBLE_EQ(point->scaleFactor(1, ok), 0.5);
    EXPECT_EQ(point->text(1, ok), QString::fromUtf8("Aussicht ✓"));
    EXPECT_TRUE(point->hasElevation());
    EXPECT_DOUBLE_EQ(point->elevation(), 512.5);
    EXPECT_EQ(point->dateTime(), QDateTime(QDate(2009, 6, 1), QTime(12, 30)));
    EXPECT_EQ(point->pictureOffset(), P2D(0.25, 0.75));
    EXPECT_NEAR(point->mapPosition().x, start.x, 1e-3);
    EXPECT_EQ(point->linkedIds(), before.linkedIds);
    EXPECT_NEAR(path->pointPosition(0).x, start.x, 1e-3) << "the linked path point comes back with the point";
}

TEST_F(PoiUndoTest, StatesComeBackFromTheGeographicPositionAfterTheMapSystemChanged)
{
    POI* point = addPoint();
    const P2D geoBefore = point->geoPosition();
    point->setMapPositionUndoable(at(500, 500));
    // The product changes its map system between the edit and its undo.
    CoordManager::instance()->setMapSystem(csGK, 3);
    // The step was recorded under the former map system, so its map coordinates mean nothing in
    // the new one. Only the geographic position can carry the point back.
    manager->updateCoordinates();
    stack->undo();
    // A billionth of a degree is about a tenth of a millimetre on the ground.
    EXPECT_NEAR(point->geoPosition().x, geoBefore.x, 1e-9);
    EXPECT_NEAR(point->geoPosition().y, geoBefore.y, 1e-9);
    P2D gk;
    CoordManager::instance()->geoToMap(geoBefore, gk);
    EXPECT_NEAR(point->mapPosition().x, gk.x, 1e-3) << "map position in the new system";
}

TEST_F(PoiUndoTest, ApplyingAStateRemovesSignsItLacksButCreatesNone)
{
    POI both(1, 1);
    POIState state = both.captureState();
    // The state now says that there is no 2D sign, so applying it removes the one the point has.
    state.drawType2D = POI::noDrawType2D;
    EXPECT_FALSE(both.applyState(state)) << "the 3D types agree once the 2D sign is gone";
    EXPECT_EQ(both.drawable2D(), nullptr);
    ASSERT_NE(both.drawable3D(), nullptr);

    POI only3D(4, 1);
    POIState withSign = only3D.captureState();
    withSign.drawType2D = 1;
    // The state asks for 2D type 1 while this point, built with type 4, has no 2D sign. The types
    // still differ afterwards, which the result true reports, and no sign is created.
    EXPECT_TRUE(only3D.applyState(withSign));
    EXPECT_EQ(only3D.drawable2D(), nullptr);
    EXPECT_EQ(only3D.editKind(), KtGeoObject::noEditKind);
}

TEST_F(PoiUndoTest, AStateOfTheSameKindKeepsTheRenderersAndAnotherKindMakesItsOwn)
{
    // Per case: the kinds the state gives the signs; whether each sign keeps its renderer.
    struct Case {
        int type2D, type3D;
        bool keeps2D, keeps3D;
    };
    // Each point starts as 1/1, so 2/1 changes the 2D renderer alone, 1/0 the 3D one alone and 3/0
    // both.
    for (const Case& c : { Case { 1, 1, true, true }, Case { 2, 1, false, true }, Case { 1, 0, true, false },
             Case { 3, 0, false, false } }) {
        POI* point = addPoint();
        point->setName("Turm");
        point->setText(2, "Aussicht");
        POIState state = point->captureState();
        state.drawType2D = c.type2D;
        state.drawType3D = c.type3D;
        // Both pointers serve as addresses to compare after applyState. They must not be followed
        // then, as the renderer may have been replaced.
        const POIDraw2D* renderer2D = point->poiDrawable2D()->renderer();
        const POIDraw3D* renderer3D = point->poiDrawable3D()->renderer();
        EXPECT_EQ(point->applyState(state), !(c.keeps2D && c.keeps3D)) << c.type2D << c.type3D;
        EXPECT_EQ(point->poiDrawable2D()->renderer() == renderer2D, c.keeps2D) << c.type2D << c.type3D;
        EXPECT_EQ(point->poiDrawable3D()->renderer() == renderer3D, c.keeps3D) << c.type2D << c.type3D;
        ASSERT_NE(point->poiDrawable2D()->renderer(), nullptr);
        ASSERT_NE(point->poiDrawable3D()->renderer(), nullptr);
        EXPECT_EQ(point->drawType2D(), c.type2D);
        EXPECT_EQ(point->drawType3D(), c.type3D);
        // The state's name and text, not the new kind's default ones.
        EXPECT_EQ(point->name(), "Turm") << c.type2D << c.type3D;
        EXPECT_EQ(point->poiDrawable2D()->text(), "Aussicht");
        EXPECT_EQ(point->poiDrawable3D()->text(), "Aussicht");
        delete manager->takeObject(point);
    }
}

TEST_F(PoiUndoTest, APointWithOnlyAThreeDimensionalSignKeepsItsLookThroughItsOwnState)
{
    POI point(4, 1);
    point.setTextColor(1, RGBAColor(0.2f, 0.6f, 0.2f));
    point.setBorderColor(1, RGBAColor(0.6f, 0.2f, 0.2f));
    point.setFrameColor(1, RGBAColor(0.2f, 0.2f, 0.6f));
    point.setBackAlpha(1, 0.5f);
    point.setText(1, "Kapelle");
    const QString picture = point.poiDrawable3D()->picFileName();
    // With no 2D sign to read from, the state has to take the look from the 3D sign; otherwise
    // applying it would overwrite the values set above.
    point.applyState(point.captureState());
    bool ok = false;
    expectColor(point.textColor(1, ok), RGBAColor(0.2f, 0.6f, 0.2f));
    expectColor(point.borderColor(1, ok), RGBAColor(0.6f, 0.2f, 0.2f));
    expectColor(point.frameColor(1, ok), RGBAColor(0.2f, 0.2f, 0.6f));
    EXPECT_FLOAT_EQ(point.backAlpha(1, ok), 0.5f);
    EXPECT_EQ(point.text(1, ok), "Kapelle");
    EXPECT_EQ(point.poiDrawable3D()->picFileName(), picture);

    // The same for the distance of a point with only a 2D sign.
    POI flat(1, 2);
    flat.setDistance(0, 12);
    flat.applyState(flat.captureState());
    EXPECT_DOUBLE_EQ(flat.distance(0, ok), 12);
}

TEST_F(PoiUndoTest, UndoOfAPointThatIsGoneChangesNothingButIsAnnounced)
{
    POI* point = addPoint();
    point->setTextUndoable(2, "neu");
    // Copied before the delete, because point dangles afterwards. The step knows its point by id,
    // so the undo can still announce it.
    const KtGUID id = point->id;
    delete manager->takeObject(point);
    QSignalSpy undone(manager, &GeoObjectManager::sigUndoOccured);
    stack->undo();
    ASSERT_EQ(undone.count(), 1);
    EXPECT_EQ(undone.at(0).at(0).value<KtGUID>(), id);
}

} // namespace
