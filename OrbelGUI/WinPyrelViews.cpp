// The main window's view commands: switching between the 2D and the 3D page, full screen, the map
// selection menu and the folding side panel.
#include "OrbelGUI/WinPyrel.h"

#include "OrbelGUI/mainwindow/KtButton.h"
#include "OrbelGUI/mainwindow/KtTabWidget.h"
#include "app/VersionControl.h"
#include "views/Win2D.h"
#include "views/Win3D.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>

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

void WinPyrel::embedView(QWidget* view, QWidget* frame)
{
    view->setVisible(true);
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

void WinPyrel::shareFullScreenKey(QAction* viewAction, bool fullScreen)
{
    // The ribbon's full-screen key and the views' own full-screen actions share Alt+V: the ribbon
    // takes it while the views sit in the window, the view's action while its view fills the screen
    // (two at once would be ambiguous and neither would fire).
    viewAction->setShortcutContext(fullScreen ? Qt::WindowShortcut : Qt::WidgetShortcut);
    viewAction->setChecked(fullScreen);
    if (QShortcut* key = tb_look_map_fullscreen->keyShortcut())
        key->setEnabled(!fullScreen);
}

void WinPyrel::slotFullscreen2D(bool on)
{
    if (on == fullScreen2D)
        return;
    if (on) {
        other3DWasVisible = window3D->isVisible();
        flags2D = window2D->windowFlags();
        window2D->setParent(this, Qt::Window);
        window2D->move(0, 0);
        window2D->show();
        window2D->showFullScreen();
        shareFullScreenKey(window2D->actionFullscreen, true);
    } else {
        if (other3DWasVisible && VersionControl::instance()->mode3D())
            window3D->show();
        window2D->showNormal();
        embedView(window2D, Fenster2D);
        window2D->updateStatusBar();
        shareFullScreenKey(window2D->actionFullscreen, false);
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
        window3D->setParent(this, Qt::Window);
        window3D->move(pos());
        window3D->show();
        window3D->showFullScreen();
        shareFullScreenKey(window3D->actionFullscreen, true);
    } else {
        if (other2DWasVisible)
            window2D->show();
        window3D->showNormal();
        embedView(window3D, Fenster3D);
        shareFullScreenKey(window3D->actionFullscreen, false);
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
