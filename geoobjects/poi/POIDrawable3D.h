#pragma once

#include "engine3d/core/DrawableObject.h"
#include "geometry/base/BBox2D.h"
#include "geometry/base/V2D.h"
#include "geometry/base/V3D.h"
#include "geometry/meshes/RGBAColor.h"
#include "resources/base/CHandle.h"

#include <QString>

#include <cstdint>
#include <memory>

class FTFont;
struct GLUquadric;
class POI;
class POIDraw3D;
class SignFontFace;
class XML_File;

// The sign of a point object in the 3D landscape: a board above the ground joined to it by an arrow
// or a pin. It holds the sign's look and the renderer of its draw type (none for draw type 2 and any
// value outside 0..1), the text metrics in font units and the flags that tell what must be measured
// or reset again, and keeps its point on the terrain as finer
// heights arrive. Signs are drawn depth-sorted after the opaque scene. Texts keep their full Unicode
// text.
//
// Every setter raises the flags of what depends on the value: the change flag for text,
// colours, border, background, opacity, scale factor, distance, alignment, orientation and
// position; the geometry flag for arrow type, arrow colour, scale factor and distance.
class POIDrawable3D : public DrawableObject {
public:
    // All defaults, no renderer (draw type 2); the text is measured. Throws SharedException ("Out of
    // memory") when the quadric for arrow and pin cannot be made.
    explicit POIDrawable3D(POI* owner);
    POIDrawable3D(POI* owner, int drawType);
    // The same look and values over the configured defaults of the renderer; no owner, font,
    // or texture; not selected; all flags raised.
    POIDrawable3D(const POIDrawable3D& other);
    POIDrawable3D& operator=(const POIDrawable3D&) = delete;
    ~POIDrawable3D() override;

    // Follows the terrain under the point (only its height counts), then the renderer. A renderer that
    // cannot have a font draws nothing further; the failure is reported once, nothing is thrown.
    void draw() override;
    // The first step of draw: a sign more than groundSnapThreshold from the terrain height under its
    // point moves to that height (and is marked changed); true when it moved. Without terrain
    // nothing moves.
    bool followTerrain();

    // Replaces the renderer; a drawable that had none takes the configured defaults of the new kind.
    // The text becomes the default name of the kind.
    void setDrawType(int drawType);
    int drawType() const { return type; }
    POIDraw3D* renderer() const { return signRenderer.get(); }

    POI* poi() const { return owner; }
    void setPOI(POI* point) { owner = point; }

    QString text() const { return signText; }
    void setText(const QString& text);
    RGBAColor textColor() const { return textColorValue; }
    void setTextColor(const RGBAColor& color);
    RGBAColor borderColor() const { return borderColorValue; }
    void setBorderColor(const RGBAColor& color);
    RGBAColor frameColor() const { return frameColorValue; }
    void setFrameColor(const RGBAColor& color);
    RGBAColor arrowColor() const { return arrowColorValue; }
    void setArrowColor(const RGBAColor& color);
    int arrowType() const { return arrowTypeValue; }
    void setArrowType(int type);
    int borderType() const { return borderTypeValue; }
    void setBorderType(int type);
    int backRounded() const { return backRoundedValue; }
    float distance() const { return distanceValue; }
    void setDistance(float value);
    double backAlpha() const { return backAlphaValue; }
    void setBackAlpha(double value);
    float height() const { return heightValue; }
    void setHeight(float value) { heightValue = value; }
    int frame() const { return frameValue; }
    int orientation() const { return orientationValue; }
    void setOrientation(int value);
    int alignment() const { return alignmentValue; }
    void setAlignment(int value);
    bool antiAliasing() const { return antiAliasingOn; }
    float scaleFac() const { return scale; }
    void setScaleFac(float value);
    double opacity() const { return opacityValue; }
    void setOpacity(double value);

    // The picture file as stored; ignores an empty name, else flags the picture for reloading.
    QString picFileName() const { return pictureFile; }
    void setPicFileName(const QString& name);
    // Stores the name as it is: no check, no flag.
    void storePicFileName(const QString& name) { pictureFile = name; }

    bool isSelected() const { return selected; }
    void setSelected(bool value) { selected = value; }
    bool isChanged() const { return changeFlag; }
    void setChanged(bool value) { changeFlag = value; }
    bool isGeometryChanged() const { return geometryFlag; }
    void setGeometryChanged(bool value) { geometryFlag = value; }
    bool needsPictureReload() const { return pictureReload; }
    // Loads the picture as a texture (the caller checks the reload flag) and keeps its size in pixels;
    // a picture that cannot be loaded is drawn as the default picture, while the stored name stays.
    // Needs the drawing view's GL context.
    void loadPicture();
    CHandle<tagTexture> pictureTexture() const { return textureHandle; }
    double pictureWidthPixels() const { return pictureWidth; }
    double pictureHeightPixels() const { return pictureHeight; }

    // Set by the point object when it lies outside the product's area: then only signs fixed on the
    // screen are drawn.
    bool isOutside() const { return outside; }
    void setOutside(bool value) { outside = value; }
    // With the clip flag set, the sign is drawn only while the point lies in the clip box.
    void setClipBox(const BBox2D& box, bool clip);
    bool isInsideClipBox() const;
    void setBox(const BBox3D& value) { box = value; }

    // Fonts and measuring; the current face and font are the 3D view's shared ones while the
    // drawable uses the shared font, else its own. As for the 2D signs: setFontFile throws
    // SharedException for a file it cannot open, loadDefaultFont never throws. Both mark the sign
    // changed, so that its text is measured again.
    void setFontFile(const QString& path);
    void loadDefaultFont();
    void createFont();
    // Text metrics, margins, sign width, text centre, picture sign height and "Height"; makes the
    // shared font first when there is none yet; nothing without a font.
    void measureText();
    // As for the 2D signs: throws SharedException ("No face set for sign text", "No font created for
    // sign text") when no face or font can be had, not even the default font.
    void ensureFont();
    bool usesSharedFont() const { return useSharedFont; }
    void setUseSharedFont(bool shared) { useSharedFont = shared; }
    SignFontFace* currentFace() const;
    FTFont* currentFont() const;
    QString currentFontFile() const;
    QString lastFontFile() const { return lastFontFileName; }
    void setTextMarginFactors(double horizontal, double vertical);
    float textWidth() const { return textWidthValue; }
    float textHeight() const { return textHeightValue; }
    float textDescender() const { return textDescenderValue; }
    float signWidth() const { return signWidthValue; }
    float sideMargin() const { return sideMarginValue; }
    float verticalMargin() const { return verticalMarginValue; }
    float borderWidth() const { return borderWidthValue; }
    V2D textCenter() const { return textCenterValue; }
    double pictureAspect() const { return pictureAspectValue; }
    double pictureSignHeight() const { return pictureSignHeightValue; }

    // Values of the look that are not saved, with their defaults.
    bool backRoundedEnds() const { return backRoundedValue != 0; }
    bool fadedEndsStyle() const { return fadedEnds != 0; }
    bool roundedCornersStyle() const { return roundedCorners != 0; }
    int arrowFlipped() const { return arrowFlip; }
    bool facesTheView() const { return faceTheView != 0; }
    bool usesCameraUp() const { return useCameraUp != 0; }
    V3D fixedUpAxis() const { return upAxis; }
    V3D fixedRightAxis() const { return rightAxis; }
    double horizontalTextMargin() const { return horizontalMarginFactor; }
    double verticalTextMargin() const { return verticalMarginFactor; }
    double textOffset() const { return verticalTextOffset; }
    // The quadric of arrow and pin, owned by the drawable.
    GLUquadric* arrowQuadric() const { return quadric; }

    // The distance beyond which the sign moves to the terrain height under its point.
    static constexpr double groundSnapThreshold = 5.0;

    void writeXML(XML_File& element) const;
    bool readXML(XML_File& element);

private:
    void initDefaults();
    void createQuadric();

    std::unique_ptr<POIDraw3D> signRenderer;
    int type = 2;
    RGBAColor arrowColorValue { 1, 1, 1, 1 };
    RGBAColor borderColorValue { 1, 1, 1, 1 };
    int borderTypeValue = 0;
    QString signText;
    std::unique_ptr<SignFontFace> ownFace;
    std::unique_ptr<FTFont> ownFont; // made from ownFace: goes before it
    bool useSharedFont = true;
    bool antiAliasingOn = false;
    BBox2D clipBox;
    bool clipOn = false;
    double opacityValue = 1.0;
    QString ownFontFileName;
    QString lastFontFileName;
    int alignmentValue = 1;
    int frameValue = 0;
    int arrowTypeValue = 0;
    int arrowFlip = 0;
    int orientationValue = 0;
    float signWidthValue = 0;
    float heightValue = 0;
    float textWidthValue = 0;
    float textHeightValue = 0;
    float textDescenderValue = 0;
    float scale = 0;
    float distanceValue = 0;
    float sideMarginValue = 0;
    float verticalMarginValue = 0;
    float borderWidthValue = 0;
    double horizontalMarginFactor = 0;
    double verticalMarginFactor = 0;
    V2D textCenterValue;
    V3D upAxis;
    V3D rightAxis;
    int faceTheView = 1;
    int useCameraUp = 0;
    int backRoundedValue = 0;
    int fadedEnds = 0;
    int roundedCorners = 0;
    double fontPrecision = 5.0;
    RGBAColor textColorValue { 1, 1, 1, 1 };
    RGBAColor frameColorValue { 1, 1, 1, 1 };
    GLUquadric* quadric = nullptr; // owned
    double backAlphaValue = 1.0;
    double verticalTextOffset = 0;
    POI* owner = nullptr; // not owned
    QString pictureFile;
    CHandle<tagTexture> textureHandle;
    bool selected = false;
    bool geometryFlag = true;
    bool changeFlag = true;
    bool pictureReload = true;
    CHandle<tagFile> fileHandle;
    double pictureHeight = 0;
    double pictureWidth = 0;
    double pictureAspectValue = 1.0;
    double pictureSignHeightValue = 0;
    bool outside = false;
};
