/*
 * Keeps the one process-wide pointer to the installed services and gives the interface's optional
 * methods their default bodies. Most defaults do nothing or answer null or false; convertGKtoGL
 * computes a real position. The pointer is not owned and has no lock, so whoever installs an
 * object must remove it before destroying it, and access belongs on one thread.
 */
#include "views/MainWindowServices.h"

#include "engine3d/core/TerrainQuery.h"
#include "geometry/base/P3D.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/coords/CoordManager.h"

namespace {

MainWindowServices* installed = nullptr;

// The terrain is asked with the map position, not with the converted scene position.
P3D defaultSceneOf(const P2D& mapPosition)
{
    const CoordManager* coords = CoordManager::instance();
    P2D scene;
    coords->geoToScene(coords->mapToGeo(mapPosition), scene);
    const TerrainQuery* terrain = GeoObjectManager::instance()->terrainMediator();
    return P3D(scene.x, scene.y, terrain ? terrain->terrainPointAt(mapPosition).z : 0.0);
}

} // namespace

// With this null, look3DAtPosition leaves the camera alone and still returns true.
DispManager* MainWindowServices::displayManager3D()
{
    return nullptr;
}

void MainWindowServices::slotUpdate2D()
{
}
void MainWindowServices::requestUpdate2D()
{
}
void MainWindowServices::takeBackWindow2D()
{
}
void MainWindowServices::takeBackWindow3D()
{
}
void MainWindowServices::slotUpdate3D()
{
}
void MainWindowServices::slotAktPosition(const Camera&)
{
}
void MainWindowServices::slotActivatePicking(bool)
{
}
void MainWindowServices::slotActivateSelection(bool)
{
}

// Shares its code with sceneOfMapPosition, so services that don't override it give the same result
// as no services at all.
P3D MainWindowServices::convertGKtoGL(const P2D& mapPosition)
{
    return defaultSceneOf(mapPosition);
}

bool MainWindowServices::isMainWindowHidden()
{
    return false;
}

void MainWindowServices::showSearchMarker(double, double, bool)
{
}

void MainWindowServices::setSearchMarkerVisible(bool)
{
}

void MainWindowServices::slotOptions()
{
}
void MainWindowServices::slotLight(bool)
{
}
void MainWindowServices::slotEndRouting()
{
}
void MainWindowServices::createRoutingPath()
{
}
void MainWindowServices::showProfile(Path*)
{
}

bool MainWindowServices::printImage(const QImage&, int, const BBox2D&)
{
    return false;
}

bool MainWindowServices::hasLinePrinter()
{
    return false;
}

void MainWindowServices::printAlongSelectedLine()
{
}
void MainWindowServices::quickLinkTextPoint()
{
}

PathEditing* MainWindowServices::pathEditing()
{
    return nullptr;
}

ObjectWindowLink* MainWindowServices::objectWindow()
{
    return nullptr;
}

LinePoiConnectQuestion* MainWindowServices::createLinePoiConnectQuestion(QWidget*)
{
    return nullptr;
}

MainWindowServices* mainWindowServices()
{
    return installed;
}

P3D sceneOfMapPosition(const P2D& mapPosition)
{
    return installed ? installed->convertGKtoGL(mapPosition) : defaultSceneOf(mapPosition);
}

// The previous object is neither deleted nor told that it was replaced.
void setMainWindowServices(MainWindowServices* services)
{
    installed = services;
}
