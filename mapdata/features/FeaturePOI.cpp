/*
 * Draws a POI as one OpenGL quad and writes it to the cache. The begin methods set state, the draw
 * methods bind the icon and emit the quad, and the end methods switch texturing off again.
 * FeatureList calls begin and end only on its first feature, so each draw repeats the check for
 * design and validity and binds its own icon. The 2D path uses map coordinates directly, while the
 * 3D path works relative to the scene origin and gets its distance test from fadeAt3D.
 */
#include "mapdata/features/FeaturePOI.h"

#include "engine3d/core/Camera.h"
#include "geoobjects/coords/CoordManager.h"
#include "mapdata/db/SQLPreparedCommand.h"
#include "mapdata/designs/FeaturePOIDesign.h"
#include "mapdata/manager/FeatureManager.h"

#include <GL/gl.h>

#include <cmath>

FeaturePOI::FeaturePOI(const FeaturePOI& other)
    : Feature(other)
    , poiType(other.poiType)
    , poiSubType(other.poiSubType)
    , position(other.position)
    , data(other.data ? std::make_unique<FeaturePOIData>(*other.data) : nullptr)
    , design(other.design)
    , adminLevel(other.adminLevel)
{
    // The level belongs to the list that draws a feature, so the copy starts with -1, the value
    // FeatureList also uses without an owner.
    level = -1;
}

bool FeaturePOI::isValid() const
{
    // Height plays no part in the test: the position (0.6, 0.6) lies about 0.85 from the origin
    // and is invalid whatever its z.
    return poiType != 0 && poiSubType != 0 && std::sqrt(position.x * position.x + position.y * position.y) >= 1.0;
}

void FeaturePOI::beginDraw2D()
{
    if (!design || !isValid())
        return;
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
}

bool FeaturePOI::draw2D()
{
    if (!design || !isValid())
        return false;
    // Texturing is switched for each POI, because a previous one without an icon may have left it
    // off.
    if (design->bindIcon(false))
        glEnable(GL_TEXTURE_2D);
    else
        glDisable(GL_TEXTURE_2D);
    // The half side grows with the eye height and shrinks with the viewport height. Eye height
    // 2400, icon size 12 and viewport 600 give 2400 / 24 * 12 / 600 * 20 = 40 map units. A
    // viewport of 0 gives 0 instead of a division by zero.
    const double viewport = FeatureManager::getViewportHeight2D();
    const double half
        = viewport > 0 ? (FeatureManager::getEyeHeight2D() / 24.0 * design->getIconSize()) / viewport * 20.0 : 0.0;
    const double x = position.x;
    const double y = position.y;
    // The hit area takes whole numbers, so centre and half side lose their fractions here while
    // the quad keeps them.
    FeatureManager::instance()->addHitArea(static_cast<int>(x), static_cast<int>(y), static_cast<int>(half), id);
    glColor4d(1.0, 1.0, 1.0, design->getAlpha());
    glBegin(GL_QUADS);
    // The texture's v axis runs against map y: v = 1 belongs to the lower edge and v = 0 to the
    // upper.
    glTexCoord2d(0, 1);
    glVertex3d(x - half, y - half, 1.0);
    glTexCoord2d(1, 1);
    glVertex3d(x + half, y - half, 1.0);
    glTexCoord2d(1, 0);
    glVertex3d(x + half, y + half, 1.0);
    glTexCoord2d(0, 0);
    glVertex3d(x - half, y + half, 1.0);
    glEnd();
    return true;
}

void FeaturePOI::endDraw2D()
{
    glDisable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_TEXTURE_2D);
}

void FeaturePOI::beginDraw3D()
{
    if (!design || !isValid())
        return;
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
    glEnable(GL_COLOR_MATERIAL);
    glDisable(GL_BLEND);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
}

bool FeaturePOI::fadeAt3D(double limit, double nearest, double& d, double& fade) const
{
    const Camera* camera = FeatureManager::instance()->getLastCamera3D();
    if (!camera)
        return false;
    const P2D origin = CoordManager::instance()->sceneOrigin();
    const double px = position.x - origin.x;
    const double py = position.y - origin.y;
    // The distance is horizontal only; the heights of eye and POI do not count.
    d = std::sqrt((px - camera->eye.x) * (px - camera->eye.x) + (py - camera->eye.y) * (py - camera->eye.y));
    if (d > limit || d < nearest)
        return false;
    // The factor is 1 up to 90 percent of the limit and then falls linearly to 0. With limit 1000,
    // d = 900 gives 1, d = 950 gives 50 / 100 = 0.5 and d = 1000 gives 0.
    fade = d > 0.9 * limit ? (limit - d) / (0.1 * limit) : 1.0;
    return true;
}

bool FeaturePOI::draw3D()
{
    if (!design || !isValid())
        return false;
    FeatureManager* manager = FeatureManager::instance();
    const double* poi3D = manager->getPOI3D();
    const double limit = poi3D[0];
    const double offset = poi3D[1];
    const double a = poi3D[2];
    // Settings that rule out drawing count as success, so the list's result stays true. Writing
    // !(a > 0) also catches a NaN.
    if (offset < 0 || !(a > 0) || limit < 0)
        return true;
    if (design->bindIcon(true))
        glEnable(GL_TEXTURE_2D);
    else
        glDisable(GL_TEXTURE_2D);
    double d = 0.0;
    double fade = 1.0;
    // Out of range is no failure either. A true answer also means that a camera exists, which the
    // unchecked use of camera below relies on.
    if (!fadeAt3D(limit, 1.0, d, fade))
        return true;
    const Camera* camera = manager->getLastCamera3D();
    // The normalised half-width vector gives the quad's horizontal direction, so it turns with the
    // camera. Only x and y are used, which keeps the quad upright, and a is half its side.
    double vx = camera->halfWidthVector.x;
    double vy = camera->halfWidthVector.y;
    const double vl = std::sqrt(vx * vx + vy * vy + camera->halfWidthVector.z * camera->halfWidthVector.z);
    if (vl > 0) {
        vx /= vl;
        vy /= vl;
    }
    // The fade factor scales the height, not the colour. With heights in the database, z = 100,
    // offset 50, scale 2 and fade 0.5 give h = 0.5 * 150 * 2 = 150.
    double h = fade * 2400.0;
    if (manager->isDatabaseWithZ())
        h = fade * (position.z + offset) * manager->getHeightScale();
    // The same shift as in fadeAt3D, so that the quad lies in the coordinates in which the
    // distance to the eye was taken.
    const P2D origin = CoordManager::instance()->sceneOrigin();
    const double px = position.x - origin.x;
    const double py = position.y - origin.y;
    glColor4d(1.0, 1.0, 1.0, 1.0);
    glBegin(GL_QUADS);
    glTexCoord2d(0, 1);
    glVertex3d(px - a * vx, py - a * vy, h - a);
    glTexCoord2d(1, 1);
    glVertex3d(px + a * vx, py + a * vy, h - a);
    glTexCoord2d(1, 0);
    glVertex3d(px + a * vx, py + a * vy, h + a);
    glTexCoord2d(0, 0);
    glVertex3d(px - a * vx, py - a * vy, h + a);
    glEnd();
    return true;
}

void FeaturePOI::endDraw3D()
{
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_TEXTURE_2D);
}

bool FeaturePOI::storeToCache(TreeId tile)
{
    // A POI in another state needs no write and answers true, so storeAll does not count it as
    // failed.
    if (cacheState != 2)
        return true;
    FeatureManager* manager = FeatureManager::instance();
    const bool withZ = manager->isDatabaseWithZ();
    const bool ok = manager->insertRow(FeatureManager::poiInsert, [&](SQLPreparedCommand& insert) {
        bool bound = insert.bindInt(0, id) && insert.bindInt(1, static_cast<std::int32_t>(tile.getValue()))
            && insert.bindInt(2, poiType) && insert.bindInt(3, poiSubType)
            && insert.bindFloat(4, static_cast<float>(position.x))
            && insert.bindFloat(5, static_cast<float>(position.y));
        // The seventh parameter is bound only for a database with heights.
        if (withZ)
            bound = bound && insert.bindFloat(6, static_cast<float>(position.z));
        return bound;
    });
    // Leaving state 2 keeps a later call from inserting the row again; after a failure the state
    // stays 2 and the next call retries.
    if (ok)
        cacheState = 0;
    return ok;
}
