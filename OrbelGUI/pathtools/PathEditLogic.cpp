#include "OrbelGUI/pathtools/PathEditLogic.h"

#include "geoobjects/KtGeoObject.h"
#include "geoobjects/path/Path.h"

PathEditLogic* PathEditLogic::instance()
{
    static PathEditLogic* logic = new PathEditLogic;
    return logic;
}

bool PathEditLogic::isLineCurrent() const
{
    return current && current->type() == GEO_PATH && static_cast<Path*>(current)->drawType() == 5;
}

bool PathEditLogic::isPolygonCurrent() const
{
    return current && current->type() == GEO_PATH && static_cast<Path*>(current)->drawType() == 6;
}

bool PathEditLogic::isCurrentLocked() const
{
    return current && current->isLocked();
}

void PathEditLogic::setCurrentObject(KtGeoObject* object)
{
    current = object;
    announce();
}

void PathEditLogic::resetAddModes()
{
    addAtBegin = addAtEnd = addBefore = addAfter = false;
    announce();
}

void PathEditLogic::update()
{
    announce();
}

void PathEditLogic::announce()
{
    if (notifying)
        return;
    notifying = true;
    emit signalUpdate();
    notifying = false;
}

void PathEditLogic::setMode(bool& mode, bool on)
{
    // Switching one on switches the others off; switching one off leaves them.
    if (on)
        addAtBegin = addAtEnd = addBefore = addAfter = false;
    mode = on;
    announce();
}

void PathEditLogic::slotAddPointAtBegin(bool on)
{
    setMode(addAtBegin, on);
}

void PathEditLogic::slotAddPointAtEnd(bool on)
{
    setMode(addAtEnd, on);
}

void PathEditLogic::slotAddPointBeforeCurrent(bool on)
{
    setMode(addBefore, on);
}

void PathEditLogic::slotAddPointAfterCurrent(bool on)
{
    setMode(addAfter, on);
}

void PathEditLogic::slotDeleteCurrent() {}
void PathEditLogic::slotSplitPath() {}
void PathEditLogic::slotReversePath() {}
void PathEditLogic::slotSetBridge() {}
void PathEditLogic::slotDelBridge() {}
