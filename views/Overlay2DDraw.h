#pragma once

#include "engine3d/core/DrawableObject.h"

#include <memory>
#include <string>

class OGTexData;

// The overlays of the 2D view (render queue 120): the coordinate grid and the scale bar, then the
// GPS position marker and the icon that shows where the 3D camera stands and looks. Both markers
// keep their size on the screen (a half size of tan(marker angle) x eye height). Without a marker
// texture file the GPS marker is a translucent black cross made here. GL context of the 2D view
// current while drawing.
class Overlay2DDraw : public DrawableObject {
public:
    Overlay2DDraw();
    ~Overlay2DDraw() override;

    // A copy of the file name; null clears it.
    void setGpsMarkerTexture(const char* fileName);
    void setCameraIconTexture(const char* fileName);
    const char* gpsMarkerTexture() const { return gpsTextureName.empty() ? nullptr : gpsTextureName.c_str(); }
    const char* cameraIconTexture() const { return cameraTextureName.empty() ? nullptr : cameraTextureName.c_str(); }

    void draw() override;

    // The half size of both markers at an eye height, in map units.
    double markerHalfSize(double eyeHeight) const;
    // The pixels of the built-in marker: 128 x 128 RGBA, black, alpha 200 where the row or the
    // column is within 4 of 63, else 0.
    static std::unique_ptr<unsigned char[]> builtInMarkerPixels();

    bool gpsMarkerShown = false;
    double gpsX = 0;
    double gpsY = 0;
    double markerAngle = 3; // degrees
    bool gpsWarning = false;
    bool showCamera3D = true;

private:
    OGTexData* textureFor(const std::string& name, OGTexData*& cached, std::string& cachedName);
    void drawGpsMarker(double halfSize);
    void drawCameraIcon(double halfSize);

    std::string gpsTextureName;
    std::string cameraTextureName;
    std::unique_ptr<OGTexData> builtInMarker;
    // The display manager's textures last asked for, by name (owned by the display manager).
    OGTexData* gpsTexture = nullptr;
    std::string gpsTextureLoaded;
    OGTexData* cameraTexture = nullptr;
    std::string cameraTextureLoaded;
};
