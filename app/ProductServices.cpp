/*
 * Keeps the one pointer through which product code reaches the services above it, and carries a
 * product's data over to the running program. On a reload the coordinate systems are set first,
 * then the installed services take over settings, elevation data and routing markers, and finally
 * the geo objects and the user database follow. Without installed services the middle part is
 * skipped.
 */
#include "app/ProductServices.h"

#include "app/Product.h"
#include "app/Prompt.h"
#include "app/SpecialFolders.h"
#include "app/UserDatabase.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/coords/CoordManager.h"

namespace {

ProductServices* installed = nullptr;

} // namespace

ProductServices* productServices()
{
    return installed;
}

void setProductServices(ProductServices* services)
{
    installed = services;
}

void Product::reloadServices()
{
    ProductServices* services = productServices();

    CoordManager* coords = CoordManager::instance();
    coords->setMapSystem(m_coordSystem, m_gkZone);
    coords->setSceneSystem(m_coordSystem, m_gkZone);
    P2D lowerLeft, upperRight;
    // Without services or a 3D view the two corners stay unset, so the area is left as it was.
    if (services && services->terrainExtent(lowerLeft, upperRight))
        coords->setArea(BBox2D(lowerLeft, upperRight));

    if (services) {
        services->applyUserSettings();
        services->applyMainWindowOptions();
        const QString base = m_installFolder + QLatin1Char('\\') + QString::fromUtf8(m_heightBase);
        // A failed load gives a warning and the reload goes on, so the remaining services still
        // follow the product.
        if (!services->reloadElevationModel(base, QString::fromUtf8(m_heightMap)))
            promptMessage(PromptIcon::Warning, nullptr, QStringLiteral("Fehler"),
                QStringLiteral("Kann ProfilDaten nicht laden."), QMessageBox::Ok);

        RoutingMarkerSettings markers;
        markers.markerFolder = commonAppDataPath() + routingMarkerFolder();
        markers.offset2D = m_routingMarkerOffset2D;
        markers.size2D = m_routingMarkerSize2D;
        markers.fontSize = m_routingMarkerFontSize;
        markers.fontRectX = m_routingMarkerFontRectX;
        markers.fontRectY = m_routingMarkerFontRectY;
        markers.fontRectWidth = m_routingMarkerFontRectWidth;
        markers.fontRectHeight = m_routingMarkerFontRectHeight;
        markers.useStreetType = m_routingUseStreetType;
        services->setRoutingMarkers(markers);
        services->resetFeatures();
    }

    // Comes after the coordinate systems have been set above. This and the user database don't
    // depend on the installed services.
    GeoObjectManager::instance()->updateCoordinates();
    UserDatabase::instance()->setProduct(m_productId);
}
