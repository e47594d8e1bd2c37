/*
 * Tests the object tree behind a manager that is a single shared instance: numbering, lookups,
 * unique names and identifiers, insertion, removal, the modified flag, cloning and signals. Since
 * the manager outlives each test, the fixture empties it before and after and attaches two views
 * whose contents the tests can count. Several tests start from the same small tree with one
 * container. Objects added to the tree belong to it until takeObject hands them back, and the
 * caller then has to delete them.
 */
#include "TestObjects.h"

#include "geoobjects/KtGUIDGenerator.h"
#include "geoobjects/ObjectContainer.h"

#include <QSet>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

class ObjectTreeTest : public testing::Test {
protected:
    void SetUp() override
    {
        manager->setDispManager2D(&view2D);
        manager->setDispManager3D(&view3D);
        manager->clear();
    }
    void TearDown() override
    {
        // The tree is emptied while the views are still attached, so the drawables can leave them.
        // The views are members of the fixture, so the manager must let go of them before they are
        // destroyed.
        manager->clear();
        manager->setDispManager2D(nullptr);
        manager->setDispManager3D(nullptr);
    }

    // [A, C with children x and y, B]
    void buildTree()
    {
        a = new TestObject("A");
        c = new ObjectContainer;
        c->setName("C");
        x = new TestObject("x");
        y = new TestObject("y");
        b = new TestObject("B");
        // The order of these calls is the order of the tree; depth first the running indexes are A
        // 0, C 1, x 2, y 3 and B 4.
        manager->addObject(a);
        manager->addObject(c);
        manager->addObject(x, c);
        manager->addObject(y, c);
        manager->addObject(b);
    }

    TestDispManager view2D;
    TestDispManager view3D;
    GeoObjectManager* manager = GeoObjectManager::instance();
    // Plain pointers into the tree: they own nothing and dangle once the object is deleted or the
    // manager cleared.
    TestObject* a = nullptr;
    ObjectContainer* c = nullptr;
    TestObject* x = nullptr;
    TestObject* y = nullptr;
    TestObject* b = nullptr;
};

TEST_F(ObjectTreeTest, RunningIndexesCountContainersBeforeTheirChildren)
{
    buildTree();
    EXPECT_EQ(manager->topLevelCount(), 3);
    EXPECT_EQ(manager->objectCount(), 5);
    KtGeoObject* expected[] = { a, c, x, y, b };
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(manager->objectAt(i), expected[i]) << i;
    EXPECT_EQ(manager->objectAt(5), nullptr);
    EXPECT_EQ(manager->objectAt(-1), nullptr);
    // indexOf counts the top level only, so B is 2 here but 4 for objectAt, and the nested x is
    // not found.
    EXPECT_EQ(manager->indexOf(b), 2);
    EXPECT_EQ(manager->indexOf(x), -1);
    EXPECT_EQ(manager->indexInContainer(y, c), 1);
    EXPECT_EQ(manager->indexInContainer(y, nullptr), -1);
    EXPECT_EQ(x->parent(), c);
    EXPECT_EQ(a->parent(), nullptr);
}

TEST_F(ObjectTreeTest, LookupsSearchTheWholeTreeDepthFirst)
{
    buildTree();
    auto* deep = new ObjectContainer;
    deep->setName("deep");
    manager->addObject(deep, c);
    auto* z = new TestObject("z");
    manager->addObject(z, deep);

    EXPECT_EQ(manager->findObject(z->id), z);
    // An identifier counts as taken when any object below has it, at whatever depth: z sits two
    // levels under the manager and one under deep.
    EXPECT_FALSE(manager->isIdUnique(z->id));
    EXPECT_FALSE(c->isIdUnique(z->id));
    EXPECT_EQ(manager->findByName("z"), z);
    EXPECT_EQ(manager->findByName("Z"), nullptr);
    EXPECT_EQ(manager->findByDrawable(z->drawable3D()), z);
    EXPECT_EQ(manager->findByDrawable(nullptr), nullptr);
    int counter = -1;
    EXPECT_EQ(c->objectAt(3, counter), z); // x 0, y 1, deep 2, z 3
    // The counter holds the running index of the container itself, and its children count on from
    // there. Starting at 1, x is 2, y 3, deep 4 and z 5.
    counter = 1;
    EXPECT_EQ(c->objectAt(5, counter), z);

    x->setSelected(true);
    z->setSelected(true);
    b->setSelected(true);
    // The list follows the tree, with nested objects in their places.
    EXPECT_EQ(manager->selectedObjects(), (QList<KtGeoObject*> { x, z, b }));
    manager->setAllSelected(false);
    EXPECT_TRUE(manager->selectedObjects().isEmpty());

    manager->setPickable3D(true);
    EXPECT_TRUE(z->drawable3D()->isPickable());
    EXPECT_FALSE(z->drawable2D()->isPickable());
}

TEST_F(ObjectTreeTest, NamesAreMadeUniqueWithANumberedSuffix)
{
    auto* first = new TestObject("");
    manager->addObject(first);
    EXPECT_EQ(first->name(), ""); // empty list: the name stays

    const QString names[] = { "Object", "Object", "Object", "Object (1)" };
    // The second and third "Object" take the lowest free number. The fourth name is itself taken,
    // and the suffix goes behind the whole name instead of raising the number already in it.
    const QString expected[] = { "Object", "Object (1)", "Object (2)", "Object (1) (1)" };
    for (int i = 0; i < 4; ++i) {
        auto* o = new TestObject(names[i]);
        manager->addObject(o);
        EXPECT_EQ(o->name(), expected[i]);
    }
    auto* named = new TestObject("ignored");
    // The given name replaces the object's own before the check; (1) and (2) are in use, which
    // leaves (3).
    manager->addObjectNamed(named, "Object");
    EXPECT_EQ(named->name(), "Object (3)");
    EXPECT_FALSE(manager->addObject(nullptr));
    EXPECT_FALSE(manager->insertObject(nullptr, 0));
}

TEST_F(ObjectTreeTest, ClashingIdentifiersAreDrawnAgainUntilUnique)
{
    auto* first = new TestObject("first");
    manager->addObject(first);
    auto* second = new TestObject("second");
    const KtGUID own = second->id;
    manager->addObject(second);
    EXPECT_EQ(second->id, own); // no clash: kept

    auto* clash = new TestObject("clash");
    // Forces a clash, which adding must resolve by changing the newcomer; the object already in
    // the tree keeps its identifier.
    clash->id = first->id;
    manager->addObject(clash);
    EXPECT_NE(clash->id, first->id);

    // A burst of objects made within a few milliseconds: every identifier in the tree is unique.
    QSet<quint64> ids;
    for (int i = 0; i < 3000; ++i) {
        auto* o = new TestObject("burst");
        o->id = first->id; // worst case: every new object clashes
        manager->addObject(o);
    }
    for (KtGeoObject* o : manager->topLevelObjects())
        ids.insert(o->id.toUInt64());
    // The set merges equal identifiers, so a single duplicate would make it smaller than the 3003
    // objects at the top level.
    EXPECT_EQ(ids.size(), manager->topLevelCount());
}

TEST_F(ObjectTreeTest, InsertRenumbersPrioritiesAndAllObjectsNumbersContainersToo)
{
    buildTree();
    auto* front = new TestObject("front");
    manager->insertObject(front, 0);
    auto* end = new TestObject("end");
    // An index past the end appends, for the manager as for the container's insertChild below.
    manager->insertObject(end, 99);
    EXPECT_EQ(manager->topLevelAt(0), front);
    EXPECT_EQ(manager->topLevelAt(manager->topLevelCount() - 1), end);
    auto* inner = new TestObject("inner");
    manager->insertObject(inner, 1, c);
    EXPECT_EQ(c->childAt(1), inner);
    auto* tail = new TestObject("tail");
    c->insertChild(17, tail);
    EXPECT_EQ(c->childAt(c->childCount() - 1), tail);

    // front, a, [c], x, inner, y, tail, b, end: containers keep their priority
    c->setPriority(-7);
    manager->renumberPriorities();
    const KtGeoObject* order[] = { front, a, x, inner, y, tail, b, end };
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(order[i]->priority(), i + 1) << order[i]->name().toStdString();
    EXPECT_EQ(c->priority(), -7);

    // This call also writes priorities, and here the container takes a number: C becomes 3 and x
    // moves from 3 to 4.
    const QList<KtGeoObject*> all = manager->allObjects();
    ASSERT_EQ(all.size(), 9);
    for (int i = 0; i < all.size(); ++i)
        EXPECT_EQ(all[i]->priority(), i + 1);
    EXPECT_EQ(all[2], c);
}

TEST_F(ObjectTreeTest, TakeObjectSignalsAndLeavesTheScene)
{
    buildTree();
    QSignalSpy deleting(manager, &GeoObjectManager::sigDeletingGeoObj);
    EXPECT_TRUE(view2D.holds(x->drawable2D()));
    EXPECT_TRUE(view3D.holds(x->drawable3D()));

    // Building the tree may have set the flag; it is cleared so that the check below shows that a
    // failed take does not set it.
    manager->clearModified();
    TestObject stranger("stranger");
    EXPECT_EQ(manager->takeObject(&stranger), nullptr);
    EXPECT_EQ(manager->takeObject(nullptr), nullptr);
    EXPECT_FALSE(manager->isModified());
    EXPECT_EQ(deleting.count(), 0);

    EXPECT_EQ(manager->takeObject(x), x);
    // The tree no longer owns x, so the test does; x stays alive for the checks that follow.
    std::unique_ptr<KtGeoObject> owned(x);
    EXPECT_TRUE(manager->isModified());
    ASSERT_EQ(deleting.count(), 1);
    EXPECT_EQ(deleting.at(0).at(0).value<KtGeoObject*>(), x);
    EXPECT_FALSE(view2D.holds(x->drawable2D()));
    EXPECT_FALSE(view3D.holds(x->drawable3D()));
    EXPECT_EQ(c->childCount(), 1);
    // A parent pointer therefore does not prove that the object is still in the tree.
    EXPECT_EQ(x->parent(), c); // left as it was

    std::unique_ptr<KtGeoObject> takenB(manager->takeObjectByName("B"));
    EXPECT_EQ(takenB.get(), b);
    EXPECT_EQ(manager->topLevelCount(), 2);
    EXPECT_EQ(manager->takeObjectByName("nobody"), nullptr);
}

TEST_F(ObjectTreeTest, DeletingAContainerTakesItsSubtreeOutOfBothViews)
{
    buildTree();
    // Five objects but four drawables, as the container adds none of its own.
    EXPECT_EQ(view2D.drawableCount(), 4);
    QSignalSpy changed(manager, &GeoObjectManager::sigObjectListChanged);
    std::unique_ptr<KtGeoObject> taken(manager->takeObject(c));
    // Deletes the container with x and y, which leaves the drawables of A and B.
    taken.reset();
    EXPECT_EQ(view2D.drawableCount(), 2);
    EXPECT_EQ(view3D.drawableCount(), 2);
    manager->clear();
    EXPECT_EQ(view2D.drawableCount(), 0);
    EXPECT_FALSE(manager->isModified());
    // Taking, deleting and clearing together send this signal once.
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(ObjectTreeTest, ClearingTheDocumentFlagClearsEveryObjectsFlag)
{
    buildTree();
    // x lies inside the container, so clearing the flag has to reach nested objects too.
    x->setModified(true);
    a->setModified(true);
    manager->setModified(true);
    EXPECT_TRUE(x->isModified());
    manager->clearModified();
    EXPECT_FALSE(x->isModified());
    EXPECT_FALSE(a->isModified());
    EXPECT_FALSE(manager->isModified());
}

TEST_F(ObjectTreeTest, ContainerCloneIsEmptyWithTheSameNameAndFlag)
{
    buildTree();
    c->setContainerFlag(1);
    // The copy is not added to the tree, so it keeps the name "C" without a suffix, and the test
    // owns it.
    std::unique_ptr<KtGeoObject> copy(c->clone());
    auto* container = static_cast<ObjectContainer*>(copy.get());
    EXPECT_EQ(container->type(), GEO_CONTAINER);
    EXPECT_EQ(container->name(), "C");
    EXPECT_EQ(container->containerFlag(), 1);
    EXPECT_EQ(container->childCount(), 0);
    EXPECT_NE(container->id, c->id);
    EXPECT_EQ(container->childAt(0), nullptr);
    EXPECT_EQ(container->indexOfChild(nullptr), -1);
    // Null children are ignored, so the count stays at 0.
    container->appendChild(nullptr);
    container->insertChild(0, nullptr);
    EXPECT_EQ(container->childCount(), 0);
}

TEST_F(ObjectTreeTest, SignalSlotsForwardTheirSignals)
{
    QSignalSpy undo(manager, &GeoObjectManager::sigUndoOccured);
    QSignalSpy focus(manager, &GeoObjectManager::sigFocusOnObject);
    QSignalSpy point(manager, &GeoObjectManager::sigPathPointChanged);
    manager->sendSigUndoOccured(KtGUID(5, 6));
    // A null object is passed on like any other, and the spy still counts one signal.
    manager->slotFocusOnObject(nullptr);
    manager->emitPathPointChanged(3);
    ASSERT_EQ(undo.count(), 1);
    EXPECT_EQ(undo.at(0).at(0).value<KtGUID>(), KtGUID(5, 6));
    EXPECT_EQ(focus.count(), 1);
    ASSERT_EQ(point.count(), 1);
    EXPECT_EQ(point.at(0).at(0).toInt(), 3);
}

} // namespace
