// A project whose picture points name pictures that are gone (a moved project, a drive not mounted),
// loaded through the ribbon's "Laden" on the demo installation: one notice names them, and their
// points show the installation's default picture, in this process under an X server.
#include "OrbelGUI/WinPyrel.h"
#include "OrbelGUI/mainwindow/KtButton.h"
#include "OrbelGUI/mainwindow/KtRibbon.h"
#include "formats/project/ProjectManager.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/ObjectContainer.h"
#include "geoobjects/QtUndoStack.h"
#include "geoobjects/poi/POI.h"
#include "geoobjects/poi/POIDrawable2D.h"
#include "testsupport/TempFolder.h"
#include "views/GuiHelpers.h"
#include "views/Viewer2D.h"
#include "views/Win2D.h"
#include "views/tests/ViewTestSupport.h"

#include "MainWindowOnInstallation.h"
#include "OrbelGUI/mainwindow/KtButton.h"
#include "OrbelGUI/mainwindow/KtRibbon.h"

#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>

namespace project_pictures_test {

using viewtest::within;
using namespace mainwindowtest;

TempFolder& scratch()
{
    static TempFolder folder("pictures");
    return folder;
}

// Hands the chosen project file to the open dialog; answers the rest as the suite's prompter does.
class OpeningPrompter : public CancellingPrompter {
public:
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override { return file; }
    QString file;
};

POI* picturePoint(const QString& picture, const P2D& position)
{
    auto* point = new POI(0, 0);
    point->setPicFileNameUnchecked(picture);
    point->setMapPosition(position);
    return point;
}

TEST(ProjectPictures, MissingPicturesAreNamedOnceAndTheirPointsShowTheDefaultPicture)
{
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "no X display: run the program test under xvfb-run";
    WinPyrel* w = mainWindowOnTheDemo(scratch());
    ASSERT_NE(w, nullptr) << "the demo product list";
    ASSERT_TRUE(showActive(w));
    GeoObjectManager* objects = GeoObjectManager::instance();
    objects->clear();
    QtUndoStack::instance()->clear();

    // One picture that is there, seven that are gone (one of them inside a folder of the tree, one
    // named twice).
    const QString present = QString::fromStdString(scratch().file("da.jpg"));
    QImage green(40, 20, QImage::Format_RGB32);
    green.fill(QColor(40, 200, 40));
    ASSERT_TRUE(green.save(present, "JPG"));
    const P2D centre(3506400, 5406400);
    objects->addObject(picturePoint(present, P2D(centre.x - 600, centre.y)));
    QStringList gone;
    for (int i = 1; i <= 6; ++i) {
        gone << QStringLiteral("/media/usb/Urlaub/Bild%1.jpg").arg(i);
        objects->addObject(picturePoint(gone.last(), P2D(centre.x + 100 * i, centre.y)));
    }
    objects->addObject(picturePoint(gone.first(), P2D(centre.x, centre.y + 300)));
    auto* folder = new ObjectContainer();
    folder->setName(QStringLiteral("Ordner"));
    objects->addObject(folder);
    gone << QStringLiteral("C:\\Bilder\\Gipfel.jpg");
    folder->appendChild(picturePoint(gone.last(), centre));
    const QString file = QString::fromStdString(scratch().file("Urlaub.yqt"));
    ASSERT_TRUE(ProjectManager::instance()->saveAs(file, 2.0));
    objects->clear();

    OpeningPrompter answers;
    answers.file = file;
    answers.answers << QMessageBox::No; // do not save the open project before
    setPrompter(&answers);
    w->Ribbon->setCurrentIndex(0);
    QTest::mouseClick(w->tb_file_project_open, Qt::LeftButton);
    setPrompter(&prompter());
    ASSERT_EQ(ProjectManager::instance()->fileName(), file);
    ASSERT_EQ(objects->objectCount(), 10);

    // One notice, with the count and the first five names, the rest counted.
    QStringList notices;
    for (const QString& asked : answers.asked)
        if (asked.startsWith(QStringLiteral("Projekt laden|")))
            notices << asked;
    ASSERT_EQ(notices.size(), 1) << answers.asked.join('\n').toStdString();
    const QString notice = notices.first();
    EXPECT_TRUE(notice.contains(QStringLiteral("7 Bilddateien des Projekts wurden nicht gefunden")))
        << notice.toStdString();
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(notice.contains(gone.at(i))) << gone.at(i).toStdString();
    EXPECT_FALSE(notice.contains(gone.at(5)));
    EXPECT_FALSE(notice.contains(present));
    EXPECT_TRUE(notice.endsWith(QStringLiteral("... und 2 weitere"))) << notice.toStdString();

    // The names stay as stored; the points draw the installation's default picture (a grey frame,
    // 128 x 96), the point whose picture is there its own.
    w->slot2D(true);
    ASSERT_TRUE(zoom2DAroundPosition(centre));
    Viewer2D* view = w->win2D()->view();
    QImage frame;
    ASSERT_TRUE(within(
        [&] {
            view->updateGL();
            frame = view->grabFrameBuffer();
            for (KtGeoObject* object : objects->topLevelObjects())
                if (auto* point = dynamic_cast<POI*>(object))
                    if (static_cast<POIDrawable2D*>(point->drawable2D())->pictureTexture().isNull())
                        return false;
            return true;
        },
        10000))
        << "every picture point has a texture";
    for (KtGeoObject* object : objects->topLevelObjects()) {
        auto* point = dynamic_cast<POI*>(object);
        if (!point)
            continue;
        bool ok = false;
        const QString name = point->picFileName(0, ok);
        const double aspect = static_cast<POIDrawable2D*>(point->drawable2D())->pictureAspect();
        EXPECT_DOUBLE_EQ(aspect, name == present ? 20.0 / 40.0 : 96.0 / 128.0) << name.toStdString();
        EXPECT_TRUE(name == present || gone.contains(name)) << name.toStdString();
    }
    objects->clear();
}

} // namespace project_pictures_test
