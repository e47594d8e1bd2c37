/*
 * Shows a small textured map inside a view, marks the view's position on it and turns clicks into
 * jumps. attach loads the configuration and hooks the inset into the display manager and the
 * view's events; detach undoes this. The slots only store what the view reports, and draw then
 * picks the layer and texture window that mapToScreen and mapFromScreen rely on. Mode 0 follows
 * the clipping area and accepts jumps; mode 1 follows the 3D camera and draws its viewing cone.
 */
#include "views/OverviewMap.h"

#include "app/config/ConfigManager.h"
#include "engine3d/core/DispManager.h"
#include "engine3d/gl/OGTexData.h"
#include "geoobjects/coords/CoordManager.h"
#include "views/GadgetDrawable.h"
#include "views/OverviewMapConfig.h"

#include <QMouseEvent>
#include <QWidget>

#include <GL/gl.h>

#include <cmath>
#include <limits>

namespace {

// The smallest power of two not below n: 300 gives 512, 256 stays 256, and zero or less gives 1.
// The limit of 2^30 keeps the shift from overflowing an int.
int nextPowerOfTwo(int n)
{
    int p = 1;
    while (p < n && p < (1 << 30))
        p <<= 1;
    return p;
}

void square(const P2D& centre, double half)
{
    glBegin(GL_QUADS);
    glVertex2d(centre.x - half, centre.y - half);
    glVertex2d(centre.x + half, centre.y - half);
    glVertex2d(centre.x + half, centre.y + half);
    glVertex2d(centre.x - half, centre.y + half);
    glEnd();
}

} // namespace

OverviewMap::OverviewMap(QObject* view)
    : Gadget(view)
{
    // Two corners in texture units, used for alignments other than 1 and 2: the low one is (0, 1),
    // the high one (1, 0).
    texWindow[0] = 0;
    texWindow[1] = 1;
    texWindow[2] = 1;
    texWindow[3] = 0;
}

// Answers null when there is no display manager or the configuration cannot be loaded; nothing is
// hooked up by then and drawable is untouched. On success the caller keeps both the returned
// pointer and the drawable, and hands them to detach to end the inset.
OverviewMap* OverviewMap::attach(
    QWidget* view, DispManager* display, int mode, int queue, std::unique_ptr<GadgetDrawable>& drawable)
{
    auto map = std::make_unique<OverviewMap>(view);
    if (!display || !map->load(mode))
        return nullptr;
    map->active = true;
    drawable = std::make_unique<GadgetDrawable>();
    drawable->addGadget(map.get());
    drawable->setDisplayManager(display);
    display->addDrawableWithPriority(drawable.get(), queue);
    view->installEventFilter(map.get());
    return map.release();
}

void OverviewMap::detach(DispManager* display, OverviewMap*& inset, std::unique_ptr<GadgetDrawable>& drawable)
{
    if (!inset)
        return;
    // The order matters: the display manager lets go of the drawable before it is freed, and the
    // drawable, which refers to the inset, goes before the inset. Clearing the pointer makes a
    // second call do nothing.
    if (drawable && display)
        display->removeDrawable(drawable.get());
    drawable.reset();
    delete inset;
    inset = nullptr;
}

bool OverviewMap::load(int newMode)
{
    mode = newMode;
    const QString file = overviewMapConfigFile(mode, folder);
    const ConfigManager* settings = ConfigManager::instance();
    // Set before placeButton, which chooses the button's offset by it, and set even when no
    // configuration can be read.
    minimized = !(mode == 0 ? settings->showOverviewMap2D : settings->showOverviewMap3D);
    if (file.isEmpty() || !readConfig(file))
        return false;
    placeButton();
    return true;
}

bool OverviewMap::readConfig(const QString& file)
{
    OverviewMapConfig config;
    if (!readOverviewMapConfig(file, config))
        return false;
    coordSystem = config.coordSystem;
    zone = config.zone;
    backgroundColor = config.backgroundColor;
    texScaleMin = config.texScaleMin;
    texScaleMax = config.texScaleMax;
    borderFactor = config.borderFactor;
    buttonPos = config.buttonPosition;
    minimizedButtonPos = config.minimizedButtonPosition;
    minimizeButton.width = config.buttonSize.x;
    minimizeButton.height = config.buttonSize.y;
    setGeometry(static_cast<int>(config.windowPosition.x), static_cast<int>(config.windowPosition.y),
        static_cast<int>(config.windowSize.x), static_cast<int>(config.windowSize.y));
    for (const OverviewMapLayerConfig& c : config.layers) {
        OverviewMapLayer layer;
        layer.path = folder + QLatin1Char('\\') + c.textureName;
        layer.geometry = c.geometry;
        layer.maxLevel = c.maxLevel;
        layer.minLevel = c.minLevel;
        layer.alignment = c.alignment;
        layer.suffix = mode == 0 ? QStringLiteral("2D") : QStringLiteral("3D");
        layers.push_back(layer);
    }
    return true;
}

void OverviewMap::slotSwitchProduct()
{
    load(mode);
}

void OverviewMap::slotClippingArea(BBox2D area)
{
    clipArea = area;
    clipCentre = P2D((area.min.x + area.max.x) / 2, (area.min.y + area.max.y) / 2);
    // In the 2D view the clipping area is also the visible area, so it steers the texture window.
    // In mode 1 slotCameraChanged sets the view's centre and box instead.
    if (mode == 0) {
        viewCentre = clipCentre;
        viewBox = area;
    }
}

void OverviewMap::slotSetPosition(int x, int y, int)
{
    mousePos = P2D(x, y);
}

void OverviewMap::slotCameraChanged(Camera camera)
{
    const CoordManager* coords = CoordManager::instance();
    P2D geo;
    coords->sceneToGeo(P2D(camera.eye.x, camera.eye.y), geo);
    coords->geoToMap(geo, cameraPos);
    if (mode != 1)
        return;
    viewCentre = cameraPos;
    // The 3D view's extent is taken as five eye heights to each side: a height of 200 gives a box
    // 2000 wide. updateTextureWindow derives its scale from this box.
    const double half = 5 * camera.eye.z;
    viewBox = BBox2D(P2D(cameraPos.x - half, cameraPos.y - half), P2D(cameraPos.x + half, cameraPos.y + half));
    const V3D d = camera.lookAt - camera.eye;
    cameraHeading = std::atan2(d.y, d.x) * 180 / M_PI;
    // atan2 gives -180 to 180, so this always adds a turn and the next step takes off any excess:
    // -90 becomes 270, 90 goes through 450 back to 90. Straight along +x ends as 360.
    if (cameraHeading < 360)
        cameraHeading += 360;
    if (cameraHeading > 360)
        cameraHeading -= 360;
    coneWidth = std::sin(camera.fovX * M_PI / 180);
}

// The position as a fraction of the current layer's geometry. With x from 1000 to 3000, 1500 gives
// 0.25; positions outside give values below 0 or above 1, as nothing is clamped.
P2D OverviewMap::mapToLayer(double x, double y) const
{
    if (currentLayer >= layers.size())
        return P2D(0, 0);
    const BBox2D& g = layers[currentLayer].geometry;
    return P2D((x - g.min.x) / (g.max.x - g.min.x), (y - g.min.y) / (g.max.y - g.min.y));
}

// Stretches the texture window over the inset's rectangle, so the window must be up to date. A
// fraction of 0.25 in a window from 0 to 0.5 lies halfway, at 110 in a rectangle from 10 to 210.
P2D OverviewMap::mapToScreen(double x, double y) const
{
    const P2D l = mapToLayer(x, y);
    const BBox2D& w = textureWindow;
    return P2D(rect.min.x + (l.x - w.min.x) / (w.max.x - w.min.x) * (rect.max.x - rect.min.x),
        rect.min.y + (l.y - w.min.y) / (w.max.y - w.min.y) * (rect.max.y - rect.min.y));
}

// The inverse of mapToScreen, using the window of the last draw: 110 in that rectangle is half the
// window, fraction 0.25, and so map x 1500 for a layer from 1000 to 3000.
P2D OverviewMap::mapFromScreen(double sx, double sy) const
{
    if (currentLayer >= layers.size())
        return P2D(0, 0);
    const BBox2D& g = layers[currentLayer].geometry;
    const BBox2D& w = textureWindow;
    return P2D(
        g.min.x + (w.min.x + (sx - rect.min.x) / (rect.max.x - rect.min.x) * (w.max.x - w.min.x)) * (g.max.x - g.min.x),
        g.min.y
            + (w.min.y + (sy - rect.min.y) / (rect.max.y - rect.min.y) * (w.max.y - w.min.y)) * (g.max.y - g.min.y));
}

// Sets the part of the layer, in texture units, that fills the rectangle. Alignment 1 centres the
// picture, 2 follows the view and may switch the current layer, and other values use the fixed
// window.
void OverviewMap::updateTextureWindow()
{
    if (currentLayer >= layers.size())
        return;
    P2D low, high;
    const OverviewMapLayer* l = &layers[currentLayer];
    if (l->alignment == 1) {
        // With aspectX 1, a scaleX of 2 gives -0.5 to 1.5: the picture takes the middle half and
        // the rest shows the border colour.
        low = P2D(0.5 - 0.5 * l->scaleX * aspectX, 0.5 - 0.5 * l->scaleY * aspectY);
        high = P2D(0.5 + 0.5 * l->scaleX * aspectX, 0.5 + 0.5 * l->scaleY * aspectY);
    } else if (l->alignment == 2) {
        const P2D c = mapToLayer(viewCentre.x, viewCentre.y);
        // A min.x of infinity stands for a view box not yet set; the scale is then 0.5 and the
        // layer stays.
        if (viewBox.min.x != std::numeric_limits<double>::infinity()) {
            const P2D p = mapToLayer(viewBox.min.x, viewBox.min.y);
            const P2D q = mapToLayer(viewBox.max.x, viewBox.max.y);
            // The box's diagonal in layer fractions, widened by the border factor: 0.3 by 0.4
            // gives 0.5, and a factor of 1.5 makes it 0.75 before the limits apply.
            textureScale = std::hypot(q.x - p.x, q.y - p.y) * borderFactor;
            textureScale = std::min(std::max(textureScale, texScaleMin), texScaleMax);
            // The first layer whose level range holds the scale wins where ranges overlap; layer 0
            // serves when none does.
            currentLayer = 0;
            for (unsigned int i = 0; i < layers.size(); ++i)
                if (layers[i].minLevel <= textureScale && textureScale <= layers[i].maxLevel) {
                    currentLayer = i;
                    break;
                }
        } else {
            textureScale = 0.5;
        }
        // The layer may have changed, so its own scales are fetched again.
        l = &layers[currentLayer];
        low = P2D(c.x - l->scaleX * textureScale * aspectX, c.y - l->scaleY * textureScale * aspectY);
        high = P2D(c.x + l->scaleX * textureScale * aspectX, c.y + l->scaleY * textureScale * aspectY);
    } else {
        low = P2D(texWindow[0] * l->scaleX * aspectX, texWindow[1] * l->scaleY * aspectY);
        high = P2D(texWindow[2] * l->scaleX * aspectX, texWindow[3] * l->scaleY * aspectY);
    }
    textureWindow = BBox2D(low, high);
}

// Has to run again whenever minimized changes, since each state has its own button offset.
void OverviewMap::placeButton()
{
    const P2D& offset = minimized ? minimizedButtonPos : buttonPos;
    minimizeButton.x = offset.x;
    minimizeButton.y = offset.y;
    minimizeButton.place(rect);
}

// Loads the texture at the first draw that needs it, because the drawable with its display manager
// is attached only after load. A failed load leaves the texture null and is tried again at the
// next call.
bool OverviewMap::bindLayer(OverviewMapLayer& layer)
{
    DispManager* display = drawable ? drawable->displayManager() : nullptr;
    if (!layer.texture && display) {
        layer.texture = display->setupTextureFile(layer.path.toLocal8Bit().constData(), 0, nullptr);
        // A picture without levels or with a zero side is refused, as the aspect below divides by
        // the height.
        if (layer.texture && !layer.texture->levelWidths.empty() && layer.texture->levelWidths[0] > 0
            && layer.texture->levelHeights[0] > 0) {
            layer.imageWidth = layer.texture->levelWidths[0];
            layer.imageHeight = layer.texture->levelHeights[0];
            layer.textureWidth = nextPowerOfTwo(layer.imageWidth);
            layer.textureHeight = nextPowerOfTwo(layer.imageHeight);
            layer.imageAspect = static_cast<double>(layer.imageWidth) / layer.imageHeight;
            // Widens the window along the picture's shorter side so that it is not stretched: 200
            // x 100 gives scales 1 and 2, 100 x 200 gives 2 and 1.
            layer.scaleX = layer.imageAspect > 1 ? 1 : 1 / layer.imageAspect;
            layer.scaleY = layer.imageAspect > 1 ? layer.imageAspect : 1;
        } else {
            layer.texture = nullptr;
        }
    }
    if (!layer.texture) {
        // Unbinds whatever was bound before, so that the inset is not painted with another
        // object's texture.
        glBindTexture(GL_TEXTURE_2D, 0);
        return false;
    }
    layer.texture->bind(-1);
    return true;
}

void OverviewMap::draw()
{
    if (!visible || layers.empty())
        return;
    updateTextureWindow();
    const GadgetDrawState state;

    if (minimized) {
        glDisable(GL_TEXTURE_2D);
        minimizeButton.draw();
    } else {
        if (currentLayer < layers.size())
            bindLayer(layers[currentLayer]);
        // These settings belong to the bound texture, so they follow bindLayer. Coordinates
        // outside 0 to 1 then take the background colour instead of repeating the picture.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
        const GLfloat border[4] = { backgroundColor.r, backgroundColor.g, backgroundColor.b, backgroundColor.a };
        glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glColor4f(1, 1, 1, 1);
        if (drawable) {
            // Texture rows run from the picture's bottom (south) row here: t is the layer's v.
            boxPrimitive(rect, GL_QUADS, &textureWindow);
            glDisable(GL_TEXTURE_2D);
            glColor4f(0, 0, 0, 0.7f);
            boxPrimitive(rect, GL_LINE_LOOP);
        }
        glDisable(GL_TEXTURE_2D);
        if (mode == 0) {
            glColor4f(0, 0, 1, 1);
            const P2D mouse = mapToScreen(mousePos.x, mousePos.y);
            if (rect.contains(mouse))
                square(mouse, 2);
            if (clipArea.min.x != std::numeric_limits<double>::infinity()) {
                const P2D a = mapToScreen(clipArea.min.x, clipArea.min.y);
                const P2D b = mapToScreen(clipArea.max.x, clipArea.max.y);
                const P2D corners[4] = { a, P2D(b.x, a.y), b, P2D(a.x, b.y) };
                for (int i = 0; i < 4; ++i) {
                    // Clipping works on copies, because each corner is shared with the
                    // neighbouring edge. An edge wholly outside the rectangle is skipped.
                    P2D p = corners[i], q = corners[(i + 1) % 4];
                    if (!rect.clip(p, q))
                        continue;
                    glBegin(GL_LINES);
                    glVertex2d(p.x, p.y);
                    glVertex2d(q.x, q.y);
                    glEnd();
                }
            }
        } else if (mode == 1) {
            const P2D camera = mapToScreen(cameraPos.x, cameraPos.y);
            glColor4f(1, 0, 0, 0.8f);
            square(camera, 2);
            glPushMatrix();
            glTranslated(camera.x, camera.y, 0);
            glRotated(cameraHeading, 0, 0, 1);
            glColor4f(1, 0, 0.3f, 0.5f);
            glBegin(GL_TRIANGLES);
            glVertex2d(0, 0);
            // The cone points along +x before the rotation, matching a heading measured from +x.
            // At a coneWidth of 0.5 it is 15 pixels long and reaches 7.5 to each side.
            glVertex2d(15, -15 * coneWidth);
            glVertex2d(15, 15 * coneWidth);
            glEnd();
            glPopMatrix();
        }
        minimizeButton.draw();
    }
}

bool OverviewMap::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    const bool mouse = isMouseEvent(event);
    if (!inputEnabled || !mouse)
        return QObject::eventFilter(watched, event);
    auto* m = static_cast<QMouseEvent*>(event);
    if (type != QEvent::MouseButtonPress || m->button() != Qt::LeftButton)
        return QObject::eventFilter(watched, event);
    // Qt counts rows from the top, the inset from the bottom: y = 10 in a view 600 high becomes
    // 590.
    const P2D at(m->pos().x(), viewHeight - m->pos().y());
    // Tested before the map area, so a button lying over the map toggles the inset instead of
    // causing a jump, and it also works while minimized.
    if (minimizeButton.contains(at)) {
        minimized = !minimized;
        ConfigManager* settings = ConfigManager::instance();
        if (mode == 0)
            settings->showOverviewMap2D = !minimized;
        else
            settings->showOverviewMap3D = !minimized;
        settings->setChanged(true);
        placeButton();
        if (mode == 0) {
            emit sigUpdate2D();
            emit sigUpdate3D();
        }
        // True ends the event here, so the view does not act on the same click.
        return true;
    }
    if (!minimized && rect.contains(at) && mode == 0) {
        const P2D map = mapFromScreen(at.x, at.y);
        // The casts cut the target to whole map units, towards zero.
        emit sigFlyToCoordiantes(static_cast<int>(map.x), static_cast<int>(map.y));
        emit sigUpdate2D();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
