/*
 * Checks how a tree of points, paths and folders is written to XML, read back, changed, recorded
 * in snapshots and restored by undo. The fixture's helpers build small objects, flatten a tree to
 * a short string or compare two XML documents, so a test can state a whole tree in one line. A
 * typical test fills the manager, records the state as text or as a snapshot, changes the tree and
 * then brings the recorded state back. ObjectKeyIndex is shared by the whole process and is
 * compared with the manager's tree after such steps. An object taken out of the tree, or not yet
 * put into it, belongs to the test, which deletes it.
 */
#include "GeoTestSupport.h"

#include "geoobjects/CmdGomChanged.h"
#include "geoobjects/CmdObjectContainerChanged.h"
#include "geoobjects/ObjectContainer.h"
#include "geoobjects/ObjectKeyIndex.h"
#include "geoobjects/path/LinkedPathPoint.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/poi/POI.h"
#include "geoobjects/poi/POIDrawable2D.h"
#include "geoobjects/xml/XML_File.h"

#include <QDomDocument>
#include <QSet>
#include <QSignalSpy>

#include <cmath>
#include <functional>
#include <random>

namespace {

class ObjectListTest : public GeoFixture {
protected:
    // The point is not yet in the tree, so it belongs to the caller until the manager takes it.
    // The offset dx is the x coordinate handed to at(), with y 0; tests give different offsets
    // where they later compare positions.
    POI* newPoint(const QString& name, double dx)
    {
        auto* point = new POI(1, 1);
        point->setName(name);
        point->setMapPosition(at(dx, 0));
        return point;
    }
    // With the default of three points the path runs through x = 0, 100 and 200 at y 50. Index 1
    // is therefore the middle point, the one that several tests link to a point object.
    Path* newPath(const QString& name, int points = 3)
    {
        auto* path = new Path(Path::lineType);
        path->setName(name);
        for (int i = 0; i < points; ++i) {
            PathPoint p;
            p.setPosition(at(100 * i, 50));
            path->appendPoint(p, true);
        }
        // Runs once after the loop, when the path has its points, rather than for each point
        // appended.
        path->updateGeometry(false);
        return path;
    }
    // The names of the objects one after the other ("abc").
    static QString names(const QList<KtGeoObject*>& list)
    {
        // There is no separator, so the result is clear only for names of one letter: objects "a",
        // "b" and "X" give "abX".
        QString text;
        for (const KtGeoObject* object : list)
            text += object->name();
        return text;
    }
    // The names of the tree's objects, each folder's children after it in brackets ("a X [p q]").
    QString treeText() const { return listText(manager->topLevelObjects()); }
    // Calls itself for the children of a folder, so nesting shows as nested brackets. A folder
    // without children still gets its pair: a folder Y beside a folder X of p and q gives "X [p q]
    // Y []". The type is checked before the cast, since static_cast does not check it.
    static QString listText(const QList<KtGeoObject*>& list)
    {
        QStringList parts;
        for (const KtGeoObject* object : list) {
            QString part = object->name();
            if (object->type() == GEO_CONTAINER)
                part += " [" + listText(static_cast<const ObjectContainer*>(object)->children()) + "]";
            parts << part;
        }
        return parts.join(' ');
    }
    QString writtenAll() const
    {
        XML_File out;
        EXPECT_TRUE(out.openStringForSaving("Project"));
        XML_File content = out.addElement("Content");
        manager->writeAllObjects(content);
        // The characters of the string are taken as the bytes of a UTF-8 text and decoded once
        // more. An "ü", which is two bytes in UTF-8, becomes one character again, so the text can
        // be compared with names and handed to readAll.
        return QString::fromUtf8(out.closeToString().toLatin1());
    }
    // Adds what it reads to the objects already in the tree; a test that wants the document alone
    // clears the manager first. The result is that of readObjects, and false does not mean that
    // nothing was added, as the list with a missing element shows.
    bool readAll(const QString& text)
    {
        XML_File in;
        EXPECT_TRUE(in.openStringForLoading(text, "doc"));
        XML_File content = in.element("Content");
        return manager->readObjects(content);
    }
    // Where two documents differ: names, order, texts and attributes; numbers may differ by 1e-5
    // (a map position derived again from a geographic one stored with ten decimals). Empty when equal.
    static std::string differences(const QString& a, const QString& b)
    {
        QDomDocument docA;
        QDomDocument docB;
        docA.setContent(a);
        docB.setContent(b);
        std::string result;
        compare(docA.documentElement(), docB.documentElement(), result);
        return result;
    }
    // Numbers are compared as numbers only if both texts parse completely. "1.5" and "1.500001"
    // are equal, "1.5" and "1.6" are not. A name or an empty text does not parse and must match
    // exactly.
    static bool sameValue(const QString& a, const QString& b)
    {
        bool okA = false;
        bool okB = false;
        const double x = a.toDouble(&okA);
        const double y = b.toDouble(&okB);
        return okA && okB ? std::fabs(x - y) <= 1e-5 : a == b;
    }
    // Walks both trees in step and appends one line per difference, so one run reports several of
    // them. An empty result therefore means that no difference was found.
    static void compare(const QDomElement& a, const QDomElement& b, std::string& result)
    {
        if (a.tagName() != b.tagName()) {
            result += "element " + a.tagName().toStdString() + " / " + b.tagName().toStdString() + "\n";
            // Elements of different names have nothing comparable below them, so the descent ends
            // here; the caller goes on with the next pair of siblings.
            return;
        }
        const QDomNamedNodeMap attributes = a.attributes();
        // The loop below asks for the attributes of a alone. One that exists just in b shows up
        // through this count.
        if (attributes.count() != b.attributes().count())
            result += "attributes of " + a.tagName().toStdString() + "\n";
        for (int i = 0; i < attributes.count(); ++i) {
            const QDomAttr attribute = attributes.item(i).toAttr();
            if (!sameValue(attribute.value(), b.attribute(attribute.name())))
                result += a.tagName().toStdString() + "@" + attribute.name().toStdString() + "\n";
        }
        QDomElement ca = a.firstChildElement();
        QDomElement cb = b.firstChildElement();
        // Text is compared at the leaves alone. QDomElement::text() joins the text of all
        // descendants, so a comparison higher up would report one changed value again at every
        // ancestor.
        if (ca.isNull() && cb.isNull() && !sameValue(a.text(), b.text()))
            result += a.tagName().toStdString() + ": " + a.text().toStdString() + " / " + b.text().toStdString() + "\n";
        // Runs until both lists have ended, so that a shorter list is noticed. With "and" in place
        // of "or", two children against three would pass as equal.
        for (; !ca.isNull() || !cb.isNull(); ca = ca.nextSiblingElement(), cb = cb.nextSiblingElement()) {
            if (ca.isNull() || cb.isNull()) {
                result += "children of " + a.tagName().toStdString() + "\n";
                return;
            }
            compare(ca, cb, result);
        }
    }
    // Per "KtGeoObject" element: type, container flag (0 without) and name.
    static std::vector<std::tuple<int, int, QString>> elements(const QString& text)
    {
        QDomDocument doc;
        doc.setContent(text);
        const QDomElement list = doc.documentElement().elementsByTagName("KtGeoObjects").at(0).toElement();
        std::vector<std::tuple<int, int, QString>> result;
        for (int i = 0;; ++i) {
            const QDomElement e = list.firstChildElement("KtGeoObject_" + QString::number(i));
            if (e.isNull())
                break;
            // A child element that is absent yields an empty text, and toInt() turns that into 0.
            // This is how points and paths, which carry no container flag, come out with flag 0.
            result.emplace_back(e.firstChildElement("GeoObjectType").text().toInt(),
                e.firstChildElement("ContainerFlag").text().toInt(), e.firstChildElement("Name").text());
        }
        return result;
    }
};

// Five objects give six elements because the folder is written twice, once before and once after
// its children. The order is A, C opened, x, y, C closed, B.
TEST_F(ObjectListTest, TheTreeIsWrittenDepthFirstBetweenContainerMarkers)
{
    auto* container = new ObjectContainer;
    container->setName("C");
    manager->addObject(newPoint("A", 0));
    manager->addObject(container);
    manager->addObject(newPath("x"), container);
    manager->addObject(newPoint("y", 10), container);
    manager->addObject(newPath("B"));
    EXPECT_EQ(manager->elementCount(), 6);
    EXPECT_EQ(container->elementCount(), 2);
    const QString text = writtenAll();
    using E = std::tuple<int, int, QString>;
    // The tuples are type, flag and name. Type 0 is a point, 1 a path and 2 a folder; flag 1 opens
    // the folder and 2 closes it, and both markers bear its name.
    EXPECT_EQ(elements(text),
        (std::vector<E> { E(0, 0, "A"), E(2, 1, "C"), E(1, 0, "x"), E(0, 0, "y"), E(2, 2, "C"), E(1, 0, "B") }));
    EXPECT_TRUE(text.contains("<count>6</count>"));

    // A chosen set of objects in the same form.
    XML_File out;
    out.openStringForSaving("Project");
    XML_File content = out.addElement("Content");
    manager->writeObjects(content, { container });
    // The folder alone stands for its whole content: opening marker, x, y and closing marker make
    // 4.
    EXPECT_EQ(elements(QString::fromUtf8(out.closeToString().toLatin1())).size(), 4u);
}

// Builds nested folders, an empty folder, a linked path and a path with routing data, writes them,
// clears the tree and reads them again. Comparing the two texts covers every written value at
// once; the checks after it make sure that the values also arrive in the objects and were not just
// missing from both texts.
TEST_F(ObjectListTest, AWholeObjectTreeComesBackEqual)
{
    auto* outer = new ObjectContainer;
    outer->setName("Urlaub");
    outer->setRemark("Sommer");
    outer->setLocked(true);
    auto* inner = new ObjectContainer;
    inner->setName("Tag 1");
    POI* hut = newPoint(QString::fromUtf8("Hütte"), 300);
    hut->setElevation(1450);
    hut->poiDrawable2D()->setText("Rast");
    Path* tour = newPath("Tour");
    Path* route = newPath("Route");
    // The path is given its points as a line first and becomes a routing path afterwards, so the
    // round trip has a draw type to keep that differs from the one newPath sets.
    route->changeDrawType(Path::routingType);
    RoutingPathPoint via;
    via.setName("Via");
    via.setPathIndex(1);
    via.setMapPosition(at(100, 50));
    route->addRoutingPoint(via);
    route->setRoutingParameter("mode", 2);
    manager->addObject(newPoint("Start", 0));
    manager->addObject(outer);
    manager->addObject(hut, outer);
    manager->addObject(inner, outer);
    manager->addObject(tour, inner);
    // An empty folder is two markers with nothing between them. Placed last in a nested folder, it
    // shows that its closing marker ends this folder and not the one around it.
    manager->addObject(new ObjectContainer, inner);
    manager->addObject(route);
    // Linked once both are in the tree: an identifier that clashes as an object is added is drawn
    // anew (objects made in one millisecond share all but 15 random bits).
    tour->linkedPointAt(1)->setLinkID(hut->id.toUInt64());
    const QString text = writtenAll();

    manager->clear();
    // Created after clear(), so that it counts the signals of the reading alone. One is expected
    // for the whole document, however many objects it holds.
    QSignalSpy changed(manager, &GeoObjectManager::sigObjectListChanged);
    ASSERT_TRUE(readAll(text));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(differences(writtenAll(), text), "") << "written again, the tree gives the same document";
    // Start, the outer folder and the route are the three objects of the top level; the casts by
    // index below rely on this order.
    ASSERT_EQ(manager->topLevelCount(), 3);
    auto* outerBack = static_cast<ObjectContainer*>(manager->topLevelAt(1));
    EXPECT_EQ(outerBack->remark(), "Sommer");
    EXPECT_TRUE(outerBack->isLocked());
    ASSERT_EQ(outerBack->childCount(), 2);
    auto* innerBack = static_cast<ObjectContainer*>(outerBack->childAt(1));
    // The assertion on the count comes before childAt(1), since the casts here would otherwise
    // work on a child that is not there.
    ASSERT_EQ(innerBack->childCount(), 2);
    EXPECT_EQ(static_cast<ObjectContainer*>(innerBack->childAt(1))->childCount(), 0);
    auto* routeBack = static_cast<Path*>(manager->topLevelAt(2));
    EXPECT_EQ(routeBack->drawType(), Path::routingType);
    ASSERT_EQ(routeBack->routingPointCount(), 1);
    EXPECT_EQ(routeBack->routingPoint(0).name(), "Via");

    // The path inside the containers registered its link: the point object knows it.
    auto* hutBack = static_cast<POI*>(outerBack->childAt(0));
    auto* tourBack = static_cast<Path*>(innerBack->childAt(0));
    EXPECT_EQ(hutBack->linkedIds().count(tourBack->id.toUInt64()), 1u);
    // The new x of 333 differs from the object's old 300 and from the 100 at which the path's
    // point was made. The last check therefore passes only if this move reaches the path.
    hutBack->setMapPosition(at(333, 0));
    hutBack->updateLinkedPaths(false);
    EXPECT_NEAR(tourBack->pointPosition(1).x, at(333, 0).x, 1e-6) << "the linked point follows its object";
}

// A project added to the open one (or the same file read twice) brings objects whose identifiers the
// tree already bears: they get new ones, inside folders too, and the links of the paths read with
// them stay with the objects of their own file.
TEST_F(ObjectListTest, ObjectsReadIntoATreeThatBearsTheirIdentifiersKeepTheirOwnLinks)
{
    auto* folder = new ObjectContainer;
    folder->setName("Tag");
    manager->addObject(folder);
    POI* hut = newPoint("Hut", 300);
    manager->addObject(hut, folder);
    Path* tour = newPath("Tour");
    manager->addObject(tour, folder);
    Path* top = newPath("Top");
    manager->addObject(top);
    // The links are set after the point has joined the tree, because its identifier may be
    // replaced when it is added. A link taken earlier could then name an identifier that no object
    // bears.
    tour->linkedPointAt(1)->setLinkID(hut->id.toUInt64());
    top->linkedPointAt(0)->setLinkID(hut->id.toUInt64());
    const QString text = writtenAll();
    ASSERT_TRUE(readAll(text));
    ASSERT_TRUE(readAll(text));

    ASSERT_EQ(manager->topLevelCount(), 6);
    QSet<quint64> ids;
    int objects = 0;
    // Copy 0 is the original, copies 1 and 2 are the two readings. Each puts two objects on the
    // top level, the folder at 2 * copy and the path at 2 * copy + 1, so copy 2 lies at 4 and 5.
    for (int copy = 0; copy < 3; ++copy) {
        auto* f = static_cast<ObjectContainer*>(manager->topLevelAt(2 * copy));
        auto* t = static_cast<Path*>(manager->topLevelAt(2 * copy + 1));
        ASSERT_EQ(f->childCount(), 2) << copy;
        auto* h = static_cast<POI*>(f->childAt(0));
        auto* inner = static_cast<Path*>(f->childAt(1));
        for (KtGeoObject* o : { static_cast<KtGeoObject*>(f), static_cast<KtGeoObject*>(t),
                 static_cast<KtGeoObject*>(h), static_cast<KtGeoObject*>(inner) }) {
            ids.insert(o->id.toUInt64());
            ++objects;
        }
        EXPECT_EQ(inner->linkedPointAt(1)->linkID(), h->id.toUInt64()) << copy;
        EXPECT_EQ(t->linkedPointAt(0)->linkID(), h->id.toUInt64()) << copy;
        if (copy > 0) { // the copies read: their links registered with their own point
            EXPECT_EQ(h->linkedIds(), (std::set<std::uint64_t> { inner->id.toUInt64(), t->id.toUInt64() })) << copy;
        }
    }
    // The set drops duplicates, so its size equals the 12 objects counted only if no two of them
    // share an identifier.
    EXPECT_EQ(ids.size(), objects) << "every object bears an identifier of its own";
    EXPECT_TRUE(ObjectKeyIndex::instance().agreesWith(manager->topLevelObjects()));

    // Moving the first copy's point carries its own lines only.
    auto innerOf = [&](int copy) {
        return static_cast<Path*>(static_cast<ObjectContainer*>(manager->topLevelAt(2 * copy))->childAt(1));
    };
    // The positions in the original and in the second copy are taken before the move, to show
    // afterwards that these paths stayed where they were.
    const double before[] = { innerOf(0)->pointPosition(1).x, innerOf(2)->pointPosition(1).x };
    auto* firstCopysHut = static_cast<POI*>(static_cast<ObjectContainer*>(manager->topLevelAt(2))->childAt(0));
    firstCopysHut->setMapPosition(at(444, 0));
    firstCopysHut->updateLinkedPaths(false);
    EXPECT_NEAR(innerOf(1)->pointPosition(1).x, at(444, 0).x, 1e-6);
    // Index 3 is the top-level path of the first copy, 2 * 1 + 1. It lies outside the point's
    // folder and must follow as well.
    EXPECT_NEAR(static_cast<Path*>(manager->topLevelAt(3))->pointPosition(0).x, at(444, 0).x, 1e-6);
    // Compared exactly and not within a tolerance: a path that is not touched keeps the very same
    // number.
    EXPECT_EQ(innerOf(0)->pointPosition(1).x, before[0]);
    EXPECT_EQ(innerOf(2)->pointPosition(1).x, before[1]);
}

// A file that names two points by one identifier (a damaged or hand-made file): its lines stay
// linked to the first of them, read into an empty tree as into one that bears the identifier too;
// the second point gets an identifier of its own and no links.
TEST_F(ObjectListTest, AFileThatNamesTwoObjectsByOneIdentifierLinksTheFirst)
{
    POI* first = newPoint("Erste", 0);
    POI* second = newPoint("Zweite", 200);
    // Possible because neither point is in the tree, where a clash of identifiers is resolved when
    // an object is added. For the same reason the objects are written with writeObjects from a
    // list and not added to the manager.
    second->id = first->id;
    Path* tour = newPath("Tour");
    tour->linkedPointAt(1)->setLinkID(first->id.toUInt64());
    // The path first as well: a link may name a point read after it.
    Path* before = newPath("Vorher");
    before->linkedPointAt(0)->setLinkID(first->id.toUInt64());
    XML_File out;
    ASSERT_TRUE(out.openStringForSaving("Project"));
    XML_File content = out.addElement("Content");
    manager->writeObjects(content, { before, first, second, tour });
    const QString text = QString::fromUtf8(out.closeToString().toLatin1());
    // Copied before the objects are deleted, as the loop below still needs the value.
    const quint64 shared = first->id.toUInt64();
    // These objects were not handed to the manager, so the test has to delete them itself.
    for (KtGeoObject* object : { static_cast<KtGeoObject*>(first), static_cast<KtGeoObject*>(second),
             static_cast<KtGeoObject*>(tour), static_cast<KtGeoObject*>(before) })
        delete object;

    for (const bool treeBearsIt : { false, true }) {
        SCOPED_TRACE(treeBearsIt ? "into a tree that bears the identifier" : "into an empty tree");
        manager->clear();
        if (treeBearsIt) {
            POI* old = newPoint("Alt", 500);
            // Set before the object is added. The identifier is then taken when the file is read,
            // and even the first point of the file has to give it up.
            old->id = KtGUID::fromUInt64(shared);
            manager->addObject(old);
        }
        ASSERT_TRUE(readAll(text));
        // Searches by name, because the object added in the second round shifts the places of
        // those read from the file. A name that is not found gives null, which the assertion below
        // catches before the pointers are used.
        auto byName = [&](const QString& name) -> KtGeoObject* {
            for (KtGeoObject* object : manager->topLevelObjects())
                if (object->name() == name)
                    return object;
            return nullptr;
        };
        auto* e = static_cast<POI*>(byName("Erste"));
        auto* z = static_cast<POI*>(byName("Zweite"));
        auto* t = static_cast<Path*>(byName("Tour"));
        auto* v = static_cast<Path*>(byName("Vorher"));
        ASSERT_TRUE(e && z && t && v);
        EXPECT_NE(e->id, z->id);
        EXPECT_EQ(t->linkedPointAt(1)->linkID(), e->id.toUInt64());
        EXPECT_EQ(v->linkedPointAt(0)->linkID(), e->id.toUInt64());
        // Both paths are expected, the one written before the point and the one written after it.
        // A reader that resolved links while reading would lose the first.
        EXPECT_EQ(e->linkedIds(), (std::set<std::uint64_t> { t->id.toUInt64(), v->id.toUInt64() }));
        EXPECT_TRUE(z->linkedIds().empty());
        if (treeBearsIt) {
            EXPECT_NE(e->id.toUInt64(), shared);
            EXPECT_TRUE(static_cast<POI*>(byName("Alt"))->linkedIds().empty());
        } else {
            EXPECT_EQ(e->id.toUInt64(), shared) << "the first keeps the identifier it was read with";
        }
    }
}

// Feeds hand-made lists to the reader and states for each what it returns, what reaches the top
// level and how many children the first folder gets. A fault within one element leaves the result
// true; a number missing from the sequence makes it false and ends the reading, but what was read
// before stays in the tree.
TEST_F(ObjectListTest, DamagedListsAreReadAsFarAsTheyGo)
{
    const QString point = "<GeoObjectType>0</GeoObjectType><Name>%1</Name><DrawType2D>1</DrawType2D>"
                          "<DrawType3D>2</DrawType3D><POIDrawable2D/>";
    // An empty string writes no element but still uses up its number. The list "A", "", "B" with
    // count 3 gives elements 0 and 2 and a gap at 1.
    auto list = [&](int count, const QStringList& elements) {
        QString text = "<Root><Content><KtGeoObjects><count>" + QString::number(count) + "</count>";
        for (int i = 0; i < elements.size(); ++i)
            if (!elements[i].isEmpty())
                text += "<KtGeoObject_" + QString::number(i) + ">" + elements[i] + "</KtGeoObject_" + QString::number(i)
                    + ">";
        return text + "</KtGeoObjects></Content></Root>";
    };
    // The opening and the closing marker differ in the flag alone. A list that leaves out the
    // closing one gives a folder that is still open at the end of the document.
    const QString open = "<GeoObjectType>2</GeoObjectType><Name>%1</Name><ContainerFlag>1</ContainerFlag>";
    const QString close = "<GeoObjectType>2</GeoObjectType><Name>%1</Name><ContainerFlag>2</ContainerFlag>";
    struct Case {
        const char* what;
        QString text;
        bool result;
        QStringList topLevel;
        // Holds -1 where the first object is not a folder; the count of children is then not
        // checked, and the cast to a folder is not made.
        int childrenOfFirst;
    };
    // In the nested case C has 1 child, D, because p belongs to D. Without a closing marker the
    // folder takes everything up to the end, here p and q. After the gap at 1 the point B is not
    // read, although element 2 exists.
    const Case cases[] = {
        { "an unknown type is skipped and counted",
            list(3, { point.arg("A"), "<GeoObjectType>5</GeoObjectType>", point.arg("B") }), true, { "A", "B" }, -1 },
        { "an empty container", list(2, { open.arg("C"), close.arg("C") }), true, { "C" }, 0 },
        { "a container in a container",
            list(5, { open.arg("C"), open.arg("D"), point.arg("p"), close.arg("D"), close.arg("C") }), true, { "C" },
            1 },
        { "a missing closing marker", list(3, { open.arg("C"), point.arg("p"), point.arg("q") }), true, { "C" }, 2 },
        { "a missing element", list(3, { point.arg("A"), "", point.arg("B") }), false, { "A" }, -1 },
        { "a point that cannot be read is left out",
            list(2, { "<GeoObjectType>0</GeoObjectType><Name>X</Name>", point.arg("B") }), true, { "B" }, -1 },
    };
    for (const Case& c : cases) {
        manager->clear();
        EXPECT_EQ(readAll(c.text), c.result) << c.what;
        QStringList names;
        for (KtGeoObject* object : manager->topLevelObjects())
            names << object->name();
        EXPECT_EQ(names, c.topLevel) << c.what;
        if (c.childrenOfFirst >= 0 && !manager->topLevelObjects().isEmpty()) {
            EXPECT_EQ(static_cast<ObjectContainer*>(manager->topLevelAt(0))->childCount(), c.childrenOfFirst) << c.what;
        }
    }

    manager->clear();
    manager->addObject(newPoint("A", 0));
    QSignalSpy changed(manager, &GeoObjectManager::sigObjectListChanged);
    // A document without an object list is refused as a whole: the point A stays, and since
    // nothing changed there is no signal.
    EXPECT_FALSE(readAll("<Root><Content/></Root>"));
    EXPECT_EQ(manager->topLevelCount(), 1);
    EXPECT_EQ(changed.count(), 0);
}

// Reading a document into the tree it was written from makes both the name and the identifier
// clash. The object that was there first keeps its own; the one read becomes "A (1)" with a new
// identifier.
TEST_F(ObjectListTest, ReadObjectsJoinTheListWithUniqueNamesAndIdentifiers)
{
    manager->addObject(newPoint("A", 0));
    const KtGUID firstId = manager->topLevelAt(0)->id;
    const QString text = writtenAll();
    ASSERT_TRUE(readAll(text));
    ASSERT_EQ(manager->topLevelCount(), 2);
    EXPECT_EQ(manager->topLevelAt(1)->name(), "A (1)");
    EXPECT_NE(manager->topLevelAt(1)->id, firstId);
}

// Objects deleted after a snapshot have to be built again from their recorded states. The test
// gives them values other than the defaults, such as an elevation, a remark and a lock, so that a
// value left out of the state would show.
TEST_F(ObjectListTest, UndoingAListChangeRestoresEveryObjectAsItWas)
{
    POI* point = newPoint("P", 0);
    point->setElevation(812.5);
    point->setRemark("Bemerkung");
    point->setLocked(true);
    auto* container = new ObjectContainer;
    container->setName("C");
    container->setRemark("Ordner");
    container->setLocked(true);
    manager->addObject(newPath("L"));
    manager->addObject(point);
    manager->addObject(container);
    manager->addObject(newPoint("inside", 5), container);
    // The identifiers are copied now, as both objects are deleted below and their pointers must
    // not be used after that.
    const KtGUID pointId = point->id;
    const KtGUID containerId = container->id;

    // Deleting two objects, recorded first.
    auto* command = new CmdGomChanged("Objekt löschen");
    // The snapshot has to be taken before the deletes, because the undo brings back exactly the
    // list that the command holds.
    command->setObjectList(manager->snapshot());
    stack->push(command);
    delete manager->takeObject(point);
    delete manager->takeObject(container);
    // Both spies start after the deletes, so they see the signals of the undo alone.
    QSignalSpy changed(manager, &GeoObjectManager::sigObjectListChanged);
    QSignalSpy undone(manager, &GeoObjectManager::sigUndoOccured);
    stack->undo();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(undone.count(), 0) << "a list change announces the list, not an undo of one object";
    ASSERT_EQ(manager->topLevelCount(), 3);
    // The object is a new one built from its state, so its type is not a given. A dynamic_cast
    // gives null for a wrong type, where static_cast would let the test go on with a false
    // pointer.
    auto* pointBack = dynamic_cast<POI*>(manager->topLevelAt(1));
    ASSERT_NE(pointBack, nullptr);
    EXPECT_EQ(pointBack->id, pointId);
    EXPECT_EQ(pointBack->name(), "P");
    EXPECT_TRUE(pointBack->hasElevation());
    EXPECT_DOUBLE_EQ(pointBack->elevation(), 812.5);
    EXPECT_EQ(pointBack->remark(), "Bemerkung");
    EXPECT_TRUE(pointBack->isLocked());
    auto* containerBack = dynamic_cast<ObjectContainer*>(manager->topLevelAt(2));
    ASSERT_NE(containerBack, nullptr);
    EXPECT_EQ(containerBack->id, containerId);
    EXPECT_EQ(containerBack->remark(), "Ordner") << "a restored container keeps its remark";
    EXPECT_TRUE(containerBack->isLocked()) << "and its lock";
    ASSERT_EQ(containerBack->childCount(), 1);
    EXPECT_EQ(containerBack->childAt(0)->name(), "inside");

    // A snapshot taken before an object was added takes it out again.
    const StateList before = manager->snapshot();
    manager->addObject(newPath("neu"));
    manager->restoreSnapshot(before);
    EXPECT_EQ(manager->topLevelCount(), 3);
    EXPECT_EQ(manager->findByName("neu"), nullptr);
    // Forgets the signal of the restore above. The second restore finds the tree already equal to
    // the snapshot and has to stay silent.
    changed.clear();
    manager->restoreSnapshot(before);
    EXPECT_EQ(changed.count(), 0) << "nothing changed, nothing announced";
}

// The state of a folder can be applied directly, without the manager's snapshot. Between taking
// and applying it, one child is added and another deleted, while b stays; so one call has to
// remove, rebuild and keep.
TEST_F(ObjectListTest, AContainerStateRemovesAndRecreatesChildren)
{
    auto* container = new ObjectContainer;
    manager->addObject(container);
    manager->addObject(newPoint("a", 0), container);
    Path* b = newPath("b");
    manager->addObject(b, container);
    const ObjectContainerState before = container->captureState();
    EXPECT_EQ(before.children.size(), 2u);
    // The index recorded with a child is its place in the folder, counted from 0, which gives b
    // the value 1.
    EXPECT_EQ(before.children[1]->listIndex, 1);

    manager->addObject(newPoint("c", 1), container);
    delete manager->takeObject(manager->findByName("a"));
    ObjectContainerState copy = before; // states are values: the copy owns its own records
    EXPECT_TRUE(container->applyState(copy));
    ASSERT_EQ(container->childCount(), 2);
    EXPECT_EQ(container->childAt(0)->name(), "a");
    EXPECT_EQ(container->childAt(0)->type(), GEO_POI);
    // The same pointer as before: a child that is still there is kept, not replaced by a copy. For
    // "a" only name and type can be compared, since the old object is deleted.
    EXPECT_EQ(container->childAt(1), b);
    EXPECT_EQ(static_cast<Path*>(container->childAt(1))->pointCount(), 3);
    EXPECT_FALSE(container->applyState(before)) << "already equal";
}

// Restoring the order should disturb as few objects as it can. Taking "a" from "bcdeafX" back to
// the front needs one move, whereas shifting b, c, d and e past it would need four. The number of
// leaving signals tells the two ways apart.
TEST_F(ObjectListTest, AnUndoOfAMoveMovesOnlyTheMovedObjectsBack)
{
    // Names from "a" on, in the list and in a container; the moves that are undone, as the
    // object window makes them: taken out at once and put in at once.
    QList<KtGeoObject*> points;
    for (const char* name : { "a", "b", "c", "d", "e", "f" }) {
        points.append(newPoint(name, 0));
        manager->addObject(points.last());
    }
    auto* box = new ObjectContainer;
    box->setName("X");
    manager->addObject(box);
    for (const char* name : { "p", "q", "r" })
        manager->addObject(newPoint(name, 0), box);
    const StateList before = manager->snapshot();
    const ObjectContainerState boxBefore = box->captureState();
    struct Case {
        QList<int> moved; // of a..f
        // Counts in the list after the moved objects are out. For b and d moved to 5, the rest is
        // "acefX" and 5 is its end, which gives "acefXbd".
        int to; // the place in the list without them
        const char* after;
    };
    // Each case starts from the list that the undo of the case before has restored. The pointers
    // in points stay valid through all of them because the undo moves the objects and does not
    // build new ones.
    for (const Case& c :
        { Case { { 4, 5 }, 0, "efabcdX" }, Case { { 0 }, 4, "bcdeafX" }, Case { { 1, 3 }, 5, "acefXbd" } }) {
        QList<KtGeoObject*> moved;
        for (int k : c.moved)
            moved.append(points.at(k));
        manager->takeObjects(moved);
        manager->insertObjects(moved, c.to);
        EXPECT_EQ(names(manager->topLevelObjects()), c.after);
        // Created after the move, which would otherwise add signals of its own to the count.
        QSignalSpy leaving(manager, &GeoObjectManager::sigDeletingGeoObj);
        manager->restoreSnapshot(before);
        EXPECT_EQ(names(manager->topLevelObjects()), "abcdefX") << c.after;
        EXPECT_EQ(leaving.count(), c.moved.size()) << c.after << ": only the moved ones leave and come back";
        EXPECT_TRUE(ObjectKeyIndex::instance().agreesWith(manager->topLevelObjects()));
    }
    // In the container: the last child moved to the front and back.
    KtGeoObject* r = box->childAt(2);
    manager->takeObjects({ r });
    box->insertChildren(0, { r });
    EXPECT_EQ(names(box->children()), "rpq");
    // The folder's own state puts the order right without a snapshot of the whole tree; true says
    // that something was changed.
    EXPECT_TRUE(box->applyState(boxBefore));
    EXPECT_EQ(names(box->children()), "pqr");
    EXPECT_EQ(r->parent(), box);
}

// Each case builds the same tree anew, takes a snapshot, changes it and restores. Equal text after
// the undo would also result from copies, so the lists are compared by pointer as well.
TEST_F(ObjectListTest, AnUndoMovesObjectsBackBetweenFoldersAsThemselves)
{
    // a b c X [p q] Y [] at the snapshot; each case moves objects between the lists (or into a folder
    // made after it), and the undo brings the tree back with the very objects that moved, their
    // selection kept, and deletes only what the snapshot did not hold.
    struct Case {
        const char* what;
        std::function<void(QHash<QString, KtGeoObject*>&)> change;
        const char* changed;
    };
    // Takes the objects by their names and puts them at place to in the named folder, or on the
    // top level if into is null. The place counts without the moved objects: q put at 0 of Y gives
    // "Y [q]".
    const auto move
        = [this](QHash<QString, KtGeoObject*>& o, std::initializer_list<const char*> moved, int to, const char* into) {
              QList<KtGeoObject*> list;
              for (const char* name : moved)
                  list.append(o.value(name));
              manager->moveObjects(list, to, into ? static_cast<ObjectContainer*>(o.value(into)) : nullptr);
          };
    const Case cases[] = {
        { "points into a folder",
            [&](auto& o) {
                move(o, { "a", "b", "c" }, 2, "X");
            },
            "X [p q a b c] Y []" },
        { "a child out of its folder", [&](auto& o) { move(o, { "p" }, 0, nullptr); }, "p a b c X [q] Y []" },
        { "a child into a later folder", [&](auto& o) { move(o, { "q" }, 0, "Y"); }, "a b c X [p] Y [q]" },
        { "a folder into a folder", [&](auto& o) { move(o, { "X" }, 0, "Y"); }, "a b c Y [X [p q]]" },
        { "into a folder made after the snapshot",
            [&](auto& o) {
                auto* made = new ObjectContainer;
                made->setName("N");
                manager->insertObject(made, 0);
                // Entered in the table so that the following move can find the folder by its name.
                // The snapshot does not know this folder, so the undo has to rescue a and p from
                // it before it goes.
                o.insert("N", made);
                move(o, { "a", "p" }, 0, "N");
            },
            "N [a p] b c X [q] Y []" },
    };
    for (const Case& c : cases) {
        manager->clear();
        // A new table for each case, as clear() has removed the objects the last one pointed to.
        QHash<QString, KtGeoObject*> o;
        for (const char* name : { "a", "b", "c" })
            manager->addObject(o[name] = newPoint(name, 0));
        for (const char* name : { "X", "Y" }) {
            auto* folder = new ObjectContainer;
            folder->setName(name);
            manager->addObject(o[name] = folder);
        }
        for (const char* name : { "p", "q" })
            manager->addObject(o[name] = newPoint(name, 0), static_cast<ObjectContainer*>(o["X"]));
        // The link and the selection are set before the snapshot. They must still be there
        // afterwards, on objects that were moved as well as on those that were not.
        o["b"]->setLink("Weg");
        o["p"]->setSelected(true);
        ASSERT_TRUE(manager->isNameUnique("x")); // the keys are counted
        const StateList before = manager->snapshot();
        c.change(o);
        ASSERT_EQ(treeText(), c.changed) << c.what;

        manager->restoreSnapshot(before);
        EXPECT_EQ(treeText(), "a b c X [p q] Y []") << c.what;
        const QList<KtGeoObject*> top = manager->topLevelObjects();
        EXPECT_EQ(top, (QList<KtGeoObject*> { o["a"], o["b"], o["c"], o["X"], o["Y"] })) << c.what;
        EXPECT_EQ(static_cast<ObjectContainer*>(o["X"])->children(), (QList<KtGeoObject*> { o["p"], o["q"] }))
            << c.what;
        EXPECT_EQ(o["p"]->parent(), o["X"]) << c.what;
        EXPECT_EQ(o["a"]->parent(), nullptr) << c.what;
        EXPECT_EQ(o["b"]->link(), "Weg") << c.what;
        EXPECT_TRUE(o["p"]->isSelected()) << c.what;
        ObjectKeyIndex& keys = ObjectKeyIndex::instance();
        // Two separate conditions: the index considers itself up to date, and its content matches
        // a look at the actual tree. The first alone would not reveal a wrong key.
        EXPECT_TRUE(keys.isCurrent() && keys.agreesWith(manager->topLevelObjects())) << c.what;
    }
}

// A child of Y and a grandchild change places, so putting them back needs more than the direct
// children of Y. The first move gives "Y [r Z s]", the second "Y [r Z [s]]", and the state leads
// back from there.
TEST_F(ObjectListTest, AFolderStateMovesItsChildrenBackFromItsOtherFolders)
{
    // Y [Z [r] s]: the state of Y taken (as a rename of it records it), r moved up into Y, s into Z;
    // applying the state puts the same two back.
    auto* y = new ObjectContainer;
    y->setName("Y");
    manager->addObject(y);
    auto* z = new ObjectContainer;
    z->setName("Z");
    manager->addObject(z, y);
    POI* r = newPoint("r", 0);
    manager->addObject(r, z);
    POI* s = newPoint("s", 1);
    manager->addObject(s, y);
    // The state reaches down into Z: without the record of Z's own children, r could not find its
    // way back into it.
    const ObjectContainerState before = y->captureState();
    manager->moveObjects({ r }, 0, y);
    manager->moveObjects({ s }, 0, z);
    ASSERT_EQ(treeText(), "Y [r Z [s]]");
    EXPECT_TRUE(y->applyState(before));
    EXPECT_EQ(treeText(), "Y [Z [r] s]");
    // Compared by pointer, which shows that r and s themselves went back and were not deleted and
    // built again.
    EXPECT_EQ(z->childAt(0), r);
    EXPECT_EQ(y->childAt(1), s);
    EXPECT_EQ(r->parent(), z);
    EXPECT_EQ(s->parent(), y);
    EXPECT_TRUE(ObjectKeyIndex::instance().agreesWith(manager->topLevelObjects()));
}

// Guards the case in which a step without states is run again. An empty state list is also a valid
// snapshot, that of an empty tree, so an undo that applied it would delete everything.
TEST_F(ObjectListTest, AListStepLetsItsStatesGoWhenUndone)
{
    // The step stays on the stack, undone, until the next one replaces it: its states (35 MB for
    // 10^5 points) go with the undo. Its redo changes nothing, and so neither does an undo after it.
    manager->addObject(newPoint("a", 0));
    manager->addObject(newPoint("b", 1));
    auto* step = new CmdGomChanged("Objekt löschen");
    step->setObjectList(manager->snapshot());
    stack->push(step);
    delete manager->takeObject(manager->findByName("b"));
    stack->undo();
    EXPECT_EQ(names(manager->topLevelObjects()), "ab");
    EXPECT_TRUE(step->objectList().empty());

    manager->addObject(newPoint("c", 2));
    // The point c was added straight to the manager and not through the stack, where a new step
    // would have dropped the undone one. After redo and undo all three points must remain, which
    // shows that the empty list was not applied.
    stack->redo();
    stack->undo();
    EXPECT_EQ(names(manager->topLevelObjects()), "abc");
}

// The restored objects have to return with the names and identifiers they had. If they were
// counted wrongly, a restored name could get a suffix, or a new object could get a name that is
// already in use.
TEST_F(ObjectListTest, AnUndoOfADeleteOfAllBringsEveryObjectBackCountedUnderItsOwnKeys)
{
    // Points of one name made unique, a container with a child, a line: all deleted, then undone.
    for (int i = 0; i < 3; ++i)
        manager->addObjectNamed(newPoint("", i), "Punkt");
    auto* box = new ObjectContainer;
    box->setName("Ordner");
    manager->addObject(box);
    manager->addObject(newPoint("innen", 0), box);
    manager->addObject(newPath("Linie"));
    std::vector<std::pair<QString, KtGUID>> keys;
    for (KtGeoObject* object : manager->topLevelObjects())
        keys.emplace_back(object->name(), object->id);
    const StateList before = manager->snapshot();
    // An empty snapshot stands for a tree without objects, so restoring it deletes them all.
    manager->restoreSnapshot(StateList());
    ASSERT_EQ(manager->topLevelCount(), 0);

    manager->restoreSnapshot(before);
    ASSERT_EQ(manager->topLevelCount(), static_cast<int>(keys.size()));
    for (int i = 0; i < manager->topLevelCount(); ++i) {
        EXPECT_EQ(manager->topLevelAt(i)->name(), keys[static_cast<std::size_t>(i)].first) << i;
        EXPECT_EQ(manager->topLevelAt(i)->id, keys[static_cast<std::size_t>(i)].second) << i;
    }
    // The folder was added after the three points, which puts it at index 3.
    auto* boxBack = dynamic_cast<ObjectContainer*>(manager->topLevelAt(3));
    ASSERT_NE(boxBack, nullptr);
    ASSERT_EQ(boxBack->childCount(), 1);
    EXPECT_EQ(boxBack->childAt(0)->name(), "innen");
    // The restored names are taken: one more object of such a name gets the next free one.
    POI* next = newPoint("", 4);
    manager->addObjectNamed(next, "Punkt");
    EXPECT_EQ(next->name(), "Punkt (3)");
    POI* inner = newPoint("", 5);
    // The name is borne by a child of the folder and not by an object of the top level. The suffix
    // shows that names are unique across the whole tree.
    manager->addObjectNamed(inner, "innen");
    EXPECT_EQ(inner->name(), "innen (1)");
    EXPECT_TRUE(ObjectKeyIndex::instance().agreesWith(manager->topLevelObjects()));
}

TEST_F(ObjectListTest, AnUndoOfADeleteOfAFolderCountsItsChildren)
{
    // A folder of points, with a folder of points inside, deleted from the list or from its outer
    // folder and brought back by the undo: the keys are those of the tree right after it, without
    // counting the tree again, and the children's names are taken.
    struct Case {
        const char* what;
        bool inner; // the inner folder is deleted, else the outer one
    };
    for (const Case& c : { Case { "the folder of the list", false }, Case { "a folder in a folder", true } }) {
        manager->clear();
        manager->addObject(newPoint("a", 0));
        auto* outer = new ObjectContainer;
        outer->setName("Ordner");
        manager->addObject(outer);
        // The three points get "Punkt", "Punkt (1)" and, in the inner folder, "Punkt (2)". With a,
        // "Ordner" and "Innen" that makes the six objects counted after the undo.
        manager->addObjectNamed(newPoint("", 0), "Punkt", outer);
        manager->addObjectNamed(newPoint("", 1), "Punkt", outer);
        auto* inner = new ObjectContainer;
        inner->setName("Innen");
        manager->addObject(inner, outer);
        manager->addObjectNamed(newPoint("", 2), "Punkt", inner);
        ASSERT_TRUE(manager->isNameUnique("x")); // the keys are counted
        const StateList before = manager->snapshot();
        delete manager->takeObject(c.inner ? static_cast<ObjectContainer*>(inner) : outer);
        ObjectKeyIndex& keys = ObjectKeyIndex::instance();
        // The point of this name lies in the inner folder and so goes in both cases, with that
        // folder or with the one around it. Its name must be free again until the undo.
        ASSERT_TRUE(manager->isNameUnique("Punkt (2)")) << c.what;

        manager->restoreSnapshot(before);
        EXPECT_EQ(manager->objectCount(), 6) << c.what;
        EXPECT_TRUE(keys.isCurrent()) << c.what;
        EXPECT_TRUE(keys.agreesWith(manager->topLevelObjects())) << c.what;
        // Kept to compare with the value after the two additions below. If it rises, finding a
        // free name has led to a new count of the whole tree, which is costly for a large one.
        const std::uint64_t recounted = keys.objectsRecounted();
        POI* next = newPoint("", 4);
        manager->addObjectNamed(next, "Punkt");
        EXPECT_EQ(next->name(), "Punkt (3)") << c.what;
        POI* another = newPoint("", 5);
        manager->addObjectNamed(another, "Innen");
        EXPECT_EQ(another->name(), "Innen (1)") << c.what;
        EXPECT_EQ(keys.objectsRecounted(), recounted) << c.what << ": the tree was counted again";
        EXPECT_TRUE(keys.agreesWith(manager->topLevelObjects())) << c.what;
    }
}

// The cases build on one another: each starts from the order the one before has left. A new case
// or a changed order therefore alters the expected texts of those that follow.
TEST_F(ObjectListTest, AMoveKeepsTheKeysOfTheMovedObjects)
{
    // Points a..f and a folder X of p, q, r; "d" renamed to "c", so that two bear one name. Each
    // move (list of names, place, into X or the list) gives the order and leaves every name as it
    // was, with the keys counted and not counted again.
    struct Case {
        const char* moved;
        int to;
        bool intoFolder;
        const char* list;
        const char* folder;
    };
    // The start is "abccefX" with "pqr" in the folder. Moving e and f to the front gives
    // "efabccX". Then c and q go to place 1 of the folder, which is "pr" without q, and give
    // "pcqr".
    const Case cases[] = {
        { "ef", 0, false, "efabccX", "pqr" },
        { "cq", 1, true, "efabcX", "pcqr" }, // the second "c", out of the list, and q in its folder
        { "rX", 0, false, "rXefabc", "pcq" }, { "ab", 9, true, "rXefc", "pcqab" }, // past the end: appended
    };
    QHash<QString, KtGeoObject*> byName;
    for (const char* name : { "a", "b", "c", "d", "e", "f" })
        manager->addObject(byName[name] = newPoint(name, 0));
    auto* box = new ObjectContainer;
    box->setName("X");
    manager->addObject(byName["X"] = box);
    for (const char* name : { "p", "q", "r" })
        manager->addObject(byName[name] = newPoint(name, 0), box);
    // The table still lists this object under "d", while its name is now "c". The rename comes
    // after it was added, so the name is not made unique.
    byName["d"]->setName("c");
    ObjectKeyIndex& keys = ObjectKeyIndex::instance();
    ASSERT_FALSE(manager->isNameUnique("c"));
    for (const Case& c : cases) {
        QList<KtGeoObject*> moved;
        // A letter stands for one object, and "c" here means the renamed one, listed under "d".
        // This way the second of the two objects named "c" is moved, and the first stays in the
        // list.
        for (const char* n = c.moved; *n; ++n)
            moved.append(byName.value(QString(QLatin1Char(*n)) == "c" ? "d" : QString(QLatin1Char(*n))));
        const std::uint64_t recounted = keys.objectsRecounted();
        EXPECT_EQ(manager->moveObjects(moved, c.to, c.intoFolder ? box : nullptr), moved.size()) << c.moved;
        EXPECT_EQ(names(manager->topLevelObjects()), c.list) << c.moved;
        EXPECT_EQ(names(box->children()), c.folder) << c.moved;
        for (KtGeoObject* object : moved)
            EXPECT_EQ(object->parent(), c.intoFolder ? box : nullptr) << c.moved;
        EXPECT_TRUE(keys.isCurrent() && keys.agreesWith(manager->topLevelObjects())) << c.moved;
        // Two objects bear this name before and after each move. An index that dropped the name
        // with the first of them to leave the list would call it unique.
        EXPECT_FALSE(manager->isNameUnique("c")) << c.moved;
        EXPECT_EQ(keys.objectsRecounted(), recounted) << c.moved;
        EXPECT_EQ(manager->makeUniqueName("p"), "p (1)") << c.moved;
    }
    // A null entry is passed over and does not count as moved.
    EXPECT_EQ(manager->moveObjects({ nullptr }, 0), 0);
}

// Random runs of additions of points and folders, deletes, moves and undos of any step before:
// after each the counted keys are current and those of the tree, without counting it again.
TEST_F(ObjectListTest, RandomMovesAndUndosKeepTheKeysOfTheTree)
{
    // The fixed seed gives the same run each time, so the step number in a failure message leads
    // back to the same state.
    std::mt19937 random(92);
    // Gives a number from 0 to n - 1. The argument must be above 0, since a remainder by 0 is
    // undefined; the callers check for empty lists first.
    auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    // "A (1)" is on the list on purpose of a clash: it is also the name that a second "A" gets, so
    // asked and derived names meet.
    const QString names[] = { "A", "A (1)", "B", "Punkt" };
    // Collects the objects of every depth, each folder before its children, so that deletes and
    // moves also pick from inside folders.
    auto all = [this] {
        QList<KtGeoObject*> objects;
        std::function<void(const QList<KtGeoObject*>&)> collect = [&](const QList<KtGeoObject*>& list) {
            for (KtGeoObject* object : list) {
                objects.append(object);
                if (object->type() == GEO_CONTAINER)
                    collect(static_cast<ObjectContainer*>(object)->children());
            }
        };
        collect(manager->topLevelObjects());
        return objects;
    };
    // Null stands for the top level. It is returned when there is no folder, and otherwise in
    // about one of three calls.
    auto anyFolder = [&]() -> ObjectContainer* {
        QList<ObjectContainer*> folders;
        for (KtGeoObject* object : all())
            if (object->type() == GEO_CONTAINER)
                folders.append(static_cast<ObjectContainer*>(object));
        return folders.isEmpty() || pick(3) == 0 ? nullptr : folders.at(pick(folders.size()));
    };
    std::vector<StateList> snapshots;
    ObjectKeyIndex& keys = ObjectKeyIndex::instance();
    ASSERT_TRUE(manager->isNameUnique("x"));
    // Read after the call above has made the index count the tree. From here to the end of the
    // test the number must not rise.
    const std::uint64_t recounted = keys.objectsRecounted();
    for (int step = 0; step < 1500; ++step) {
        const QList<KtGeoObject*> objects = all();
        // Points come up in two of six cases, the other actions in one each, so the tree tends to
        // grow between the clearings.
        switch (pick(6)) {
        case 0:
        case 1:
            manager->addObjectNamed(newPoint("", step), names[pick(4)], anyFolder());
            break;
        case 2: {
            auto* folder = new ObjectContainer;
            manager->addObjectNamed(folder, names[pick(4)], anyFolder());
            break;
        }
        case 3:
            if (!objects.isEmpty())
                delete manager->takeObject(objects.at(pick(objects.size())));
            break;
        case 4: {
            // Up to three objects, none the target folder or above it.
            ObjectContainer* target = anyFolder();
            QList<KtGeoObject*> moved;
            // Makes one to three attempts, not as many moves: a pick that is refused is not
            // replaced, so the list may stay short or empty. A folder and an object inside it may
            // both be in it.
            for (int k = pick(3) + 1; k > 0 && !objects.isEmpty(); --k) {
                KtGeoObject* object = objects.at(pick(objects.size()));
                bool above = false;
                // Climbs from the target to the top level and compares on the way, beginning with
                // the target itself. A folder moved into itself or into its own content would be
                // cut off from the tree.
                for (KtGeoObject* p = target; p && !above; p = p->parent())
                    above = p == object;
                if (!above && !moved.contains(object))
                    moved.append(object);
            }
            // Counts the moved objects too if they are in the target already. The place drawn may
            // then lie past the end of what is left, where they are appended.
            const int count = target ? target->childCount() : manager->topLevelCount();
            manager->moveObjects(moved, pick(count + 1), target);
            break;
        }
        case 5:
            // A snapshot stays in the list after its use, so a later step can go back to it again,
            // or to an older or newer one. While there is none, this case records one.
            if (!snapshots.empty() && pick(2) == 0)
                manager->restoreSnapshot(
                    snapshots.at(static_cast<std::size_t>(pick(static_cast<int>(snapshots.size())))));
            else
                snapshots.push_back(manager->snapshot());
            break;
        }
        ASSERT_TRUE(keys.isCurrent()) << step;
        ASSERT_TRUE(keys.agreesWith(manager->topLevelObjects())) << step;
        // Starts afresh after every 300 steps, five times in all. That limits the size of the tree
        // and of the snapshots, and puts clear() under the same check of the keys.
        if (step % 300 == 299) {
            manager->clear();
            snapshots.clear();
        }
    }
    EXPECT_EQ(keys.objectsRecounted(), recounted) << "the tree was counted again";
}

// One call has to take objects from three lists, the top level, a folder and the folder in it, and
// leave the rest of each list alone. The objects are passed in mixed order, with a null among them
// that is not counted.
TEST_F(ObjectListTest, TakeObjectsTakesThemFromEveryListThatHoldsThem)
{
    auto* box = new ObjectContainer;
    manager->addObject(box);
    auto* inner = new ObjectContainer;
    manager->addObject(inner, box);
    POI* top = newPoint("top", 0);
    POI* inBox = newPoint("inBox", 1);
    POI* inInner = newPoint("inInner", 2);
    POI* stays = newPoint("stays", 3);
    manager->addObject(top);
    manager->addObject(inBox, box);
    manager->addObject(inInner, inner);
    manager->addObject(stays, inner);
    ASSERT_TRUE(manager->isNameUnique("x")); // the keys are counted
    QSignalSpy leaving(manager, &GeoObjectManager::sigDeletingGeoObj);
    EXPECT_EQ(manager->takeObjects({ inInner, top, inBox, nullptr }), 3);
    EXPECT_EQ(leaving.count(), 3);
    // The outer folder alone is left on the top level, and in it the inner one.
    EXPECT_EQ(manager->topLevelCount(), 1);
    EXPECT_EQ(box->childCount(), 1);
    ASSERT_EQ(inner->childCount(), 1);
    EXPECT_EQ(inner->childAt(0), stays);
    EXPECT_TRUE(manager->isNameUnique("inInner")) << "the names of the taken objects are free";
    EXPECT_FALSE(manager->isNameUnique("stays"));
    EXPECT_TRUE(ObjectKeyIndex::instance().agreesWith(manager->topLevelObjects()));
    EXPECT_EQ(manager->takeObjects({ top }), 0) << "not in the tree any more";
    // The taken objects are no longer the manager's and have to be deleted here. The point "stays"
    // is still in the tree and is not.
    delete top;
    delete inBox;
    delete inInner;
}

// Two renames in a row join into one step, whose undo leads from "Neuer" straight to "Alt".
// Setting the link is a different kind of edit and opens a step of its own.
TEST_F(ObjectListTest, RenamesOfAContainerAreOneUndoStep)
{
    auto* container = new ObjectContainer;
    container->setName("Alt");
    manager->addObject(container);
    QSignalSpy undone(manager, &GeoObjectManager::sigUndoOccured);
    container->changeName("Neu");
    container->changeName("Neuer");
    ASSERT_EQ(stack->count(), 1);
    // The text bears the name the folder had before the first rename, and the second rename does
    // not change it.
    EXPECT_EQ(stack->undoStack()->text(0), QString::fromUtf8("Alt: Name geändert"));
    container->changeLink("http://example.org");
    EXPECT_EQ(stack->count(), 2);
    // The first undo takes back the link, the second both renames.
    stack->undo();
    stack->undo();
    EXPECT_EQ(container->name(), "Alt");
    EXPECT_EQ(container->link(), "");
    ASSERT_EQ(undone.count(), 2);
    EXPECT_EQ(undone.at(1).at(0).value<KtGUID>(), container->id);

    // A container that is gone: the undo changes nothing and is still announced.
    container->setEditKind(KtGeoObject::noEditKind);
    container->changeName("Weg");
    // Copied while the folder still exists. The signal of the undo carries the identifier and not
    // a pointer, so it can be sent for an object that is gone.
    const KtGUID id = container->id;
    delete manager->takeObject(container);
    stack->undo();
    EXPECT_EQ(undone.count(), 3);
    EXPECT_EQ(undone.at(2).at(0).value<KtGUID>(), id);
    EXPECT_EQ(manager->topLevelCount(), 0);
}

} // namespace
