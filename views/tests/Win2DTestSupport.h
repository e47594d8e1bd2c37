#pragma once

// The 2D map window in a window of its own under an X server (xvfb-run), over the product of the
// view tests, with a fake main window that answers object queries as the real one does (the view's
// drawables at the position), a fake object window and a prompter that answers the questions.

#include "ViewTestSupport.h"

#include "OrbelGUI/objectmanager/WinLinePOIConnect.h"
#include "app/Prompt.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/KtGeoObject.h"
#include "geoobjects/QtUndoStack.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathPoint.h"
#include "geoobjects/poi/POI.h"
#include "geoobjects/poi/POIDrawable2D.h"
#include "views/MainWindowServices.h"
#include "views/Win2D.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QListWidget>
#include <QMouseEvent>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

namespace win2dtest {

using namespace viewtest;

// Answers every question with the button chosen by the test and records what was asked; dialogs run
// through execDialog, which the test can fill before they are accepted.
struct AnsweringPrompter : Prompter {
    AnsweringPrompter() { before = setPrompter(this); }
    ~AnsweringPrompter() override { setPrompter(before); }
    QMessageBox::StandardButton message(PromptIcon, QWidget*, const QString& title, const QString& text,
        QMessageBox::StandardButtons, QMessageBox::StandardButton) override
    {
        titles << title;
        texts << text;
        return QMessageBox::Ok;
    }
    int choice(PromptIcon, QWidget*, const QString& title, const QString& text, const QStringList& buttonTexts, int,
        int escapeIndex) override
    {
        titles << title;
        texts << text;
        buttons.push_back(buttonTexts);
        return answer < 0 ? escapeIndex : answer;
    }
    QString saveFileName(QWidget*, const QString&, const QString& path, const QString&) override
    {
        startPaths << path;
        return saveAs;
    }
    // The filter chosen is saveFilter, when the test names one.
    QString saveFileNameAndFilter(QWidget* parent, const QString& caption, const QString& path, const QString& filter,
        QString* selectedFilter) override
    {
        if (selectedFilter && !saveFilter.isEmpty())
            *selectedFilter = saveFilter;
        return saveFileName(parent, caption, path, filter);
    }
    int execDialog(QDialog* dialog) override
    {
        ++dialogs;
        if (onDialog)
            onDialog(dialog);
        return dialogAnswer;
    }

    Prompter* before = nullptr;
    QStringList titles;
    QStringList texts;
    std::vector<QStringList> buttons;
    QStringList startPaths;
    QString saveFilter;
    int answer = -1; // -1: escape
    QString saveAs;
    int dialogs = 0;
    int dialogAnswer = QDialog::Accepted;
    std::function<void(QDialog*)> onDialog;
};

struct FakeObjectWindow : ObjectWindowLink {
    void zoomToObjects(const std::vector<KtGeoObject*>& objects) override { zoomed = objects; }
    void addNewObject(KtGeoObject* object) override
    {
        added.push_back(object);
        GeoObjectManager::instance()->addObject(object);
    }
    void setListMultiSelection(bool multi) override { multiSelectionCalls.push_back(multi); }
    void endCreationMode() override { ++endedCreation; }
    std::vector<KtGeoObject*> zoomed;
    std::vector<KtGeoObject*> added;
    std::vector<bool> multiSelectionCalls;
    int endedCreation = 0;
};

struct FakeMainWindow : MainWindowServices {
    QWidget* mainWindowWidget() override { return nullptr; }
    bool camera3D(Camera&) override { return false; }
    PathEditState pathEditState() override { return PathEditState(); }
    void slotActivateSelection(bool on) override
    {
        selection = on;
        if (window)
            window->setSelectionActive(on);
    }
    void slotActivatePicking(bool on) override
    {
        picking.push_back(on);
        if (window)
            window->setPickMode(on);
    }
    void slotUpdate3D() override { ++updates3D; }
    void showProfile(Path* path) override
    {
        ++profiles;
        profilePath = path;
    }
    bool printImage(const QImage& image, int mode, const BBox2D& area) override
    {
        printed = image;
        printMode = mode;
        printArea = area;
        return true;
    }
    bool hasLinePrinter() override { return true; }
    void printAlongSelectedLine() override { ++linePrints; }
    ObjectWindowLink* objectWindow() override { return &objects; }
    LinePoiConnectQuestion* createLinePoiConnectQuestion(QWidget*) override { return new WinLinePOIConnect; }

    Win2D* window = nullptr;
    bool selection = false;
    std::vector<bool> picking;
    int updates3D = 0;
    int profiles = 0;
    Path* profilePath = nullptr;
    QImage printed;
    int printMode = 0;
    BBox2D printArea;
    int linePrints = 0;
    FakeObjectWindow objects;
};

class Win2DTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "no X display: run the view tests under xvfb-run";
        setUpTestProduct();
        // Neither vector features nor the data notice label, also after a case that read the demo.
        VersionControl::instance()->setValue(QStringLiteral("FEATURES"), QStringLiteral("False"));
        VersionControl::instance()->setValue(QStringLiteral("DRAWCOPYRIGHT2D"), QStringLiteral("False"));
        ConfigManager::instance()->map2DShowState = true;
        QtUndoStack::instance(1)->clear();
        setMainWindowServices(&fake);
        // The X pointer away from the window: its real moves, which arrive later, would be taken
        // for the test's.
        QCursor::setPos(1279, 1023);
        QCoreApplication::processEvents();

        window = std::make_unique<Win2D>(nullptr);
        fake.window = window.get();
        view = window->view();
        // A data basis of the demo may ask for the notice label: the off-screen picture leaves it out.
        VersionControl::instance()->setValue(QStringLiteral("DRAWCOPYRIGHT2D"), QStringLiteral("False"));
        view->setFixedSize(viewWidth, viewHeight);
        window->show();
        // Mapped, too: before the window system maps the window, updateGL draws nothing (and the signs
        // would not know their boxes).
        ASSERT_TRUE(within(
            [&] { return view->isVisible() && view->testAttribute(Qt::WA_Mapped) && camera().width == viewWidth; }));
        QCoreApplication::processEvents();
        manager = GeoObjectManager::instance();
        manager->clear();
        manager->setDispManager2D(view->displayOpenGL());
        manager->setDisplayOffsetsActive(false);
        manager->setFadingCount(0);
        // The main window's answer to an object query: the view's drawables at the position.
        QObject::connect(window.get(), &Win2D::sigGetSelectedDrawables2D, window.get(), [this](P2D p, int radius) {
            const std::vector<DrawableObject*> found = view->displayOpenGL()->drawablesAt(p.x, p.y, radius);
            if (!found.empty())
                window->slotGetSelectedDrawables2D(found);
        });
        setHeight(10000);
    }
    void TearDown() override
    {
        manager->clear();
        manager->setDispManager2D(nullptr);
        manager->setDisplayOffsetsActive(false);
        QtUndoStack::instance(1)->clear();
        fake.window = nullptr;
        window.reset();
        setMainWindowServices(nullptr);
    }

    Camera& camera() { return view->displayOpenGL()->camera(); }
    P3D eye() { return camera().eye; }
    // The eye over the map centre at the height; one frame drawn so that the signs know their boxes.
    void setHeight(double height, P2D centre = P2D((mapMinX + mapMaxX) / 2, (mapMinY + mapMaxY) / 2))
    {
        view->setStartView(P3D(centre.x, centre.y, height));
        frame();
    }
    void frame() { view->updateGL(); }
    // The pixel of a map position, and back.
    QPoint pixelOf(const P2D& p)
    {
        const BBox2D area = view->visibleArea();
        return QPoint(int(std::lround((p.x - area.min.x) / area.getWidth() * viewWidth)),
            int(std::lround((area.max.y - p.y) / area.getHeight() * viewHeight)));
    }
    P2D mapOf(QPoint pixel) { return view->pixelToMap(pixel.x(), pixel.y()); }

    // Moves are sent at once (QTest's move goes through the X server's pointer, later); presses and
    // releases through QTest, which gives the application their modifiers.
    void move(QPoint at)
    {
        QMouseEvent event(
            QEvent::MouseMove, at, view->mapToGlobal(at), Qt::NoButton, held, QApplication::keyboardModifiers());
        QApplication::sendEvent(view, &event);
    }
    void press(QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(view, button, modifiers, at);
        held |= button;
    }
    void release(QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier, Qt::MouseButton button = Qt::LeftButton)
    {
        held &= ~Qt::MouseButtons(button);
        QTest::mouseRelease(view, button, modifiers, at);
    }
    // A hover, a press and a release at one place.
    void click(QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        move(at);
        press(at, modifiers);
        release(at, modifiers);
    }
    // A press, a first move of one pixel (as a hand makes it: the hover query after the grab of a
    // line point still finds the line), moves in steps with the button held, a release.
    void drag(QPoint from, QPoint to, int steps = 3, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        move(from);
        press(from, modifiers);
        move(from + QPoint(1, 0));
        for (int i = 1; i <= steps; ++i)
            move(from + (to - from) * i / steps);
        release(to, modifiers);
    }
    void key(int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(window.get(), static_cast<Qt::Key>(code), modifiers);
    }

    // A marker (a square sign, 1.6 x height / 40 x scale around its place) at a map position.
    POI* marker(const P2D& at, double scale = 1.0, const QString& name = QString())
    {
        auto* point = new POI(2, POI::noDrawType3D);
        point->setScaleFactor(0, scale);
        point->setMapPosition(at);
        if (!name.isEmpty())
            point->setName(name);
        manager->addObject(point);
        return point;
    }
    Path* line(const std::vector<P2D>& points, const QString& name = QString())
    {
        auto* path = new Path(5);
        for (const P2D& p : points) {
            PathPoint point;
            point.setPosition(p);
            path->appendPoint(point, false);
        }
        path->updateGeometry(false);
        if (!name.isEmpty())
            path->setName(name);
        manager->addObject(path);
        return path;
    }
    P2D centre() const { return P2D((mapMinX + mapMaxX) / 2, (mapMinY + mapMaxY) / 2); }

    FakeMainWindow fake;
    std::unique_ptr<Win2D> window;
    Viewer2D* view = nullptr;
    GeoObjectManager* manager = nullptr;
    Qt::MouseButtons held = Qt::NoButton;
};

} // namespace win2dtest
