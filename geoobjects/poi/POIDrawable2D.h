#pragma once

#include "engine3d/core/DrawableObject.h"
#include "geometry/base/BBox2D.h"
#include "geometry/meshes/RGBAColor.h"
#include "resources/base/CHandle.h"

#include <QString>

#include <cstdint>
#include <memory>

class FTFont;
class POI;
class POIDraw2D;
class SignFontFace;
class XML_File;

// The sign of a point object on the 2D map. It holds the sign's whole look, the renderer of its
// draw type (none for draw type 4 and any value outside 0..3), the box of the last drawn sign for
// hit tests, the state of its text font and picture texture, and the fade in and out of the sign.
// The renderer reads the look when it draws. Texts keep their full Unicode text.
class POIDrawable2D : public DrawableObject {
public:
    // The picture of a new sign and the one drawn for a picture that cannot be loaded.
    static const char* const defaultPicture; // ".\default.jpg"
    // The same as one string that every new sign shares: no copy of it per sign.
    static const QString& defaultPictureName();
    // The point size at which sign fonts are made; text metrics are in units of it.
    static constexpr double fontPointSize = 128.0;

    // All defaults, no renderer (draw type 4).
    explicit POIDrawable2D(POI* owner);
    POIDrawable2D(POI* owner, int drawType);
    // The same look and draw type (the renderer without configured defaults); not selected, no owner,
    // no font or texture; its changed and picture reload flags set.
    POIDrawable2D(const POIDrawable2D& other);
    POIDrawable2D& operator=(const POIDrawable2D&) = delete;
    ~POIDrawable2D() override;

    // True when (p.x, p.y) lies in the box of the last drawn sign.
    bool intersects(const P3D& p) const override;
    // One fade step (asking for further frames while it runs), then the renderer. A renderer that
    // cannot have a font draws nothing further; the failure is reported once, nothing is thrown.
    void draw() override;
    // The state kind of the renderer's signs: a run of signs of one kind shares one saved GL state.
    const GLStateKind* glStateKind() const override;

    // Replaces the renderer; a drawable that had none takes the configured defaults of the new kind.
    // The text becomes the default name of the kind.
    void setDrawType(int drawType);
    int drawType() const { return type; }
    POIDraw2D* renderer() const { return signRenderer.get(); }

    POI* poi() const { return owner; }
    void setPOI(POI* point) { owner = point; }

    QString text() const { return signText; }
    void setText(const QString& text);
    RGBAColor textColor() const { return textColorValue; }
    void setTextColor(const RGBAColor& color);
    RGBAColor borderColor() const { return borderColorValue; }
    void setBorderColor(const RGBAColor& color) { borderColorValue = color; }
    RGBAColor frameColor() const { return frameColorValue; }
    void setFrameColor(const RGBAColor& color);
    RGBAColor arrowColor() const { return arrowColorValue; }
    void setArrowColor(const RGBAColor& color) { arrowColorValue = color; }
    int borderType() const { return borderTypeValue; }
    void setBorderType(int type) { borderTypeValue = type; }
    int backRounded() const { return backRoundedValue; }
    void setBackRounded(int value) { backRoundedValue = value; }
    float distance() const { return distanceValue; }
    void setDistance(float value) { distanceValue = value; }
    float backAlpha() const { return backAlphaValue; }
    void setBackAlpha(double value);
    float height() const { return heightValue; }
    void setHeight(float value) { heightValue = value; }
    int frame() const { return frameValue; }
    void setFrame(int value) { frameValue = value; }
    int markerType() const { return markerTypeValue; }
    void setMarkerType(int type) { markerTypeValue = type; }
    int orientation() const { return orientationValue; }
    void setOrientation(int value) { orientationValue = value; }
    bool antiAliasing() const { return antiAliasingOn; }
    void setAntiAliasing(bool on) { antiAliasingOn = on; }
    float scaleFac() const { return scale; }
    void setScaleFac(double value);

    // The picture file as stored; ignores an empty name, else flags the picture for reloading.
    QString picFileName() const { return pictureFile; }
    void setPicFileName(const QString& name);
    // Stores the name as it is: no check, no flag.
    void storePicFileName(const QString& name) { pictureFile = name; }

    bool isSelected() const { return selected; }
    void setSelected(bool value) { selected = value; }
    bool isChanged() const { return changed; }
    void setChanged(bool value) { changed = value; }
    bool needsPictureReload() const { return pictureReload; }
    // Loads the picture as a texture when it is flagged for reloading; a picture that cannot be loaded
    // is drawn as the default picture, while the stored name stays. Needs the drawing view's GL context.
    void loadPicture();
    CHandle<tagTexture> pictureTexture() const { return textureHandle; }

    int auxInt() const { return auxInteger; }
    void setAuxInt(int value) { auxInteger = value; }
    void setAuxFloat1(float value) { auxFloat1 = value; }
    void setAuxFloat2(float value) { auxFloat2 = value; }

    BBox2D signBox() const { return box2D; }
    void setSignBox(const BBox2D& box);
    double pictureAspect() const { return aspect; }

    // Fading: a new sign fades in from 0; while the fade-out flag is set it fades to 0. A fade
    // takes ten frames of the frame driver's 50 ms: a tenth a frame, and as many tenths as the
    // frames before took 50 ms (at most the whole fade), so that frames that take long do not
    // stretch it. The view that draws the signs tells how long its last frame took.
    static void setFrameDuration(qint64 milliseconds);
    bool isFadingOut() const { return fadeOut; }
    void setFadeOut(bool value) { fadeOut = value; }
    double fadeOpacity() const { return fadeValue; }

    // Fonts and measuring. The current face and font are the 2D view's shared ones while the
    // drawable uses the shared font, else its own.
    // Opens the font file unless it is the current one already. Throws SharedException ("Error
    // opening TrueType font <path>") when it cannot be opened; the current face then has no font.
    void setFontFile(const QString& path);
    // Opens the configured sign font; when that is missing, the default font (reported once). Never
    // throws; without any usable font the drawable stays without face.
    void loadDefaultFont();
    // The outline font at the point size from the current face (opening the default font when there
    // is no usable face); no font when that fails.
    void createFont();
    // Takes a copy of the face; the font is made again from it.
    void setFace(const SignFontFace& face);
    // Text width and height in font units; nothing without a font.
    void measureText();
    // Makes sure of a face and a font to draw the text with: the drawable's font file (or the shared
    // one), the default font when that cannot be opened. Throws SharedException ("No face set for
    // sign text", "No font created for sign text") when there is still none.
    void ensureFont();
    bool usesSharedFont() const { return useSharedFont; }
    void setUseSharedFont(bool shared) { useSharedFont = shared; }
    SignFontFace* currentFace() const;
    FTFont* currentFont() const;
    QString currentFontFile() const;
    QString lastFontFile() const { return lastFontFileName; }
    double fontSize() const { return fontPointSize; }
    float textWidth() const { return textWidthValue; }
    float textHeight() const { return textHeightValue; }
    void setTextMarginFactor(double factor) { marginFactor = factor; }

    // The look as named values of the drawable's element; reading stops with false at the first value
    // out of its range, keeping what was read before.
    void writeXML(XML_File& element) const;
    bool readXML(XML_File& element);

private:
    void initDefaults();

    bool antiAliasingOn = false;
    QString signText;
    RGBAColor borderColorValue { 1, 1, 1, 1 };
    RGBAColor textColorValue { 1, 1, 1, 1 };
    int borderTypeValue = 0;
    std::unique_ptr<POIDraw2D> signRenderer;
    int type = 4;
    int auxInteger = 0;
    int backRoundedValue = 0;
    float distanceValue = 0;
    float backAlphaValue = 0;
    RGBAColor arrowColorValue { 1, 1, 1, 1 };
    RGBAColor frameColorValue { 1, 1, 1, 1 };
    float auxFloat1 = 1.0f;
    float auxFloat2 = 1.0f;
    float heightValue = 0;
    int frameValue = 0;
    POI* owner = nullptr; // not owned
    QString pictureFile;
    CHandle<tagTexture> textureHandle;
    CHandle<tagFile> fileHandle;
    bool selected = false;
    int markerTypeValue = 0;
    bool changed = true;
    bool pictureReload = true;
    QString ownFontFileName;
    QString lastFontFileName;
    std::unique_ptr<SignFontFace> ownFace;
    std::unique_ptr<FTFont> ownFont; // made from ownFace: goes before it
    bool useSharedFont = true;
    float textWidthValue = 0;
    float textHeightValue = 0;
    double fontPrecision = 5.0;
    int orientationValue = 0;
    double marginFactor = 0;
    float scale = 0;
    BBox2D box2D;
    double aspect = 1.0;
    bool fadeOut = false;
    double fadeValue = 0.0;
};
