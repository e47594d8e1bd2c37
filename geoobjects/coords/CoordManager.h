#pragma once

#include "geometry/base/BBox2D.h"
#include "geometry/base/P2D.h"
#include "geoobjects/coords/CoordSystemInfo.h"

#include <QList>
#include <QString>
#include <QVector>

class IWinCoordWidget;

// Coordinate system ids, shared by the map, the scene and the display system.
enum CoordSystemId { csGK = 0, csGEO = 1, csUTM = 2, csLUREF = 3, csCH1903 = 4, csBMN = 5 };

// The id of a system name of the configuration files ("csGK" ... "csBMN"); -1 for any other text.
int coordSystemFromName(const QString& name);

// The process-wide authority on coordinates: converts between the product's map system, WGS84
// geographic positions (longitude in x), the 3D scene and the user's display system, and formats
// and parses positions in the display system. GUI thread only.
class CoordManager {
public:
    // Number of display formats whose variant is remembered.
    static constexpr int formatSlots = 100;

    static CoordManager* instance();

    void reset();
    void setMapSystem(int system, int zone);
    void setSceneSystem(int system, int zone);
    void setSceneOrigin(double x, double y);
    void setArea(const BBox2D& area);
    // A format id outside the remembered range falls back to 0 (Gauss-Krueger).
    void setDisplayFormat(int format, int variant);
    void setDisplayVariant(int variant) { displayVariantValue = variant; }
    // The variant remembered for a format (the one its info reports), without changing the display.
    void setFormatVariant(int format, int variant)
    {
        if (format >= 0 && format < formatSlots)
            variantByFormat[format] = variant;
    }

    int mapSystem() const { return mapSystemId; }
    int mapZone() const { return mapZoneValue; }
    int sceneSystem() const { return sceneSystemId; }
    int sceneZone() const { return sceneZoneValue; }
    P2D sceneOrigin() const { return origin; }
    BBox2D area() const { return areaBox; }
    int displayFormat() const { return displayFormatId; }
    int displayVariant() const { return displayVariantValue; }
    QString firstAxisLabel() const { return firstLabel; }
    QString secondAxisLabel() const { return secondLabel; }

    void addListener(IWinCoordWidget* listener);
    void removeListener(IWinCoordWidget* listener);
    void notifyListeners();

    // Conversions; systems without a conversion give (0, 0).
    void mapToGeo(const P2D& map, P2D& geo) const;
    P2D mapToGeo(const P2D& map) const;
    void geoToMap(const P2D& geo, P2D& map) const;
    void sceneToGeo(const P2D& scene, P2D& geo) const;
    void geoToScene(const P2D& geo, P2D& scene) const;
    P2D geoToSceneValue(const P2D& geo) const;
    bool geoToSceneInArea(const P2D& geo) const;
    // A negative zone (Gauss-Krueger, UTM) or strip (BMN) is chosen from the longitude.
    void geoToSystem(double lon, double lat, int system, int zone, double& easting, double& northing) const;
    // A negative zone (Gauss-Krueger, UTM) or a strip below 1 (BMN) is chosen from the easting.
    void systemToGeo(double easting, double northing, int system, int zone, double& lon, double& lat) const;
    void displayToGeo(double easting, double northing, int zone, P2D& geo) const;
    void mapToDisplay(const P2D& map, int zone, double* easting, double* northing) const;
    void displayToMap(double easting, double northing, int zone, double* mapEasting, double* mapNorthing) const;

    // Formatting and parsing in the display system.
    void formatPosition(double lon, double lat, QString& first, QString& second, bool withLabels);
    P2D parsePosition(const QString& first, const QString& second, bool* ok = nullptr) const;
    bool parseCoordinates(const QString& first, const QString& second, double& lon, double& lat) const;
    bool parseUtm(
        const QString& first, const QString& second, int& centralMeridian, double& easting, double& northing) const;
    static void splitDegrees(double value, int variant, double& degrees, double& minutes, double& seconds);
    // The UTM latitude band letter (C..X) of a latitude.
    static QChar utmBand(double lat);

    CoordSystemInfo coordSystemInfo(int format) const;
    CoordSystemInfo currentCoordSystemInfo() const { return coordSystemInfo(displayFormatId); }

private:
    CoordManager();

    // Projected (easting, northing) in a system and zone to geographic; false for systems without
    // a conversion (the output is then left alone).
    static bool projectedToGeo(int system, int zone, double easting, double northing, P2D& geo);
    static bool geoToProjected(int system, int zone, const P2D& geo, double& easting, double& northing);

    int mapSystemId = 0;
    int sceneSystemId = 0;
    int displayFormatId = 0;
    int displayVariantValue = 0;
    int mapZoneValue = -1;
    int sceneZoneValue = -1;
    P2D origin;
    BBox2D areaBox;
    QString firstLabel;
    QString secondLabel;
    QVector<int> variantByFormat;
    QList<IWinCoordWidget*> listeners;
};
