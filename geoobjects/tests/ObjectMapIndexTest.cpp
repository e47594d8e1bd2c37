/*
 * Compares the answers of a spatial index with those of a plain walk over the object tree, after
 * each edit in a long chain. One scene of points, lines and a container is built, queried with a
 * fixed set of boxes and then changed step by step. The steps share the scene and run in order,
 * since an undo takes back what was done just before it. The fixture's lists only point at objects
 * of the tree, so a step that deletes objects must also drop the pointers that the comparison or a
 * later step would read.
 */
#include "GeoTestSupport.h"

#include "geoobjects/CmdGomChanged.h"
#include "geoobjects/ObjectContainer.h"
#include "geoobjects/ObjectMapIndex.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathPoint.h"
#include "geoobjects/poi/POI.h"
#include "geoobjects/poi/POIDrawable2D.h"

#include <functional>
#include <string>
#include <vector>

namespace object_map_index_test {

namespace {

// The answers of the index beside those of a walk over every object of the tree with the tests the
// queries stand for, for a set of boxes over the test area.
class ObjectMapIndexTest : public GeoFixture {
protected:
    // The point enters the tree first and gets its position and sign box there, while addLine
    // completes its line before adding it. A null parent means the top level.
    POI* addPoint(ObjectContainer* parent, double dx, double dy)
    {
        auto* point = new POI(1, POI::noDrawType3D);
        manager->addObject(point, parent);
        point->setMapPosition(at(dx, dy));
        signAround(point);
        return point;
    }
    // A sign box of 20 x 20 around the point's position, as a drawing would leave it.
    static void signAround(POI* point)
    {
        const P2D p = point->mapPosition();
        // The drawable is used without a null check, so the point needs a 2D sign at this moment;
        // draw type 1, as addPoint passes it, gives one.
        point->poiDrawable2D()->setSignBox(BBox2D(P2D(p.x - 10, p.y - 10), P2D(p.x + 10, p.y + 10)));
    }
    Path* addLine(ObjectContainer* parent, const std::vector<P2D>& offsets, int drawType = 5)
    {
        auto* line = new Path(drawType);
        for (const P2D& d : offsets) {
            PathPoint point;
            point.setPosition(at(d.x, d.y));
            line->appendPoint(point, true);
        }
        manager->addObject(line, parent);
        return line;
    }
    // A few objects, some of them in a container; every line a zigzag of 40 points.
    void buildScene()
    {
        container = new ObjectContainer();
        manager->addObject(container);
        // A grid of six columns and five rows, 37 and 41 apart. Every third point goes into the
        // container, which makes columns 0 and 3; point 8 is in column 2 of row 1, at (-26, -49),
        // and at the top level.
        for (int i = 0; i < 30; ++i)
            points.push_back(addPoint(i % 3 == 0 ? container : nullptr, 37.0 * (i % 6) - 100, 41.0 * (i / 6) - 90));
        for (int k = 0; k < 3; ++k) {
            std::vector<P2D> zigzag;
            // Line k runs from x = -120 to 114 and swings 7 to either side of y = -60 + 50k, so
            // the three lines lie around -60, -10 and 40.
            for (int i = 0; i < 40; ++i)
                zigzag.emplace_back(-120 + 6.0 * i, -60 + 50.0 * k + (i % 2 ? 7 : -7));
            lines.push_back(addLine(k == 1 ? container : nullptr, zigzag));
        }
        // The returned list is not needed; the call numbers the priorities of all objects in tree
        // order, containers included.
        manager->allObjects();
    }
    static std::vector<BBox2D> boxes()
    {
        std::vector<BBox2D> result;
        // Six by six boxes of 60 x 35 at steps of 45: neighbours overlap by 15 in x and leave gaps
        // of 10 in y. The two boxes after them cover the whole scene and nothing of it.
        for (int x = -130; x < 140; x += 45)
            for (int y = -110; y < 120; y += 45)
                result.emplace_back(at(x, y), at(x + 60, y + 35));
        result.emplace_back(at(-500, -500), at(500, 500));
        result.emplace_back(at(900, 900), at(950, 950));
        return result;
    }

    // Every query of the index against the walk; the trace names the step.
    void expectIndexAnswersAsTheWalk(const std::string& step)
    {
        SCOPED_TRACE(step);
        std::vector<POI*> walkPoints, walkSigns;
        std::vector<Path*> walkLines;
        // Reused for several queries without being cleared here, so the comparisons hold only if
        // each query replaces the old content. Vectors compare element by element, so the index
        // must also answer in tree order and without duplicates.
        std::vector<POI*> found;
        std::vector<Path*> foundLines;
        ObjectMapIndex& index = manager->mapIndex();
        const QList<KtGeoObject*> all = manager->allObjects();
        for (const BBox2D& box : boxes()) {
            walkPoints.clear();
            walkSigns.clear();
            walkLines.clear();
            for (KtGeoObject* object : all) {
                if (object->type() == GEO_POI) {
                    auto* point = static_cast<POI*>(object);
                    if (box.contains(point->mapPosition()))
                        walkPoints.push_back(point);
                    const POIDrawable2D* sign = point->poiDrawable2D();
                    // A sign whose box has min.x above max.x is left out before the overlap test,
                    // and so is a point without a 2D sign.
                    if (sign && sign->signBox().min.x <= sign->signBox().max.x && !sign->signBox().isDisjoint(box))
                        walkSigns.push_back(point);
                } else if (object->type() == GEO_PATH && static_cast<Path*>(object)->intersects(box)) {
                    walkLines.push_back(static_cast<Path*>(object));
                }
            }
            index.pointObjectsIn(box, found);
            EXPECT_EQ(found, walkPoints) << "points in the box";
            index.linesCrossing(box, foundLines);
            EXPECT_EQ(foundLines, walkLines) << "lines across the box";
            index.signsMeeting(box, found);
            EXPECT_EQ(found, walkSigns) << "signs meeting the box";
        }
        // Every entry of lines is dereferenced here, so the list must hold no null and no deleted
        // line when a step ends.
        for (Path* line : lines) {
            std::vector<POI*> crossed;
            for (KtGeoObject* object : all)
                if (object->type() == GEO_POI && static_cast<POI*>(object)->poiDrawable2D()
                    && line->intersects(static_cast<POI*>(object)->poiDrawable2D()->signBox()))
                    crossed.push_back(static_cast<POI*>(object));
            index.signsCrossedBy(*line, found);
            EXPECT_EQ(found, crossed) << "signs a line crosses";
        }
    }

    ObjectContainer* container = nullptr;
    // Read by the edits alone, by position, so a deleted point may leave a null behind to keep the
    // other positions.
    std::vector<POI*> points;
    std::vector<Path*> lines;
};

TEST_F(ObjectMapIndexTest, AnswersForTheTreeAfterEveryKindOfChange)
{
    // Each edit runs after the index answered for the state before it, so that what it changes
    // must reach the index.
    buildScene();
    expectIndexAnswersAsTheWalk("built");
    struct Edit {
        const char* name;
        std::function<void()> run;
    };
    // The lambdas capture by reference and look up points and lines when they run, so they see
    // what earlier edits have replaced. Moving an edit can change which state an undo returns to.
    const Edit edits[] = {
        { "point moved on the map", [&] { points[4]->setMapPosition(at(130, 100)); } },
        { "point moved geographically",
            [&] { points[7]->setGeoPosition(CoordManager::instance()->mapToGeo(at(-40, 95))); } },
        { "point moved in the scene", [&] { points[8]->setLocalPosition(P3D(-60, -20, 0)); } },
        { "point moved with undo", [&] { points[9]->setMapPositionUndoable(at(101, -99)); } },
        { "point move undone", [&] { stack->undo(); } },
        { "sign box drawn elsewhere",
            [&] { points[10]->poiDrawable2D()->setSignBox(BBox2D(at(50, 50), at(90, 70))); } },
        { "sign box emptied", [&] { points[11]->poiDrawable2D()->setSignBox(BBox2D()); } },
        { "2D sign dropped", [&] { points[12]->setDrawTypes(POI::noDrawType2D, POI::noDrawType3D); } },
        { "line point moved", [&] { lines[0]->pointAt(5)->setPosition(at(0, 110)); } },
        { "line point appended",
            [&] {
                PathPoint p;
                p.setPosition(at(135, -105));
                // The line reached down to y = -67 until now; the new end at (135, -105) takes it
                // into an area it did not touch.
                lines[0]->appendPoint(p, true);
            } },
        { "line point inserted with undo",
            [&] {
                PathPoint p;
                p.setPosition(at(-125, 105));
                // The neighbours lie near y = -10, so the inserted point makes a spike up to 105.
                lines[1]->insertPointUndoable(3, p);
            } },
        { "line point insertion undone", [&] { stack->undo(); } },
        { "line point removed with undo", [&] { lines[2]->removePointUndoable(20); } },
        { "line point removal undone", [&] { stack->undo(); } },
        { "line reversed", [&] { lines[2]->reverse(); } },
        { "line made an area", [&] { lines[0]->setDrawType(Path::areaType); } },
        // The state recorded before the move has no 2D sign; the undo drops the one given since.
        { "point without 2D sign moved with undo",
            [&] {
                points[13]->setDrawTypes(POI::noDrawType2D, POI::noDrawType3D);
                points[13]->setMapPositionUndoable(at(-77, 66));
                points[13]->setDrawTypes(1, POI::noDrawType3D);
                // Must follow the call that gives the sign back, because signAround needs the
                // drawable.
                signAround(points[13]);
            } },
        { "2D sign dropped by the undo",
            [&] {
                // From here on this point can turn up among the points in a box but not among the
                // signs.
                stack->undo();
                EXPECT_EQ(points[13]->poiDrawable2D(), nullptr);
            } },
        // The container's rename records the container with its children; its undo takes the child
        // added since out again.
        { "child added after a container rename",
            [&] {
                container->changeName("Ordner");
                points.push_back(addPoint(container, -33, 44));
            } },
        { "container rename undone",
            [&] {
                stack->undo();
                // Keeps the list in step with the tree, which has lost the same child.
                points.pop_back();
            } },
        { "point in a container added", [&] { points.push_back(addPoint(container, 3, 3)); } },
        { "point deleted",
            [&] {
                delete manager->takeObject(points[2]);
                points[2] = nullptr;
            } },
        { "deletion recorded and undone",
            [&] {
                auto* command = new CmdGomChanged("Objekt löschen");
                // The snapshot has to be taken before the deletion, or the undo would have no line
                // to bring back.
                command->setObjectList(manager->snapshot());
                stack->push(command);
                const KtGUID id = lines[2]->id;
                delete manager->takeObject(lines[2]);
                stack->undo();
                // The old line was deleted, so its pointer is dead. The restored one is found by
                // the identifier, which was read before the deletion.
                lines[2] = static_cast<Path*>(manager->findObject(id));
            } },
        { "container deleted with its children",
            [&] {
                delete manager->takeObject(container);
                container = nullptr;
                // The second line was a child of the container and died with it. Points of the
                // container did too, so a step placed between this one and the clearing must not
                // read through points.
                lines.erase(lines.begin() + 1);
            } },
        { "objects inserted at the front",
            [&] {
                auto* point = new POI(1, POI::noDrawType3D);
                // Every other object moves back one place, so the new point must come first in
                // each answer that contains it.
                manager->insertObject(point, 0);
                point->setMapPosition(at(-20, -20));
                signAround(point);
            } },
        { "everything cleared",
            [&] {
                // With an empty tree the walk finds nothing for any box, and the index must not
                // return objects it knew before.
                manager->clear();
                lines.clear();
                points.clear();
            } },
        { "a new scene",
            [&] {
                points.clear();
                lines.clear();
                // Appends to both lists, so they have to be empty first.
                buildScene();
            } },
    };
    for (const Edit& edit : edits) {
        edit.run();
        expectIndexAnswersAsTheWalk(edit.name);
    }
}

} // namespace

} // namespace object_map_index_test
