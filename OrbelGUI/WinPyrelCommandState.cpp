// The main window's ribbon command states.
#include "OrbelGUI/WinPyrel.h"

#include "OrbelGUI/mainwindow/RibbonCommandState.h"
#include "OrbelGUI/objectmanager/WinObject.h"
#include "OrbelGUI/pathtools/PathEditLogic.h"
#include "app/VersionControl.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/QtUndoStack.h"
#include "views/Win2D.h"

#include <QAction>

// Gathers the current page, the object selection, the undo state and the photo layer into one
// RibbonCommandInputs and hands it with the window to applyRibbonCommandStates. The path, point
// and tab slots end in updateCommandStates, so a change recomputes the full set of inputs instead
// of patching single buttons. A tab change first ends modes that belong to other tabs, so the
// states are worked out from what is left.
void WinPyrel::updateCommandStates()
{
    RibbonCommandInputs in;
    in.page2D = is2DPageCurrent();
    in.page3D = is3DPageCurrent();
    in.takeSelection(GeoObjectManager::instance()->selectedObjects());
    // Copies what takeSelection has just filled in, so it has to stay below that call.
    in.treeSelected = in.selected;
    const QtUndoStack* undo = QtUndoStack::instance();
    // Without an undo stack the input is simply false.
    in.undo = undo && undo->canUndo();
    in.photos = VersionControl::instance()->photoLayer();
    applyRibbonCommandStates(*this, in);
}

void WinPyrel::slot_Ribbon_Changed(int tab)
{
    // Leaving a tab ends the modes its buttons started.
    if (tab != 2 && !window2D->ASelect->isChecked()) {
        window2D->ASelect->activate(QAction::Trigger);
        setModeButtons(0);
    }
    if (tab != 3)
        objects->resetCreateModes(nullptr);
    PathEditLogic* logic = PathEditLogic::instance();
    if (tab != 4 && logic->isAddModeOn()) {
        logic->slotAddPointAtBegin(false);
        logic->slotAddPointAtEnd(false);
        logic->slotAddPointBeforeCurrent(false);
        logic->slotAddPointAfterCurrent(false);
    }
    updateCommandStates();
}

void WinPyrel::slot_Path_Selected(bool)
{
    updateCommandStates();
}

void WinPyrel::slotPointChanged(int)
{
    updateCommandStates();
}

void WinPyrel::slot_PathPointChanged(int)
{
    updateCommandStates();
}
