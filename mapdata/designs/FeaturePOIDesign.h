#pragma once

#include "geometry/meshes/RGBAColor.h"
#include "mapdata/features/FeatureText8.h"
#include "resources/base/CHandle.h"

// The drawing style of one POI sub-type: an icon image (relative to the working folder) and a few
// display values. The icon becomes a texture of the 2D view (named after the file) and one of the
// 3D view (the name followed by "3d") on the first bindIcon of each; both stay locked for the run.
// A value type: copies take every field, the handles included.
//
// An icon that cannot be made into a texture is replaced by ".\default.jpg"; when that fails too
// the design gives up on that view's icon and bindIcon answers false from then on (the POI is then
// drawn untextured). Icons are bound on the thread whose GL context is current.
class FeaturePOIDesign {
public:
    static constexpr const char* defaultIcon = ".\\default.jpg";

    // A copy of the path, and one with "3d" appended as the 3D texture name; null clears both.
    void setIconFile(const char* path);
    const char* getIconFile() const { return iconFile.get(); }
    const char* getIconTexture3DName() const { return iconTexture3DName.get(); }

    void setBackColor(float r, float g, float b, float a) { backColor = RGBAColor(r, g, b, a); }
    RGBAColor getBackColor() const { return backColor; }
    void setBorderColor(float r, float g, float b, float a) { borderColor = RGBAColor(r, g, b, a); }
    RGBAColor getBorderColor() const { return borderColor; }
    double getAlpha() const { return alpha; }
    double getIconSize() const { return iconSize; }

    // Loads the view's icon texture when it has none yet and makes its level 0 the bound texture.
    // False when no texture can be had.
    bool bindIcon(bool in3D);

    CHandle<tagTexture> getTexture2D() const { return texture2D; }
    CHandle<tagTexture> getTexture3D() const { return texture3D; }

private:
    bool loadIconTexture(bool in3D);

    FeatureText8 iconFile;
    FeatureText8 iconTexture3DName;
    RGBAColor backColor { 1, 1, 1, 1 };
    RGBAColor borderColor { 0, 0, 0, 0 };
    double alpha = 1.0;
    double iconSize = 24.0;
    CHandle<tagTexture> texture2D;
    CHandle<tagTexture> texture3D;
    CHandle<tagFile> iconFileHandle;
    // Set when the icon and the default icon both failed for that view.
    bool gaveUp2D = false;
    bool gaveUp3D = false;
};
