/*
 * Keeps the look of a sign in the 3D landscape and draws it through a renderer picked by draw
 * type. Setters store a value, and many raise a flag for a changed look, for geometry or for a
 * picture to load again. A draw first brings the owning point to the height of the terrain and
 * then runs the renderer, so the sign appears at the corrected height in the same frame. Each
 * drawable owns a GLU quadric, made during construction and deleted with it.
 */
#include "geoobjects/poi/POIDrawable3D.h"

#include "engine3d/core/TerrainQuery.h"
#include "geometry/base/SharedException.h"
#include "geoobjects/DrawingStateCopy.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/ObjectReadNotes.h"
#include "geoobjects/poi/POI.h"
#include "geoobjects/poi/POIDraw3D.h"
#include "geoobjects/poi/POIDrawable2D.h"
#include "geoobjects/poi/SignFontFace.h"
#include "geoobjects/poi/SignFontSet.h"
#include "geoobjects/poi/SignXml.h"
#include "geoobjects/xml/XML_File.h"

#include <FTGL/ftgl.h>
#include <GL/glu.h>

#include <cmath>

POIDrawable3D::POIDrawable3D(POI* point)
    : owner(point)
{
    setDepthSorted(true);
    initDefaults();
}

POIDrawable3D::POIDrawable3D(POI* point, int drawType)
    : owner(point)
{
    setDepthSorted(true);
    initDefaults();
    setDrawType(drawType);
}

// The copy makes its own quadric: taking over the source's pointer would have it deleted twice.
// The owner is not copied. A member added to the class must be added to this list by hand to be
// copied.
POIDrawable3D::POIDrawable3D(const POIDrawable3D& other)
    : DrawableObject()
{
    copyDrawingState(*this, other);
    // Comes after copyDrawingState, so the copy is depth sorted whatever state the source had.
    setDepthSorted(true);
    // The renderer applies its configured defaults; the source's values then go over them.
    signRenderer.reset(POIDraw3D::create(other.type));
    if (signRenderer)
        signRenderer->applyDefaults(this);
    type = other.type;
    arrowColorValue = other.arrowColorValue;
    borderColorValue = other.borderColorValue;
    borderTypeValue = other.borderTypeValue;
    signText = other.signText;
    useSharedFont = other.useSharedFont;
    antiAliasingOn = other.antiAliasingOn;
    clipBox = other.clipBox;
    clipOn = other.clipOn;
    opacityValue = other.opacityValue;
    ownFontFileName = other.ownFontFileName;
    lastFontFileName = other.lastFontFileName;
    alignmentValue = other.alignmentValue;
    frameValue = other.frameValue;
    arrowTypeValue = other.arrowTypeValue;
    arrowFlip = other.arrowFlip;
    orientationValue = other.orientationValue;
    signWidthValue = other.signWidthValue;
    heightValue = other.heightValue;
    textWidthValue = other.textWidthValue;
    textHeightValue = other.textHeightValue;
    textDescenderValue = other.textDescenderValue;
    scale = other.scale;
    distanceValue = other.distanceValue;
    sideMarginValue = other.sideMarginValue;
    verticalMarginValue = other.verticalMarginValue;
    borderWidthValue = other.borderWidthValue;
    horizontalMarginFactor = other.horizontalMarginFactor;
    verticalMarginFactor = other.verticalMarginFactor;
    textCenterValue = other.textCenterValue;
    upAxis = other.upAxis;
    rightAxis = other.rightAxis;
    faceTheView = other.faceTheView;
    useCameraUp = other.useCameraUp;
    backRoundedValue = other.backRoundedValue;
    fadedEnds = other.fadedEnds;
    roundedCorners = other.roundedCorners;
    fontPrecision = other.fontPrecision;
    textColorValue = other.textColorValue;
    frameColorValue = other.frameColorValue;
    backAlphaValue = other.backAlphaValue;
    verticalTextOffset = other.verticalTextOffset;
    pictureFile = other.pictureFile;
    pictureHeight = other.pictureHeight;
    pictureWidth = other.pictureWidth;
    pictureAspectValue = other.pictureAspectValue;
    pictureSignHeightValue = other.pictureSignHeightValue;
    outside = other.outside;
    // From here on values are set, not copied: the copy starts unselected and with its flags
    // raised, even when the source's flags are already down.
    selected = false;
    geometryFlag = true;
    changeFlag = true;
    pictureReload = true;
    createQuadric();
}

POIDrawable3D::~POIDrawable3D()
{
    if (quadric)
        gluDeleteQuadric(quadric);
}

// Overwrites the pointer without deleting a former quadric, so it may run only once per drawable:
// through initDefaults, or from the copy constructor, which does not call initDefaults. A throw
// here leaves the constructor, so no drawable comes to exist without a quadric.
void POIDrawable3D::createQuadric()
{
    quadric = gluNewQuadric();
    if (!quadric)
        throw SharedException("Out of memory", -1);
    gluQuadricOrientation(quadric, GLU_OUTSIDE);
}

// For constructors only, since it makes the quadric. Several values differ from those of a 2D
// sign: distance 100 instead of 32, height 50 instead of 16, scale 0.25 instead of 1, and a back
// that is not rounded.
void POIDrawable3D::initDefaults()
{
    signText = QStringLiteral("Object");
    borderColorValue = RGBAColor(0, 0, 0, 1);
    textColorValue = RGBAColor(0, 0, 0, 1);
    borderTypeValue = 2;
    backRoundedValue = 0;
    distanceValue = 100;
    backAlphaValue = 1.0;
    arrowColorValue = RGBAColor(0.6f, 0.6f, 0.6f, 1);
    arrowTypeValue = 2;
    frameColorValue = RGBAColor(0.9f, 0.9f, 0.2f, 1);
    heightValue = 50;
    frameValue = 1;
    pictureFile = POIDrawable2D::defaultPictureName();
    antiAliasingOn = false;
    textDescenderValue = 0;
    orientationValue = 1;
    scale = 0.25f;
    alignmentValue = 1;
    upAxis = V3D(0, 0, 1);
    rightAxis = V3D(1, 0, 0);
    createQuadric();
    measureText();
}

// A hidden sign, or one without a renderer, does not follow the terrain either; it catches up on
// its next real draw. A SharedException from the renderer is reported and goes no further, so the
// caller can carry on with other objects.
void POIDrawable3D::draw()
{
    if (!isVisible() || !signRenderer)
        return;
    followTerrain();
    try {
        signRenderer->draw(this);
    } catch (const SharedException& e) {
        SignFontSet::reportDrawFailure(e.what());
    }
}

// Returns true when the point was moved. The ground height is looked up at the map position, but
// the new position keeps the local x and y, so the point moves only up or down.
bool POIDrawable3D::followTerrain()
{
    // Only the terrain's height under the point counts; without a terrain the point stays.
    const TerrainQuery* terrain = GeoObjectManager::instance()->terrainMediator();
    if (!owner || !terrain)
        return false;
    const P3D scene = owner->localPosition();
    const double groundHeight = terrain->terrainPointAt(owner->mapPosition()).z;
    const P3D ground(scene.x, scene.y, groundHeight);
    // Since x and y are equal, the length is the height difference alone: ground at 12 and a point
    // at 10 give 2. A difference up to and including the threshold is ignored, which spares the
    // point a new position for every tiny change.
    if ((ground - scene).length() <= groundSnapThreshold)
        return false;
    changeFlag = true;
    // Moves the point object itself, not just this sign, so whatever reads its local position
    // afterwards gets the new height.
    owner->setLocalPosition(ground);
    return true;
}

void POIDrawable3D::setDrawType(int drawType)
{
    // Must be read before the reset. Going from type 0 to 1 keeps the look; coming from a type
    // without a renderer, such as 2, takes the configured defaults.
    const bool hadRenderer = signRenderer != nullptr;
    signRenderer.reset(POIDraw3D::create(drawType));
    if (signRenderer && !hadRenderer)
        signRenderer->applyDefaults(this);
    type = drawType;
    // The 2D side is passed as having no type, so the name follows the 3D kind alone. It replaces
    // any text set before.
    signText = POI::defaultName(POI::noDrawType2D, drawType);
}

void POIDrawable3D::setText(const QString& text)
{
    signText = text;
    changeFlag = true;
}

void POIDrawable3D::setTextColor(const RGBAColor& color)
{
    textColorValue = color;
    changeFlag = true;
}

void POIDrawable3D::setBorderColor(const RGBAColor& color)
{
    borderColorValue = color;
    changeFlag = true;
}

void POIDrawable3D::setFrameColor(const RGBAColor& color)
{
    frameColorValue = color;
    changeFlag = true;
}

// Raises the geometry flag, not the change flag that the text, border and frame colours raise;
// setArrowType does the same.
void POIDrawable3D::setArrowColor(const RGBAColor& color)
{
    arrowColorValue = color;
    geometryFlag = true;
}

void POIDrawable3D::setArrowType(int value)
{
    arrowTypeValue = value;
    geometryFlag = true;
}

void POIDrawable3D::setBorderType(int value)
{
    borderTypeValue = value;
    changeFlag = true;
}

// Raises both flags, as setScaleFac does, because the value counts as look and as geometry.
void POIDrawable3D::setDistance(float value)
{
    distanceValue = value;
    changeFlag = true;
    geometryFlag = true;
}

void POIDrawable3D::setBackAlpha(double value)
{
    backAlphaValue = value;
    changeFlag = true;
}

void POIDrawable3D::setOrientation(int value)
{
    orientationValue = value;
    changeFlag = true;
}

void POIDrawable3D::setAlignment(int value)
{
    alignmentValue = value;
    changeFlag = true;
}

void POIDrawable3D::setScaleFac(float value)
{
    scale = value;
    changeFlag = true;
    geometryFlag = true;
}

void POIDrawable3D::setOpacity(double value)
{
    opacityValue = value;
    changeFlag = true;
}

void POIDrawable3D::setPicFileName(const QString& name)
{
    if (name.isEmpty())
        return;
    pictureFile = name;
    pictureReload = true;
    changeFlag = true;
}

// The box is in the x and y of the point's local position, which isInsideClipBox compares with it.
// No flag is raised: the test reads the box anew on each call.
void POIDrawable3D::setClipBox(const BBox2D& value, bool clip)
{
    clipBox = value;
    clipOn = clip;
}

// With clipping off, even a sign without an owner counts as inside. With clipping on, such a sign
// has no position to test and counts as outside.
bool POIDrawable3D::isInsideClipBox() const
{
    if (!clipOn)
        return true;
    if (!owner)
        return false;
    const P3D scene = owner->localPosition();
    return clipBox.contains(P2D(scene.x, scene.y));
}

void POIDrawable3D::setTextMarginFactors(double horizontal, double vertical)
{
    horizontalMarginFactor = horizontal;
    verticalMarginFactor = vertical;
}

// The draw type, alignment, opacity, clip box, margins and axes are not among the values written.
void POIDrawable3D::writeXML(XML_File& element) const
{
    element.writeString(QStringLiteral("Text"), signText);
    element.writeColor(QStringLiteral("BorderColor"), borderColorValue);
    element.writeColor(QStringLiteral("TextColor"), textColorValue);
    element.writeInt(QStringLiteral("BorderType"), borderTypeValue);
    element.writeBool(QStringLiteral("BackRounded"), backRoundedValue != 0);
    element.writeDouble(QStringLiteral("Distance"), distanceValue);
    element.writeDouble(QStringLiteral("BackAlpha"), backAlphaValue);
    element.writeColor(QStringLiteral("ArrowColor"), arrowColorValue);
    element.writeInt(QStringLiteral("ArrowType"), arrowTypeValue);
    element.writeColor(QStringLiteral("FrameColor"), frameColorValue);
    element.writeDouble(QStringLiteral("Height"), heightValue);
    element.writeInt(QStringLiteral("Frame"), frameValue);
    element.writeString(QStringLiteral("PicFileName"), pictureFile);
    element.writeBool(QStringLiteral("antiAliasing"), antiAliasingOn);
    element.writeDouble(QStringLiteral("TextDesc"), textDescenderValue);
    element.writeInt(QStringLiteral("Orientation"), orientationValue);
    element.writeDouble(QStringLiteral("ScaleFac"), scale);
}

bool POIDrawable3D::readXML(XML_File& element)
{
    signText = element.readString(QStringLiteral("Text"), QString());
    borderColorValue = ObjectReadNotes::readColor(element, QStringLiteral("BorderColor"), borderColorValue);
    textColorValue = ObjectReadNotes::readColor(element, QStringLiteral("TextColor"), textColorValue);
    if (!signxml::readRange(element, "BorderType", 0, 2, borderTypeValue))
        return false;
    backRoundedValue = element.readBool(QStringLiteral("BackRounded"), backRoundedValue != 0) ? 1 : 0;
    distanceValue = static_cast<float>(element.readDouble(QStringLiteral("Distance"), distanceValue));
    backAlphaValue = element.readDouble(QStringLiteral("BackAlpha"), backAlphaValue);
    arrowColorValue = ObjectReadNotes::readColor(element, QStringLiteral("ArrowColor"), arrowColorValue);
    frameColorValue = ObjectReadNotes::readColor(element, QStringLiteral("FrameColor"), frameColorValue);
    heightValue = static_cast<float>(element.readDouble(QStringLiteral("Height"), heightValue));
    if (!signxml::readRange(element, "Frame", 0, 1, frameValue))
        return false;
    pictureFile = signxml::readPictureName(element, POIDrawable2D::defaultPicture);
    antiAliasingOn = element.readBool(QStringLiteral("antiAliasing"), antiAliasingOn);
    textDescenderValue = static_cast<float>(element.readDouble(QStringLiteral("TextDesc"), textDescenderValue));
    // Each failed range check returns at once, so the order of the lines decides what is replaced.
    // An arrow type of 5 leaves orientation and scale as they were, with text, colours, sizes and
    // picture name already new.
    if (!signxml::readRange(element, "ArrowType", 0, 3, arrowTypeValue))
        return false;
    if (!signxml::readRange(element, "Orientation", 0, 3, orientationValue))
        return false;
    scale = static_cast<float>(element.readDouble(QStringLiteral("ScaleFac"), scale));
    return true;
}
