// The ribbon's commands that the main window forwards to the map windows and the object tools.
#include "OrbelGUI/WinPyrel.h"

#include "OrbelGUI/mainwindow/KtButton.h"
#include "OrbelGUI/mainwindow/KtRibbon.h"
#include "OrbelGUI/mainwindow/KtTabWidget.h"
#include "OrbelGUI/mainwindow/Link2ToggleAction.h"
#include "OrbelGUI/mainwindow/WinRouting.h"
#include "OrbelGUI/objectmanager/WinObject.h"
#include "OrbelGUI/pathtools/PathEditLogic.h"
#include "OrbelGUI/profile/WinProfile.h"
#include "app/config/ConfigManager.h"
#include "views/Viewer2D.h"
#include "views/WVentora.h"
#include "views/Win2D.h"
#include "views/Win3D.h"

#include <QAction>
#include <QStackedWidget>

// Pairs ribbon buttons with the views' own actions. The zoom, pan and measuring slots below never
// touch these actions themselves, so a button missing from this list would pass ribbonCommand and
// refresh states without its slot switching any mode. All the partners but the light belong to the
// 2D window. The buttons, window2D and window3D must exist before this runs.
void WinPyrel::createLinks()
{
    links.emplace_back(new Link2ToggleAction(tb_orient_move2d_zoomin, window2D->AZoom));
    links.emplace_back(new Link2ToggleAction(tb_orient_move2d_zoomout, window2D->AZoomOut));
    links.emplace_back(new Link2ToggleAction(tb_orient_move2d_pan, window2D->APan));
    links.emplace_back(new Link2ToggleAction(tb_orient_measure_length, window2D->ADistance));
    links.emplace_back(new Link2ToggleAction(tb_orient_measure_area, window2D->AArea));
    links.emplace_back(new Link2ToggleAction(tb_look_map_light, window3D->ALight));
}

void WinPyrel::connectViewModes()
{
    // QAction::changed fires for any property of the action, its text or enabled state included,
    // and carries no value. The slot therefore reads the checked states of all the modes again
    // instead of relying on the sender. ASelect has no button there, but its change still
    // refreshes the others.
    for (QAction* mode : { window2D->APan, window2D->AZoom, window2D->ADistance, window2D->AArea, window2D->AZoomOut,
             window2D->ASelect })
        connect(mode, &QAction::changed, this, &WinPyrel::slot_modeActionChanged);
    for (QAction* line : { window2D->actionAddPointAtBegin, window2D->actionAddPointAtEnd,
             window2D->actionAddPointBeforeCurrentPos, window2D->actionAddPointAfterCurrentPos })
        connect(line, &QAction::changed, this, &WinPyrel::slot_lineActionChanged);
    // Here toggled is used, since it passes the new state along and fires only when the checked
    // state really changes. Each slot then sets just its own button.
    connect(objects->createTextPointAction, &QAction::toggled, this, &WinPyrel::slot_textpoi_changed);
    connect(objects->createImagePointAction, &QAction::toggled, this, &WinPyrel::slot_picpoi_changed);
    connect(objects->createMarkerPointAction, &QAction::toggled, this, &WinPyrel::slot_markerpoi_changed);
    connect(objects->createAnnotationAction, &QAction::toggled, this, &WinPyrel::slot_annotation_changed);
    connect(objects, &WinObject::sigPathActive, this, &WinPyrel::slot_Path_Selected);
    connect(PathEditLogic::instance(), &PathEditLogic::signalUpdate, this, &WinPyrel::slot_lpiupdate);
    // The profile window can be closed without the ribbon, so its signal is what unchecks the two
    // profile buttons.
    connect(WinProfile::instance(), &WinProfile::closed, this, &WinPyrel::slot_Profile_closed);
    // The profile window sits beside the object manager: its markers reach it through here.
    connect(WinProfile::instance(), &WinProfile::sigAddMarker, objects, &WinObject::slotMarkDistPos);
    // Full screen: the views' own switches and their actions.
    connect(window3D->view(), &WVentora::sigFullscreenMode, this, &WinPyrel::slotFullscreen3D);
    connect(window2D->view(), &Viewer2D::sigFullscreenMode, this, &WinPyrel::slotFullscreen2D);
    // The action and the view's signal end in the same slot, which returns at once when the wanted
    // state is already reached. The slot's own setChecked on this action emits toggled but not
    // triggered, so it does not call itself again.
    connect(window2D->actionFullscreen, &QAction::triggered, this, &WinPyrel::slotFullscreen2D);
    connect(window3D->actionFullscreen, &QAction::triggered, this, &WinPyrel::slotFullscreen3D);
    // Both views start inside the window, so their actions give up the keys that a ribbon button
    // or tab also uses. The buttons with their shortcuts and the tab texts must be in place by
    // now, as the keys are compared with them once, here, and again only when full screen changes.
    shareViewKeys(window2D, false);
    shareViewKeys(window3D, false);
}

// Copies all five states on each call rather than flipping one button. If pan goes off and zoom
// comes on, two signals may arrive; the first pass can show an in-between state, the last one
// shows the final state.
void WinPyrel::slot_modeActionChanged()
{
    tb_orient_move2d_pan->setChecked(window2D->APan->isChecked());
    tb_orient_move2d_zoomin->setChecked(window2D->AZoom->isChecked());
    tb_orient_move2d_zoomout->setChecked(window2D->AZoomOut->isChecked());
    tb_orient_measure_area->setChecked(window2D->AArea->isChecked());
    tb_orient_measure_length->setChecked(window2D->ADistance->isChecked());
}

// The same four buttons are also set by slot_lpiupdate, from the path editing logic. Here the
// source is the 2D window's actions, so both sources have to agree for the buttons to stay steady.
void WinPyrel::slot_lineActionChanged()
{
    tb_line_points_start->setChecked(window2D->actionAddPointAtBegin->isChecked());
    tb_line_points_end->setChecked(window2D->actionAddPointAtEnd->isChecked());
    tb_line_points_before->setChecked(window2D->actionAddPointBeforeCurrentPos->isChecked());
    tb_line_points_after->setChecked(window2D->actionAddPointAfterCurrentPos->isChecked());
}

// Pulls the four insertion modes from the logic, because the signal is handled without arguments.
// The setters leave a button alone that already shows its mode.
void WinPyrel::slot_lpiupdate()
{
    const PathEditLogic* logic = PathEditLogic::instance();
    slot_lpiafter(logic->isAddAfterCurrent());
    slot_lpibefore(logic->isAddBeforeCurrent());
    slot_lpistart(logic->isAddAtBegin());
    slot_lpiend(logic->isAddAtEnd());
}

// The button's checked state, read after ribbonCommand has agreed, is the state wanted for the
// layer. The window is given that value and not a request to toggle, so button and view cannot
// drift apart by one click. Grid and scale bar work the same way.
void WinPyrel::slot_look_content_layer()
{
    if (ribbonCommand(tb_look_content_layer, 1))
        window2D->slotPhotolayer(tb_look_content_layer->isChecked());
}

void WinPyrel::slot_look_scale_grid()
{
    if (ribbonCommand(tb_look_scale_grid, 1))
        window2D->slotShowGrid(tb_look_scale_grid->isChecked());
}

void WinPyrel::slot_look_scale_scalebar()
{
    if (ribbonCommand(tb_look_scale_scalebar, 1))
        window2D->slotScaleBar(tb_look_scale_scalebar->isChecked());
}

void WinPyrel::slot_look_tour_profile()
{
    if (!tb_look_tour_profile->isEnabled())
        return;
    WinProfile* profile = WinProfile::instance();
    // Decided by the window's real visibility, not by the button, which a click may already have
    // flipped. With the window hidden, show is true, the window opens and both buttons end up
    // checked.
    const bool show = !profile->isVisible();
    if (show)
        window2D->slotWinProfile();
    else
        profile->hide();
    // Set last, so that this result overrides what the click or the hiding did to the buttons.
    // Both get it because either can open or close the one profile window.
    tb_look_tour_profile->setChecked(show);
    tb_line_analyse_profile->setChecked(show);
}

void WinPyrel::slot_line_analyse_profile()
{
    // Shares the whole toggle, so the enabled state of tb_look_tour_profile decides for this
    // button too.
    slot_look_tour_profile();
}

void WinPyrel::slot_look_print_this()
{
    if (!ribbonCommand(tb_look_print_this, 1))
        return;
    // The page in front decides which view prints; the screenshot and copy commands choose in the
    // same way.
    if (is3DPageCurrent())
        window3D->slotPrint();
    else
        window2D->slotPrint();
}

void WinPyrel::slot_look_print_line()
{
    if (ribbonCommand(tb_look_print_line, 1))
        window2D->slotPrintLine();
}

void WinPyrel::slot_look_export_screenshot()
{
    if (!ribbonCommand(tb_look_export_screenshot, 1))
        return;
    if (is3DPageCurrent())
        window3D->slotSave();
    else
        window2D->slotSave();
}

void WinPyrel::slot_look_export_copy()
{
    if (!ribbonCommand(tb_look_export_copy, 1))
        return;
    if (is3DPageCurrent())
        window3D->slotCopy();
    else
        window2D->slotCopy();
}

// Only refreshes the command states. The zoom mode itself is changed through the pair made in
// createLinks; the same holds for zooming out, panning and the two measuring commands.
void WinPyrel::slot_orient_move2d_zoomin()
{
    if (ribbonCommand(tb_orient_move2d_zoomin, 2))
        updateCommandStates();
}

void WinPyrel::slot_orient_move2d_zoomout()
{
    if (ribbonCommand(tb_orient_move2d_zoomout, 2))
        updateCommandStates();
}

void WinPyrel::slot_orient_move2d_pan()
{
    if (ribbonCommand(tb_orient_move2d_pan, 2))
        updateCommandStates();
}

void WinPyrel::slot_orient_measure_length()
{
    if (ribbonCommand(tb_orient_measure_length, 2))
        updateCommandStates();
}

void WinPyrel::slot_orient_measure_area()
{
    if (ribbonCommand(tb_orient_measure_area, 2))
        updateCommandStates();
}

void WinPyrel::slot_orient_move2d_zoomselected()
{
    if (ribbonCommand(tb_orient_move2d_zoomselected, 2))
        window2D->slotZoomOnSelection();
}

void WinPyrel::slot_orient_cam3d_birdview()
{
    if (ribbonCommand(tb_orient_cam3d_birdview, 2))
        window3D->slotBirdView();
}

void WinPyrel::slot_orient_cam3d_straight()
{
    if (ribbonCommand(tb_orient_cam3d_straight, 2))
        window3D->slotStraight();
}

void WinPyrel::slot_orient_cam3d_left()
{
    if (ribbonCommand(tb_orient_cam3d_left, 2))
        window3D->slotLeft();
}

void WinPyrel::slot_orient_cam3d_right()
{
    if (ribbonCommand(tb_orient_cam3d_right, 2))
        window3D->slotRight();
}

void WinPyrel::slot_orient_place_home()
{
    if (!ribbonCommand(tb_orient_place_home, 2))
        return;
    if (is3DPageCurrent()) {
        window3D->slotViewAll();
        return;
    }
    // Without a stored 2D start view the view stays where it is.
    const P3D start = ConfigManager::instance()->startView2D;
    // One component other than zero is enough to count as a stored view: (0, 0, 5) is applied,
    // while (0, 0, 0) means none is stored.
    if (start.x != 0 || start.y != 0 || start.z != 0)
        window2D->view()->setStartView(start);
}

void WinPyrel::slot_orient_place_3Dto2D()
{
    if (!ribbonCommand(tb_orient_place_3Dto2D, 2))
        return;
    // The page in front is the one brought in line with the other. slot_look_map_switch changes
    // the button's icon and text with the page, so its choice and this one must keep matching.
    if (is3DPageCurrent())
        window3D->slot2D3D();
    else
        window2D->slot3D2D();
}

void WinPyrel::slot_line_attributes_tunnel()
{
    if (ribbonCommand(tb_line_attributes_tunnel, 4))
        PathEditLogic::instance()->slotSetBridge();
}

void WinPyrel::slot_line_attributes_deltunnel()
{
    if (ribbonCommand(tb_line_attributes_deltunnel, 4))
        PathEditLogic::instance()->slotDelBridge();
}

void WinPyrel::slot_line_edit_reverse()
{
    if (ribbonCommand(tb_line_edit_reverse, 4))
        PathEditLogic::instance()->slotReversePath();
}

void WinPyrel::slot_line_edit_split()
{
    if (ribbonCommand(tb_line_edit_split, 4))
        PathEditLogic::instance()->slotSplitPath();
}

void WinPyrel::slot_line_points_start()
{
    if (!ribbonCommand(tb_line_points_start, 4))
        return;
    // Passes on the checked state, so a second click ends the mode again. The states are refreshed
    // afterwards, when the logic already knows the new mode; the other three insertion commands
    // keep this order.
    PathEditLogic::instance()->slotAddPointAtBegin(tb_line_points_start->isChecked());
    updateCommandStates();
}

void WinPyrel::slot_line_points_before()
{
    if (!ribbonCommand(tb_line_points_before, 4))
        return;
    PathEditLogic::instance()->slotAddPointBeforeCurrent(tb_line_points_before->isChecked());
    updateCommandStates();
}

void WinPyrel::slot_line_points_after()
{
    if (!ribbonCommand(tb_line_points_after, 4))
        return;
    PathEditLogic::instance()->slotAddPointAfterCurrent(tb_line_points_after->isChecked());
    updateCommandStates();
}

void WinPyrel::slot_line_points_end()
{
    if (!ribbonCommand(tb_line_points_end, 4))
        return;
    PathEditLogic::instance()->slotAddPointAtEnd(tb_line_points_end->isChecked());
    updateCommandStates();
}

void WinPyrel::slot_line_points_delete()
{
    // The route points of the selected route flags go first, whether or not the button is enabled.
    if (routingPanel)
        routingPanel->slotDeleteSelectedPoint();
    if (!ribbonCommand(tb_line_points_delete, 4))
        return;
    PathEditLogic::instance()->slotDeleteCurrent();
    updateCommandStates();
}

// Shared by the four point commands. A click that switches the button on resets the creation modes
// and then triggers the action. A click that switches it off skips the reset, so the trigger
// toggles the running action off, and its toggled(false) unchecks the button through the matching
// slot.
void WinPyrel::createPoint(KtButton* button, QAction* creation, bool switchTo2D)
{
    if (!ribbonCommand(button, 3))
        return;
    // Must be read before the loop below, which checks this button in either case and so wipes out
    // what the click did.
    const bool wasChecked = button->isChecked();
    for (KtButton* b :
        { tb_create_object_textpoi, tb_create_object_picpoi, tb_create_object_marker, tb_create_object_annotation })
        b->setChecked(b == button);
    updateCommandStates();
    if (wasChecked)
        objects->resetCreateModes(nullptr);
    // Triggering works like a click on the action: a checkable one flips its state, so the result
    // depends on the reset above having run or not.
    creation->activate(QAction::Trigger);
    toolBox->setCurrentWidget(page_Objekte);
    // slot_look_map_switch flips between the pages, so it may only be called while the 3D page is
    // in front; from the 2D page it would lead away from the map.
    if (switchTo2D && is3DPageCurrent())
        slot_look_map_switch();
}

void WinPyrel::slot_create_object_textpoi()
{
    createPoint(tb_create_object_textpoi, objects->createTextPointAction, false);
}

void WinPyrel::slot_create_object_picpoi()
{
    createPoint(tb_create_object_picpoi, objects->createImagePointAction, false);
}

void WinPyrel::slot_create_object_marker()
{
    // Markers and annotations bring the 2D page forward, while text and picture points leave the
    // current page as it is.
    createPoint(tb_create_object_marker, objects->createMarkerPointAction, true);
}

void WinPyrel::slot_create_object_annotation()
{
    createPoint(tb_create_object_annotation, objects->createAnnotationAction, true);
}
