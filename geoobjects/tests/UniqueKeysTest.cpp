// The names and identifiers the manager gives added objects come from counted keys of the tree; they
// must stay those that a walk of the whole tree gives, whatever changed the tree or its objects.
#include "TestObjects.h"

#include "geoobjects/ObjectContainer.h"
#include "geoobjects/ObjectKeyIndex.h"

#include <QSet>

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace unique_keys_test {

// Lists a container before its children, depth first. This order decides which object walkedFind
// returns when several share an identifier.
void collect(const QList<KtGeoObject*>& list, QList<KtGeoObject*>& all)
{
    for (KtGeoObject* object : list) {
        all.append(object);
        if (object->type() == GEO_CONTAINER)
            collect(static_cast<ObjectContainer*>(object)->children(), all);
    }
}

QList<KtGeoObject*> treeObjects()
{
    QList<KtGeoObject*> all;
    collect(GeoObjectManager::instance()->topLevelObjects(), all);
    return all;
}

// The rule, from a walk of the tree: the name itself when no object bears it (or the top-level list
// is empty), else with the first free number from 1 in parentheses.
QString walkedUniqueName(const QString& name)
{
    if (GeoObjectManager::instance()->topLevelCount() == 0)
        return name;
    QSet<QString> names;
    for (KtGeoObject* object : treeObjects())
        names.insert(object->name());
    QString candidate = name;
    // With "A" and "A (1)" in the tree, "A" is taken, n = 1 gives "A (1)", also taken, and n = 2
    // gives "A (2)", which is free. The lowest gap wins, not the number after the highest.
    for (int n = 1; names.contains(candidate); ++n)
        candidate = name + QStringLiteral(" (") + QString::number(n) + QLatin1Char(')');
    return candidate;
}

// Returns the first bearer in tree order, or null. The manager's findObject must pick the same
// object among duplicates.
KtGeoObject* walkedFind(const KtGUID& id)
{
    for (KtGeoObject* object : treeObjects())
        if (object->id == id)
            return object;
    return nullptr;
}

bool walkedIdTaken(const KtGUID& id)
{
    return walkedFind(id) != nullptr;
}

class UniqueKeysTest : public testing::Test {
public:
    // The cases' steps use the helpers.
    void SetUp() override
    {
        manager->setDispManager2D(&view2D);
        manager->setDispManager3D(&view3D);
        manager->clear();
    }
    void TearDown() override
    {
        // The objects go while both views still exist. The manager outlives the fixture, so its
        // pointers to the views are reset before the views are destroyed.
        manager->clear();
        manager->setDispManager2D(nullptr);
        manager->setDispManager3D(nullptr);
    }
    // The tree owns the object afterwards. Its name may differ from the one passed in, since the
    // manager makes it unique on adding.
    TestObject* add(const QString& name, ObjectContainer* parent = nullptr)
    {
        auto* object = new TestObject(name);
        manager->addObject(object, parent);
        return object;
    }
    ObjectContainer* addContainer(const QString& name)
    {
        auto* container = new ObjectContainer;
        container->setName(name);
        manager->addObject(container);
        return container;
    }
    KtGeoObject* named(const QString& name) const { return manager->findByName(name); }

    TestDispManager view2D;
    TestDispManager view3D;
    GeoObjectManager* manager = GeoObjectManager::instance();
};

TEST_F(UniqueKeysTest, NamesFollowEveryKindOfChangeOfTheTree)
{
    // The steps prepare the tree, then an object named added is put in and must end up named
    // expected.
    struct Case {
        const char* what;
        std::function<void(UniqueKeysTest&)> steps;
        const char* added;
        const char* expected;
    };
    const Case cases[] = {
        { "numbers follow one another", [](UniqueKeysTest& t) { t.add("A"), t.add("A"), t.add("A"); }, "A", "A (3)" },
        { "a numbered name is a name of its own", [](UniqueKeysTest& t) { t.add("A (1)"), t.add("A (1)"); }, "A (1)",
            "A (1) (2)" },
        { "a number taken back is free again",
            [](UniqueKeysTest& t) {
                // Gives "A", "A (1)" and "A (2)". Once "A (1)" is taken out, the next "A" fills
                // that gap instead of becoming "A (3)".
                t.add("A"), t.add("A"), t.add("A");
                delete t.manager->takeObject(t.named("A (1)"));
            },
            "A", "A (1)" },
        { "a number renamed away is free again",
            [](UniqueKeysTest& t) {
                t.add("A"), t.add("A"), t.add("A");
                // setName acts on the object directly, without the manager, yet the counted keys
                // must drop the old name and take up the new one.
                t.named("A (1)")->setName("B");
            },
            "A", "A (1)" },
        { "a name renamed to is taken",
            [](UniqueKeysTest& t) {
                t.add("A");
                t.add("X")->setName("A (1)");
            },
            "A", "A (2)" },
        { "the name itself renamed away is free", [](UniqueKeysTest& t) { t.add("A")->setName("B"); }, "A", "A" },
        { "children added through the manager count", [](UniqueKeysTest& t) { t.add("A", t.addContainer("C")); }, "A",
            "A (1)" },
        { "children appended to a container straight count",
            [](UniqueKeysTest& t) {
                ObjectContainer* c = t.addContainer("C");
                t.add("A");
                // appendChild bypasses the manager, so the key index has to learn of the child
                // another way.
                c->appendChild(new TestObject("A (1)"));
            },
            "A", "A (2)" },
        { "children taken from a container straight no longer count",
            [](UniqueKeysTest& t) {
                ObjectContainer* c = t.addContainer("C");
                t.add("A", c);
                // Names are unique across the whole tree, so this second child becomes "A (1)".
                t.add("A", c);
                delete c->takeChild(t.named("A (1)"));
            },
            "A", "A (1)" },
        { "a container taken with its subtree frees its children's names",
            [](UniqueKeysTest& t) {
                ObjectContainer* c = t.addContainer("C");
                t.add("A");
                // Becomes "A (1)" because of the top-level "A". Taking the container must release
                // this nested name as well as its own.
                t.add("A", c);
                delete t.manager->takeObject(c);
            },
            "A", "A (1)" },
        { "a taken object renamed later changes nothing",
            [](UniqueKeysTest& t) {
                t.add("A");
                // takeObject hands the object to the caller. From here on its renaming and
                // deletion must not touch the keys.
                KtGeoObject* gone = t.manager->takeObject(t.add("B"));
                gone->setName("A (1)");
                delete gone;
            },
            "A", "A (1)" },
        { "a copy of an object in the tree is not in the tree",
            [](UniqueKeysTest& t) {
                TestObject* a = t.add("A");
                // The copy comes from a counted object but is never added. Neither its renaming
                // nor its destruction at the end of the step may change the counts.
                TestObject copy(*a);
                copy.setName("A (1)");
            },
            "A", "A (1)" },
        { "an object given another object's values takes their name",
            [](UniqueKeysTest& t) {
                t.add("A");
                TestObject* b = t.add("B");
                *b = TestObject("A (1)");
            },
            "A", "A (2)" },
        { "an emptied document keeps nothing", [](UniqueKeysTest& t) { t.add("A"), t.manager->clear(); }, "A", "A" },
    };
    for (const Case& c : cases) {
        manager->clear();
        c.steps(*this);
        // Asked before the add below, which itself takes the name. The manager's answer is held
        // against the walk here and the resulting name against the written expectation next.
        EXPECT_EQ(manager->makeUniqueName(c.added), walkedUniqueName(c.added)) << c.what;
        EXPECT_EQ(add(c.added)->name(), QString::fromUtf8(c.expected)) << c.what;
        EXPECT_TRUE(ObjectKeyIndex::instance().agreesWith(manager->topLevelObjects())) << c.what;
    }
}

TEST_F(UniqueKeysTest, IdentifiersFollowAssignmentsInTheTree)
{
    TestObject* a = add("A");
    TestObject* b = add("B");
    const KtGUID former = b->id;
    b->id = a->id; // two objects of the tree with one identifier
    // isIdUnique answers whether an identifier is still free, so it is false for one that is
    // borne, whether by one object or by two.
    EXPECT_FALSE(manager->isIdUnique(a->id));
    EXPECT_TRUE(manager->isIdUnique(former)) << "nobody bears the old identifier";
    auto* c = new TestObject("C");
    c->id = former;
    manager->addObject(c);
    EXPECT_EQ(c->id, former) << "a free identifier stays";
    auto* d = new TestObject("D");
    // The identifier is already taken in the tree, so adding must give d a new one. In contrast, c
    // kept its free one.
    d->id = a->id;
    manager->addObject(d);
    EXPECT_NE(d->id, a->id);
    // Two bearers become one. A key that was merely removed instead of counted down would now
    // wrongly appear free.
    delete manager->takeObject(b);
    EXPECT_FALSE(manager->isIdUnique(a->id)) << "a still bears it";
    EXPECT_TRUE(ObjectKeyIndex::instance().agreesWith(manager->topLevelObjects()));
}

// Random runs of additions (top level and into containers, through the manager and straight),
// removals, renames and identifier changes: after every step the counted keys are those of the tree,
// and the names and identifiers of added objects and the objects found by identifier are those of
// a walk of the tree.
TEST_F(UniqueKeysTest, RandomRunsAgreeWithAWalkOfTheTree)
{
    // The fixed seed makes each run repeat the same steps, so a reported step number can be
    // reproduced.
    std::mt19937 random(85);
    // A small set makes collisions frequent. Besides plain numbered names it holds an empty one
    // and look-alikes such as "A (01)" and "A (x)", which the numbering itself never produces from
    // "A".
    const QString names[] = { "A", "A (1)", "A (2)", "A (1) (1)", "B", "", "A (01)", "A (x)" };
    // n must be above 0, since the remainder by zero is undefined. The helpers below therefore
    // check for an empty list first.
    auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    // The 8 is the number of entries in names and must change with it.
    auto anyName = [&] { return names[pick(8)]; };
    auto anyObject = [&]() -> KtGeoObject* {
        const QList<KtGeoObject*> all = treeObjects();
        return all.isEmpty() ? nullptr : all.at(pick(all.size()));
    };
    auto anyContainer = [&]() -> ObjectContainer* {
        QList<ObjectContainer*> containers;
        for (KtGeoObject* o : treeObjects())
            if (o->type() == GEO_CONTAINER)
                containers.append(static_cast<ObjectContainer*>(o));
        return containers.isEmpty() ? nullptr : containers.at(pick(containers.size()));
    };
    for (int step = 0; step < 3000; ++step) {
        const QString name = anyName();
        // Three of the ten values add at the top level, which lets the tree grow against the
        // removals.
        switch (pick(10)) {
        case 0:
        case 1:
        case 2: {
            // Worked out before the add, because afterwards the object's own name would count as
            // taken.
            const QString expected = walkedUniqueName(name);
            EXPECT_EQ(add(name)->name(), expected) << step;
            break;
        }
        case 3:
            if (ObjectContainer* c = anyContainer()) {
                const QString expected = walkedUniqueName(name);
                EXPECT_EQ(add(name, c)->name(), expected) << step;
            } else {
                // The only place that creates containers in this run. Until it has been reached,
                // the steps that need a container do nothing.
                addContainer(name);
            }
            break;
        case 4:
            if (KtGeoObject* o = anyObject())
                delete manager->takeObject(o);
            break;
        case 5:
            if (KtGeoObject* o = anyObject())
                o->setName(name);
            break;
        case 6:
            // Both picks may be the same object. Otherwise the tree now has two bearers of one
            // identifier, which adding through the manager would prevent.
            if (KtGeoObject* o = anyObject())
                if (KtGeoObject* other = anyObject())
                    o->id = other->id;
            break;
        case 7:
            if (ObjectContainer* c = anyContainer())
                c->appendChild(new TestObject(name));
            break;
        case 8:
            // childAt(0) is tested for null because the chosen container can be empty.
            if (ObjectContainer* c = anyContainer())
                if (KtGeoObject* child = c->childAt(0))
                    delete c->takeChild(child);
            break;
        case 9: {
            auto* o = new TestObject(name);
            if (KtGeoObject* other = anyObject())
                o->id = other->id;
            // The clash and the original identifier are recorded before the add, since the add may
            // replace the identifier. It must survive exactly when nobody in the tree bore it.
            const bool clash = walkedIdTaken(o->id);
            const KtGUID own = o->id;
            manager->addObject(o);
            EXPECT_EQ(o->id == own, !clash) << step;
            break;
        }
        }
        const ObjectKeyIndex& keys = ObjectKeyIndex::instance();
        // A change may leave the index out of date, which is allowed as long as it says so. The
        // name queries below must then bring it up to date, and the check after them demands both.
        ASSERT_TRUE(!keys.isCurrent() || keys.agreesWith(manager->topLevelObjects())) << step;
        for (const QString& probe : names)
            ASSERT_EQ(manager->makeUniqueName(probe), walkedUniqueName(probe)) << step << " " << probe.toStdString();
        ASSERT_TRUE(keys.isCurrent() && keys.agreesWith(manager->topLevelObjects())) << step;
        if (KtGeoObject* o = anyObject()) {
            ASSERT_FALSE(manager->isIdUnique(o->id)) << step;
            // After identifier changes several objects can bear this one, so the result is
            // compared with the first in tree order and not with o.
            ASSERT_EQ(manager->findObject(o->id), walkedFind(o->id)) << step;
        }
        // A number that changes with the step probes for an object that is not there. The walk
        // supplies the expected answer.
        const KtGUID unborne(0x85u, static_cast<quint32>(step));
        ASSERT_EQ(manager->findObject(unborne), walkedFind(unborne)) << step;
        // Empties the tree six times, after steps 499, 999 and so on to 2999. This keeps the walks
        // short and restarts the run from an empty tree.
        if (step % 500 == 499)
            manager->clear();
    }
}

} // namespace unique_keys_test
