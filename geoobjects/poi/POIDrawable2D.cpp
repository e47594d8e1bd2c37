/*
 * Keeps the look and the fade of a 2D map sign and hands the drawing to a renderer picked by draw
 * type. Construction fills in built-in defaults, the first renderer puts the configured ones over
 * them, and readXML can replace those in turn. On each draw the fade moves one step before the
 * renderer reads the look. The map index is told when a sign is made, destroyed or given a
 * different box. The fade step is one value shared by all 2D signs.
 */
#include "geoobjects/poi/POIDrawable2D.h"

#include "geometry/base/SharedException.h"
#include "geoobjects/DrawingStateCopy.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/ObjectMapIndex.h"
#include "geoobjects/ObjectReadNotes.h"
#include "geoobjects/poi/POI.h"
#include "geoobjects/poi/POIDraw2D.h"
#include "geoobjects/poi/SignFontFace.h"
#include "geoobjects/poi/SignFontSet.h"
#include "geoobjects/poi/SignXml.h"
#include "geoobjects/xml/XML_File.h"

#include <FTGL/ftgl.h>

#include <algorithm>
#include <cmath>

const char* const POIDrawable2D::defaultPicture = ".\\default.jpg";

const QString& POIDrawable2D::defaultPictureName()
{
    static const QString name = QString::fromLatin1(defaultPicture);
    return name;
}

POIDrawable2D::POIDrawable2D(POI* point)
    : owner(point)
{
    ObjectMapIndex::noteSignChanged();
    initDefaults();
}

POIDrawable2D::POIDrawable2D(POI* point, int drawType)
    : owner(point)
{
    ObjectMapIndex::noteSignChanged();
    initDefaults();
    setDrawType(drawType);
}

// A member added to the class must be added here by hand to be copied; the unique_ptr members rule
// out a defaulted copy. The fade is taken over too: a source at 0.4 gives a copy that goes on from
// 0.4.
POIDrawable2D::POIDrawable2D(const POIDrawable2D& other)
    : DrawableObject()
{
    ObjectMapIndex::noteSignChanged();
    copyDrawingState(*this, other);
    antiAliasingOn = other.antiAliasingOn;
    signText = other.signText;
    borderColorValue = other.borderColorValue;
    textColorValue = other.textColorValue;
    borderTypeValue = other.borderTypeValue;
    // The copy looks like its source: the renderer comes without the configured defaults.
    signRenderer.reset(POIDraw2D::create(other.type));
    type = other.type;
    auxInteger = other.auxInteger;
    backRoundedValue = other.backRoundedValue;
    distanceValue = other.distanceValue;
    backAlphaValue = other.backAlphaValue;
    arrowColorValue = other.arrowColorValue;
    frameColorValue = other.frameColorValue;
    auxFloat1 = other.auxFloat1;
    auxFloat2 = other.auxFloat2;
    heightValue = other.heightValue;
    frameValue = other.frameValue;
    pictureFile = other.pictureFile;
    markerTypeValue = other.markerTypeValue;
    ownFontFileName = other.ownFontFileName;
    lastFontFileName = other.lastFontFileName;
    useSharedFont = other.useSharedFont;
    textWidthValue = other.textWidthValue;
    textHeightValue = other.textHeightValue;
    fontPrecision = other.fontPrecision;
    orientationValue = other.orientationValue;
    marginFactor = other.marginFactor;
    scale = other.scale;
    box2D = other.box2D;
    aspect = other.aspect;
    fadeOut = other.fadeOut;
    fadeValue = other.fadeValue;
}

// Defined here, where POIDraw2D, SignFontFace and FTFont are complete types: the header only
// declares them, and a unique_ptr cannot delete an incomplete type.
POIDrawable2D::~POIDrawable2D()
{
    ObjectMapIndex::noteSignChanged();
}

void POIDrawable2D::setSignBox(const BBox2D& box)
{
    // Compared exactly: P2D's comparison allows a margin, and small moves add up.
    if (box.min.x != box2D.min.x || box.min.y != box2D.min.y || box.max.x != box2D.max.x || box.max.y != box2D.max.y)
        ObjectMapIndex::noteSignChanged();
    box2D = box;
}

// Overrides in-class values such as the white colours and the zero scale; fields not named here
// keep theirs. Must run before setDrawType, or it would wipe out the configured defaults.
void POIDrawable2D::initDefaults()
{
    signText = QStringLiteral("Object");
    borderColorValue = RGBAColor(0, 0, 0, 1);
    textColorValue = RGBAColor(0, 0, 0, 1);
    borderTypeValue = 2;
    backRoundedValue = 1;
    distanceValue = 32;
    backAlphaValue = 1.0f;
    arrowColorValue = RGBAColor(1, 1, 1, 1);
    frameColorValue = RGBAColor(0.9f, 0.9f, 0.2f, 1);
    heightValue = 16;
    frameValue = 1;
    pictureFile = defaultPictureName();
    markerTypeValue = 0;
    antiAliasingOn = false;
    orientationValue = 1;
    scale = 1.0f;
}

bool POIDrawable2D::intersects(const P3D& p) const
{
    return box2D.contains(P2D(p.x, p.y));
}

namespace {

int fadeTenths = 1; // the fade step of the frame being drawn

} // namespace

void POIDrawable2D::setFrameDuration(qint64 milliseconds)
{
    // Adding 25 rounds to the nearest 50 ms: 120 gives 145 / 50 = 2. The lower limit lets a 10 ms
    // frame (35 / 50 = 0) still move the fade by 1; the upper one cuts the 20 of a 1000 ms frame
    // to 10, a whole fade.
    fadeTenths = static_cast<int>(std::clamp<qint64>((milliseconds + 25) / 50, 1, 10));
}

// A hidden sign, or one without a renderer, returns before the fade step, so its fade stands still
// until it can be drawn.
void POIDrawable2D::draw()
{
    if (!isVisible() || !signRenderer)
        return;
    // Whole tenths. The next frame is asked for while the fade has not arrived: the frame that
    // draws its end is its last.
    if (fadeOut && fadeValue > 0) {
        // Rounding to tenths keeps binary errors from piling up. With a step of 2, 0.3 becomes
        // round(3 - 2) / 10 = 0.1; the next frame's -0.1 is raised to 0 and asks for no further
        // frame.
        fadeValue = std::max(0.0, std::round(fadeValue * 10.0 - fadeTenths) / 10.0);
        if (fadeValue > 0)
            GeoObjectManager::instance()->setRedraw2D(true);
    } else if (!fadeOut && fadeValue < 1) {
        fadeValue = std::min(1.0, std::round(fadeValue * 10.0 + fadeTenths) / 10.0);
        if (fadeValue < 1)
            GeoObjectManager::instance()->setRedraw2D(true);
    }
    try {
        // The fade was stepped before this, so the renderer finds the new opacity. Only
        // SharedException is held back here; other exceptions pass on to the caller.
        signRenderer->draw(this);
    } catch (const SharedException& e) {
        SignFontSet::reportDrawFailure(e.what());
    }
}

const GLStateKind* POIDrawable2D::glStateKind() const
{
    return signRenderer ? signRenderer->glStateKind() : nullptr;
}

void POIDrawable2D::setDrawType(int drawType)
{
    // Must be read before the reset replaces the renderer. Going from type 0 to 2 keeps the look
    // as it is; going from 4 to 2 takes the configured defaults of the marker.
    const bool hadRenderer = signRenderer != nullptr;
    signRenderer.reset(POIDraw2D::create(drawType));
    if (signRenderer && !hadRenderer)
        signRenderer->applyDefaults(this);
    type = drawType;
    // Set on each call, after applyDefaults, so a text given earlier is lost: call setText after
    // this method, not before.
    signText = POI::defaultName(drawType, POI::noDrawType3D);
}

void POIDrawable2D::setText(const QString& text)
{
    signText = text;
    changed = true;
}

void POIDrawable2D::setTextColor(const RGBAColor& color)
{
    textColorValue = color;
    changed = true;
}

void POIDrawable2D::setFrameColor(const RGBAColor& color)
{
    frameColorValue = color;
    changed = true;
}

void POIDrawable2D::setBackAlpha(double value)
{
    backAlphaValue = static_cast<float>(value);
    changed = true;
}

void POIDrawable2D::setScaleFac(double value)
{
    scale = static_cast<float>(value);
    changed = true;
}

void POIDrawable2D::setPicFileName(const QString& name)
{
    if (name.isEmpty())
        return;
    pictureFile = name;
    pictureReload = true;
}

// The draw type, the fonts, the fade and the auxiliary values are not written. BackRounded goes
// out as a bool, so any non-zero value comes back as 1.
void POIDrawable2D::writeXML(XML_File& element) const
{
    element.writeString(QStringLiteral("Text"), signText);
    element.writeColor(QStringLiteral("BorderColor"), borderColorValue);
    element.writeColor(QStringLiteral("TextColor"), textColorValue);
    element.writeInt(QStringLiteral("BorderType"), borderTypeValue);
    element.writeBool(QStringLiteral("BackRounded"), backRoundedValue != 0);
    element.writeDouble(QStringLiteral("Distance"), distanceValue);
    element.writeDouble(QStringLiteral("BackAlpha"), backAlphaValue);
    element.writeColor(QStringLiteral("ArrowColor"), arrowColorValue);
    element.writeColor(QStringLiteral("FrameColor"), frameColorValue);
    element.writeDouble(QStringLiteral("Height"), heightValue);
    element.writeInt(QStringLiteral("Frame"), frameValue);
    element.writeString(QStringLiteral("PicFileName"), pictureFile);
    element.writeInt(QStringLiteral("MarkerType"), markerTypeValue);
    element.writeBool(QStringLiteral("antiAliasing"), antiAliasingOn);
    element.writeInt(QStringLiteral("Orientation"), orientationValue);
    element.writeDouble(QStringLiteral("ScaleFac"), scale);
}

// The present colours, numbers and flags are passed along as fallbacks, so the drawable should
// already hold its defaults when this runs.
bool POIDrawable2D::readXML(XML_File& element)
{
    signText = element.readString(QStringLiteral("Text"), QString());
    borderColorValue = ObjectReadNotes::readColor(element, QStringLiteral("BorderColor"), borderColorValue);
    textColorValue = ObjectReadNotes::readColor(element, QStringLiteral("TextColor"), textColorValue);
    if (!signxml::readRange(element, "BorderType", 0, 2, borderTypeValue))
        return false;
    backRoundedValue = element.readBool(QStringLiteral("BackRounded"), backRoundedValue != 0) ? 1 : 0;
    distanceValue = static_cast<float>(element.readDouble(QStringLiteral("Distance"), distanceValue));
    backAlphaValue = static_cast<float>(element.readDouble(QStringLiteral("BackAlpha"), backAlphaValue));
    arrowColorValue = ObjectReadNotes::readColor(element, QStringLiteral("ArrowColor"), arrowColorValue);
    frameColorValue = ObjectReadNotes::readColor(element, QStringLiteral("FrameColor"), frameColorValue);
    heightValue = static_cast<float>(element.readDouble(QStringLiteral("Height"), heightValue));
    if (!signxml::readRange(element, "Frame", 0, 1, frameValue))
        return false;
    pictureFile = signxml::readPictureName(element, defaultPicture);
    // A marker type of 4 ends the reading here: text, colours, sizes and picture name are already
    // replaced, while anti-aliasing, orientation and scale keep their former values. A caller that
    // gets false therefore holds a mixed look.
    if (!signxml::readRange(element, "MarkerType", 0, 3, markerTypeValue))
        return false;
    antiAliasingOn = element.readBool(QStringLiteral("antiAliasing"), antiAliasingOn);
    if (!signxml::readRange(element, "Orientation", 0, 3, orientationValue))
        return false;
    scale = static_cast<float>(element.readDouble(QStringLiteral("ScaleFac"), scale));
    return true;
}
