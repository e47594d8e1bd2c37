/*
 * Finds the edited point anew by its identifier at each undo or redo, so no pointer to a deleted
 * point is kept; an identifier that belongs to another kind of object counts as not found.
 */
#include "geoobjects/poi/CmdPoiChanged.h"

#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/poi/POI.h"

namespace {

POI* findPoint(const KtGUID& id)
{
    for (KtGeoObject* object : GeoObjectManager::instance()->allObjects())
        if (object->id == id)
            return object->type() == GEO_POI ? static_cast<POI*>(object) : nullptr;
    return nullptr;
}

} // namespace

CmdPoiChanged::CmdPoiChanged(const QString& text)
    : QtCommand(text)
{
}

void CmdPoiChanged::undo()
{
    if (id.isNull())
        return;
    if (POI* point = findPoint(id))
        point->applyState(POIState(before));
    GeoObjectManager::instance()->sendSigUndoOccured(id);
}

void CmdPoiChanged::redo()
{
    // Edits recorded without an after state are not redone.
    if (id.isNull() || !after)
        return;
    if (POI* point = findPoint(id))
        point->applyState(POIState(*after));
}
