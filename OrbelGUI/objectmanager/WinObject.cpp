#include "OrbelGUI/objectmanager/WinObject.h"

#include "OrbelGUI/pathtools/ObjectListUndo.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/poi/POI.h"
#include "views/GuiHelpers.h"

#include <QAction>
#include <QCoreApplication>

#include <cmath>

WinObject::WinObject()
{
    setObjectName(QStringLiteral("WinObject"));
    const auto command = [this](const char* name, bool checkable = false) {
        auto* action = new QAction(this);
        action->setObjectName(QString::fromLatin1(name));
        action->setCheckable(checkable);
        return action;
    };
    const auto creation = [&command](const char* name) { return command(name, true); };
    createTextPointAction = creation("createTextPointAction");
    createImagePointAction = creation("createImagePointAction");
    createMarkerPointAction = creation("createMarkerPointAction");
    createAnnotationAction = creation("createAnnotationAction");
    selectModeAction = creation("selectModeAction");
    fileImportAction = command("fileImportAction");
    fileExportAction = command("fileExportAction");
    datei_Projekt_Container_expand_Action = command("datei_Projekt_Container_expand_Action");
    datei_Projekt_Container_packing_Action = command("datei_Projekt_Container_packing_Action");
    editDeleteObjectAction = command("editDeleteObjectAction");
    editCopyObjectAction = command("editCopyObjectAction");
    fileConvertPOIAction = command("fileConvertPOIAction");
    createLineAction = command("createLineAction");
    createAreaAction = command("createAreaAction");
    zoomSelection2DAction = command("zoomSelection2DAction");
    zoomSelection3DAction = command("zoomSelection3DAction");
}

bool WinObject::openFile(const QString& fileName)
{
    (void)fileName;
    return false;
}

QString WinObject::safeFileName(const QString& name)
{
    static const QString allowed =
        QString::fromUtf8("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890-.#~'$!_ äöüÄÖÜß()[]{}@");
    QString result = name;
    for (QChar& c : result)
        if (!allowed.contains(c))
            c = QLatin1Char('_');
    return result.simplified();
}

void WinObject::zoomToObjects(const std::vector<KtGeoObject*>& objects)
{
    BBox2D box;
    for (KtGeoObject* object : objects) {
        if (!object)
            continue;
        if (object->type() == GEO_POI)
            box.extend(static_cast<POI*>(object)->mapPosition());
        else if (object->type() == GEO_PATH && static_cast<Path*>(object)->pointCount() > 0)
            box.extend(static_cast<Path*>(object)->boundingBox());
    }
    if (!(box.min.x <= box.max.x))
        return;
    zoom2DToRectangle(static_cast<int>(std::floor(box.min.x)), static_cast<int>(std::floor(box.min.y)),
                      static_cast<int>(std::ceil(box.max.x)), static_cast<int>(std::ceil(box.max.y)));
}

void WinObject::addNewObject(KtGeoObject* object)
{
    if (!object)
        return;
    GeoObjectManager* manager = GeoObjectManager::instance();
    pushObjectListStep(QCoreApplication::translate("Objektfenster", "Objekt erstellt"));
    manager->addObject(object);
    manager->sendSigObjectListChanged();
}

void WinObject::resetToolModes(QAction* keep)
{
    for (QAction* action : {createTextPointAction, createImagePointAction, createMarkerPointAction,
                            createAnnotationAction})
        if (action != keep)
            action->setChecked(false);
}
