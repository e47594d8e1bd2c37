// The main window's view commands: switching between the 2D and the 3D page, full screen, the map
// selection menu, the folding side panel and the search result marker.
#include "OrbelGUI/WinPyrel.h"

#include "OrbelGUI/mainwindow/KtButton.h"
#include "OrbelGUI/mainwindow/KtRibbon.h"
#include "OrbelGUI/mainwindow/KtTabWidget.h"
#include "app/VersionControl.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/coords/CoordManager.h"
#include "geoobjects/poi/POI.h"
#include "platform/offscreen/TopLevelRelease.h"
#include "views/Win2D.h"
#include "views/Win3D.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QVariant>

#include <cstdio>

void WinPyrel::slot_look_map_switch()
{
    if (!tb_look_map_switch->isEnabled())
        return;
    widgetStack->setCurrentIndex(is2DPageCurrent() ? 1 : 0);
    const QString icons = QStringLiteral(":/Zenova_Icons/ZenovaGUI/Icon/");
    if (is2DPageCurrent()) {
        tb_look_map_switch->setIcon(QIcon(icons + QStringLiteral("3D_32.png")));
        tb_orient_place_3Dto2D->setIcon(QIcon(icons + QStringLiteral("3D2D_32.png")));
        tb_orient_place_3Dto2D->setText(tr("2D wie 3D\n"));
    } else {
        tb_look_map_switch->setIcon(QIcon(icons + QStringLiteral("2D_32.png")));
        tb_orient_place_3Dto2D->setIcon(QIcon(icons + QStringLiteral("2D3D_32.png")));
        tb_orient_place_3Dto2D->setText(tr("3D wie 2D\n"));
    }
    rebuildMapMenu();
    updateCommandStates();
}

void WinPyrel::slot2D(bool on)
{
    if (on != is2DPageCurrent())
        slot_look_map_switch();
}

void WinPyrel::slot3D(bool on)
{
    if (on != is3DPageCurrent())
        slot_look_map_switch();
}

namespace {

void moveIntoFrame(QWidget* view, QWidget* frame)
{
    auto* layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(view);
    delete frame->layout();
    frame->setLayout(layout);
    view->setParent(frame, Qt::Widget);
    view->move(0, 0);
    view->show();
    layout->activate();
}

// A window manager slower than the wait below (a loaded machine) still takes its frame away later,
// and as it does it unmaps the view wherever the view is by then: moved into the page before that,
// the view would stay hidden there while the program takes it as shown. So the hidden view is moved
// only once the manager has let go of it, however long that takes, while the program goes on. Full
// screen again meanwhile, the view is shown and no longer waits to be moved.
void moveIntoFrameOnceLetGo(const QPointer<QWidget>& view, const QPointer<QWidget>& frame)
{
    if (!view || !frame || !view->isWindow() || view->isVisible())
        return;
    if (platform::waitUntilWindowManagerLetsGo(view->winId(), 0))
        moveIntoFrame(view, frame);
    else
        QTimer::singleShot(10, view, [view, frame] { moveIntoFrameOnceLetGo(view, frame); });
}

} // namespace

void WinPyrel::embedView(QWidget* view, QWidget* frame)
{
    if (view->isWindow()) {
        // The full-screen view goes back into the page. A window manager that framed it takes the
        // frame away once it sees the view withdrawn, and puts the view onto the screen's root as
        // it does: moved into the page before that, the view would land on the root again and
        // show as a window of its own over the ribbon (two Alt+V pairs in ten with a window
        // manager). So it is hidden first and moved once the manager has let go of it.
        view->hide();
        if (QGuiApplication::platformName() == QLatin1String("xcb")
            && !platform::waitUntilWindowManagerLetsGo(view->winId(), 2000)) {
            std::fprintf(stderr, "The window manager kept its frame around the full-screen view\r\n");
            moveIntoFrameOnceLetGo(view, frame);
            return;
        }
    } else {
        view->setVisible(true);
    }
    moveIntoFrame(view, frame);
}

void WinPyrel::shareViewKeys(QMainWindow* view, bool fullScreen)
{
    // Many of the views' own actions carry the key of a ribbon button (F8, Ctrl+P, Ctrl+C, Alt+V,
    // Ctrl+Alt+K, ...) or of a ribbon tab's mnemonic (Alt+H for "&Hilfe"). Two shortcuts of one key
    // are ambiguous, and Qt hands such a key to its owners in turn: every other press does nothing.
    // A widget context does not keep them apart, since a click into the 3D view gives the focus to
    // the view window itself. So while the views sit in the window, such an action lets go of its
    // key and the ribbon alone takes it; while the view fills the screen, the action holds its key
    // in its own window and the button's key rests. The key is kept on the action meanwhile.
    static const char* const sharedKey = "sharedViewKey";
    const QList<KtButton*> buttons = findChildren<KtButton*>();
    QList<QKeySequence> tabKeys;
    for (int i = 0; i < Ribbon->count(); ++i)
        tabKeys << QKeySequence::mnemonic(Ribbon->tabText(i));
    for (QAction* action : view->actions()) {
        const QVariant kept = action->property(sharedKey);
        const QKeySequence key = kept.isValid() ? kept.value<QKeySequence>() : action->shortcut();
        if (key.isEmpty() || action->shortcutContext() == Qt::ApplicationShortcut)
            continue;
        bool shared = tabKeys.contains(key);
        for (KtButton* button : buttons) {
            QShortcut* buttonKey = button->keyShortcut();
            if (!buttonKey || buttonKey->key() != key)
                continue;
            shared = true;
            buttonKey->setEnabled(!fullScreen);
        }
        if (!shared)
            continue;
        action->setProperty(sharedKey, QVariant::fromValue(key));
        action->setShortcutContext(Qt::WindowShortcut);
        action->setShortcut(fullScreen ? key : QKeySequence());
    }
}

void WinPyrel::slotFullscreen2D(bool on)
{
    if (on == fullScreen2D)
        return;
    if (on) {
        other3DWasVisible = window3D->isVisible();
        flags2D = window2D->windowFlags();
        // Full screen, the position read-outs stay in sight whatever the user chose for the page.
        window2D->statusBar()->show();
        window2D->setParent(this, Qt::Window);
        window2D->move(0, 0);
        window2D->show();
        window2D->showFullScreen();
        window2D->actionFullscreen->setChecked(true);
        shareViewKeys(window2D, true);
    } else {
        if (other3DWasVisible && VersionControl::instance()->mode3D())
            window3D->show();
        window2D->showNormal();
        embedView(window2D, Fenster2D);
        window2D->updateStatusBar();
        window2D->actionFullscreen->setChecked(false);
        shareViewKeys(window2D, false);
    }
    fullScreen2D = on;
}

void WinPyrel::slotFullscreen3D(bool on)
{
    if (on == fullScreen3D)
        return;
    if (on) {
        other2DWasVisible = window2D->isVisible();
        flags3D = window3D->windowFlags();
        window3D->statusBar()->show();
        window3D->setParent(this, Qt::Window);
        window3D->move(pos());
        window3D->show();
        window3D->showFullScreen();
        window3D->actionFullscreen->setChecked(true);
        shareViewKeys(window3D, true);
    } else {
        if (other2DWasVisible)
            window2D->show();
        window3D->showNormal();
        embedView(window3D, Fenster3D);
        window3D->actionFullscreen->setChecked(false);
        shareViewKeys(window3D, false);
    }
    fullScreen3D = on;
}

void WinPyrel::slot_look_map_fullscreen()
{
    if (!ribbonCommand(tb_look_map_fullscreen, 1))
        return;
    if (is3DPageCurrent())
        slotFullscreen3D(true);
    else
        slotFullscreen2D(true);
}

void WinPyrel::rebuildMapMenu()
{
    if (!mapSelectMenu)
        return;
    mapSelectMenu->clear();
    mapActions.clear();
    const VersionControl* product = VersionControl::instance();
    const bool page3D = is3DPageCurrent();
    const int count = page3D ? product->dataBasis3DCount() : product->dataBasis2DCount();
    const int current = page3D ? product->dataBasis3DIndex() : product->dataBasis2DIndex();
    for (int index = 0; index < count; ++index) {
        QString name;
        if (page3D) {
            const DataBasis3D* basis = product->dataBasis3D(index);
            if (!basis)
                continue;
            name = basis->name;
        } else {
            const DataBasis2D* basis = product->dataBasis2D(index);
            if (!basis)
                continue;
            name = basis->name;
        }
        while (static_cast<int>(mapActions.size()) < index)
            mapActions.push_back(nullptr);
        QAction* action = mapSelectMenu->addAction(name);
        action->setCheckable(true);
        action->setChecked(index == current);
        mapActions.push_back(action);
    }
}

void WinPyrel::slot_Map_Selected(QAction* action)
{
    int found = -1;
    for (int i = 0; i < static_cast<int>(mapActions.size()); ++i)
        if (action && mapActions[static_cast<size_t>(i)] == action)
            found = i;
    if (found < 0)
        return;
    if (is3DPageCurrent())
        window3D->slotSelectDatabasis(found);
    else
        window2D->slotSelectDatabasis(found);
    rebuildMapMenu();
}

void WinPyrel::toggleSidePanel()
{
    toolBox->setVisible(!toolBox->isVisible());
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    resizeTools->setCursor(toolBox->isVisible() ? *foldCursor : *unfoldCursor);
    QApplication::processEvents(QEventLoop::AllEvents, 20);
}

void WinPyrel::slot_Scaler()
{
    toggleSidePanel();
}

void WinPyrel::slot_look_content_vector()
{
    if (!ribbonCommand(tb_look_content_vector, 1))
        return;
    if (!toolBox->isVisible())
        toggleSidePanel();
    toolBox->setCurrentWidget(page_Vektor);
}

void WinPyrel::slot_orient_place_search()
{
    if (!ribbonCommand(tb_orient_place_search, 2))
        return;
    if (!toolBox->isVisible())
        toggleSidePanel();
    toolBox->setCurrentWidget(page_SuchenV5);
}

void WinPyrel::showSearchMarker(double longitude, double latitude, bool visible)
{
    if (!VersionControl::instance()->searchPOI())
        return;
    // The marker belongs to no project: placing it must not ask to save one at exit.
    GeoObjectManager* manager = GeoObjectManager::instance();
    const bool wasModified = manager->isModified();
    if (!searchMarker) {
        // A picture sign in both views: a point made without draw types has no sign to draw.
        searchMarker = new POI(0, 0);
        searchMarker->setName(QString());
        searchMarker->addToScene(manager->dispManager2D(), manager->dispManager3D());
        searchMarker->setPicFileName(0, QStringLiteral("select.tif"));
        searchMarker->setPicFileName(1, QStringLiteral("pfeil.tif"));
        searchMarker->setBorderType(0, 0);
        searchMarker->setBorderType(1, 0);
        searchMarker->setArrowType(0);
        searchMarker->setHeight(1, 10.0f);
    }
    P2D map;
    CoordManager::instance()->geoToMap(P2D(longitude, latitude), map);
    // The point derives its scene position, with the terrain height there, from the map position.
    searchMarker->setMapPosition(map);
    searchMarker->setVisible(visible);
    if (!wasModified)
        manager->setModified(false);
}

void WinPyrel::setSearchMarkerVisible(bool visible)
{
    if (!searchMarker)
        return;
    searchMarker->setVisible(visible);
    slotUpdate3D();
    slotUpdate2D();
}
