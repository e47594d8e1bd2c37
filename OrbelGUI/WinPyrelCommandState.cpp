// The main window's ribbon command states.
#include "OrbelGUI/WinPyrel.h"

#include "OrbelGUI/mainwindow/RibbonCommandState.h"
#include "app/VersionControl.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/QtUndoStack.h"

void WinPyrel::updateCommandStates()
{
    RibbonCommandInputs in;
    in.page2D = is2DPageCurrent();
    in.page3D = is3DPageCurrent();
    in.takeSelection(GeoObjectManager::instance()->selectedObjects());
    in.treeSelected = in.selected;
    const QtUndoStack* undo = QtUndoStack::instance();
    in.undo = undo && undo->canUndo();
    in.photos = VersionControl::instance()->photoLayer();
    applyRibbonCommandStates(*this, in);
}

void WinPyrel::slot_Ribbon_Changed(int)
{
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
