// A project added to the open one with the ribbon's "Hinzuladen" (here the same file twice, on the
// demo installation in this process under an X server) brings objects whose identifiers the tree
// already bears: each copy's line stays linked to its own copy's point, so that moving one point
// carries its own lines only.
#include "OrbelGUI/WinPyrel.h"
#include "OrbelGUI/mainwindow/KtButton.h"
#include "OrbelGUI/mainwindow/KtRibbon.h"
#include "app/Prompt.h"
#include "formats/project/ProjectManager.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/ObjectContainer.h"
#include "geoobjects/path/LinkedPathPoint.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/poi/POI.h"
#include "testsupport/TempFolder.h"

#include "MainWindowOnInstallation.h"

#include <QSet>

#include <gtest/gtest.h>

namespace added_project_links_test {

using namespace mainwindowtest;

// Opens, and adds, the files the case names.
class ProjectFilesPrompter : public CancellingPrompter {
public:
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override { return open; }
    QStringList openFileNames(QWidget*, const QString&, const QString&, const QString&) override { return add; }
    QString open;
    QStringList add;
};

TEST(AddedProjectLinksTest, EachCopyOfAnAddedProjectKeepsItsLineLinkedToItsOwnPoint)
{
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "no X display: run the program test under xvfb-run";
    static TempFolder user("addedlinks");
    WinPyrel* w = mainWindowOnTheDemo(user);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(showActive(w));

    // A folder with a hut and a tour whose second point is linked to it, in the demo's valley.
    GeoObjectManager* objects = GeoObjectManager::instance();
    auto* folder = new ObjectContainer;
    folder->setName(QStringLiteral("Tag"));
    objects->addObject(folder);
    auto* hut = new POI(1, 1);
    hut->setName(QStringLiteral("Hütte"));
    hut->setMapPosition(P2D(3509600, 5409400));
    objects->addObject(hut, folder);
    auto* tour = new Path(Path::lineType);
    tour->setName(QStringLiteral("Tour"));
    objects->addObject(tour, folder);
    for (int i = 0; i < 3; ++i) {
        PathPoint p;
        p.setPosition(i == 1 ? hut->mapPosition() : P2D(3509400 + 400 * i, 5409200));
        tour->appendPoint(p, true);
    }
    tour->linkedPointAt(1)->setLinkID(hut->id.toUInt64());
    tour->updateGeometry(false);
    const QString file = QString::fromStdString(user.file("tag.yqt"));
    ASSERT_TRUE(ProjectManager::instance()->saveAs(file, 2.0));
    objects->clear();

    ProjectFilesPrompter files;
    Prompter* before = setPrompter(&files);
    files.open = file;
    w->Ribbon->setCurrentIndex(0);
    w->tb_file_project_open->click();
    QCoreApplication::processEvents();
    ASSERT_EQ(ProjectManager::instance()->fileName(), file) << files.asked.join('\n').toStdString();
    files.add = QStringList(file);
    w->tb_file_project_add->click();
    w->tb_file_project_add->click();
    QCoreApplication::processEvents();
    setPrompter(before);

    ASSERT_EQ(objects->topLevelCount(), 3) << files.asked.join('\n').toStdString();
    QSet<quint64> ids;
    std::vector<POI*> huts;
    std::vector<Path*> tours;
    for (int copy = 0; copy < 3; ++copy) {
        SCOPED_TRACE(copy);
        auto* f = static_cast<ObjectContainer*>(objects->topLevelAt(copy));
        ASSERT_EQ(f->childCount(), 2);
        huts.push_back(static_cast<POI*>(f->childAt(0)));
        tours.push_back(static_cast<Path*>(f->childAt(1)));
        for (KtGeoObject* o : { static_cast<KtGeoObject*>(f), static_cast<KtGeoObject*>(huts.back()),
                 static_cast<KtGeoObject*>(tours.back()) })
            ids.insert(o->id.toUInt64());
        EXPECT_EQ(tours.back()->linkedPointAt(1)->linkID(), huts.back()->id.toUInt64());
        EXPECT_EQ(huts.back()->linkedIds(), (std::set<std::uint64_t> { tours.back()->id.toUInt64() }));
    }
    EXPECT_EQ(ids.size(), 9) << "every object bears an identifier of its own";

    // The second copy's hut moved: its own tour follows, the others stay.
    const P2D kept[] = { tours[0]->pointPosition(1), tours[2]->pointPosition(1) };
    const P2D moved(3509700, 5409500);
    huts[1]->setMapPosition(moved);
    huts[1]->updateLinkedPaths(false);
    EXPECT_NEAR(tours[1]->pointPosition(1).x, moved.x, 1e-6);
    EXPECT_EQ(tours[0]->pointPosition(1), kept[0]);
    EXPECT_EQ(tours[2]->pointPosition(1), kept[1]);

    objects->clear();
    objects->clearModified();
}

} // namespace added_project_links_test
