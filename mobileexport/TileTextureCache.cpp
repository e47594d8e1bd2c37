/*
 * Draws the map for one output tile from GL textures and keeps these in a fixed set of entries
 * that are reused by age. renderTile ages the entries, sets the projection to the tile's box and,
 * for each texture tile under it, has acquire pick an entry and TileTexture::draw put it on
 * screen. acquire only relabels an entry and marks it for upload; the pixels are loaded in draw.
 * Everything acts on the GL context that is current, so the caller has to set it first.
 */
#include "mobileexport/TileTextureCache.h"

#include "mobileexport/MapSection.h"

#include <GL/gl.h>
#include <GL/glext.h>

TileTexture::~TileTexture()
{
    // TileRenderTarget::release zeroes the name when its context cannot be made current, and then
    // no GL call is made here.
    if (texture) {
        const GLuint name = texture;
        glDeleteTextures(1, &name);
    }
}

void TileTexture::draw()
{
    // The flag is cleared even if no image was found, so a missing tile is not looked up again
    // until acquire makes the entry over.
    if (needsUpload) {
        PicturePtr image = owner ? owner->loadTileImage(QString::fromStdString(name)) : nullptr;
        if (image) {
            // An entry that was made over keeps its GL name, and glTexImage2D replaces the
            // contents.
            if (!texture) {
                GLuint made = 0;
                glGenTextures(1, &made);
                texture = made;
            }
            glBindTexture(GL_TEXTURE_2D, texture);
            // Has to be set before glTexImage2D, because that upload triggers the mipmaps the
            // minifying filter needs.
            glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_TRUE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            // Rows of 3-byte pixels follow each other without padding: 255 pixels take 765 bytes,
            // where GL's default alignment of 4 would step 768.
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(
                GL_TEXTURE_2D, 0, GL_RGB, image->width, image->height, 0, GL_RGB, GL_UNSIGNED_BYTE, image->pixels);
            glEnable(GL_TEXTURE_2D);
        } else {
            glDisable(GL_TEXTURE_2D);
        }
        missing = !image;
        needsUpload = false;
    }
    if (texture) {
        glBindTexture(GL_TEXTURE_2D, texture);
        glEnable(GL_TEXTURE_2D);
    } else {
        glDisable(GL_TEXTURE_2D);
    }
    // Texture row 0 is the tile's north edge.
    glBegin(GL_TRIANGLES);
    // Two triangles, corners 0-1-2 and 2-1-3, share a diagonal. The corners at min y take texture
    // coordinate 1, the last row.
    glTexCoord2d(0, 1);
    glVertex2d(corners[0].x, corners[0].y);
    glTexCoord2d(1, 1);
    glVertex2d(corners[1].x, corners[1].y);
    glTexCoord2d(0, 0);
    glVertex2d(corners[2].x, corners[2].y);
    glTexCoord2d(0, 0);
    glVertex2d(corners[2].x, corners[2].y);
    glTexCoord2d(1, 1);
    glVertex2d(corners[1].x, corners[1].y);
    glTexCoord2d(1, 0);
    glVertex2d(corners[3].x, corners[3].y);
    glEnd();
    glBindTexture(GL_TEXTURE_2D, 0);
    age = 0;
}

TileTextureCache::TileTextureCache(MapSection* section)
    : owner(section)
{
    for (TileTexture& entry : entries)
        entry.owner = section;
}

int TileTextureCache::acquire(const std::string& name, const BBox2D& box)
{
    // A hit leaves the entry's age alone; renderTile resets it.
    for (int i = 0; i < entryCount; ++i)
        if (entries[i].name == name)
            return i;
    int victim = -1;
    for (int i = 0; i < entryCount && victim < 0; ++i)
        if (entries[i].age == -1)
            victim = i;
    if (victim < 0) {
        victim = 0;
        // The strict comparison keeps the first of equal ages: 3, 7, 7 picks the second entry.
        int oldest = 0;
        for (int i = 0; i < entryCount; ++i)
            if (entries[i].age > oldest) {
                oldest = entries[i].age;
                victim = i;
            }
    }
    TileTexture& entry = entries[victim];
    entry.box = box;
    entry.name = name;
    entry.age = 0;
    entry.corners[0] = transform.toMercator(box.min);
    entry.corners[1] = transform.toMercator(P2D(box.max.x, box.min.y));
    entry.corners[2] = transform.toMercator(P2D(box.min.x, box.max.y));
    entry.corners[3] = transform.toMercator(box.max);
    entry.needsUpload = true;
    return victim;
}

bool TileTextureCache::renderTile(const BBox2D& tileBox, int level)
{
    // Free entries stay at -1, the mark by which acquire finds them.
    for (TileTexture& entry : entries)
        if (entry.age >= 0)
            ++entry.age;
    BBox2D mapBox;
    mapBox.extend(transform.fromMercator(tileBox.min));
    mapBox.extend(transform.fromMercator(P2D(tileBox.max.x, tileBox.min.y)));
    mapBox.extend(transform.fromMercator(P2D(tileBox.min.x, tileBox.max.y)));
    mapBox.extend(transform.fromMercator(tileBox.max));
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The projection is in local Mercator, so the entries' corners serve as vertices unchanged.
    glOrtho(tileBox.min.x, tileBox.max.x, tileBox.min.y, tileBox.max.y, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor4f(1, 1, 1, 1);
    // Every texture tile under the tile, however many texture tiles across it spans. Each is drawn as
    // it is acquired, so that a tile needing as many textures as the cache holds never loses one
    // before it is drawn.
    bool complete = true;
    if (owner) {
        const BBox2D onMap = owner->mapArea();
        for (const MapSection::TextureTile& tile : owner->textureTilesUnder(mapBox, level, entryCount)) {
            TileTexture& entry = entries[acquire(tile.name, tile.box)];
            // Reset at once, so that a later acquire in this loop prefers to replace entries left
            // from earlier output tiles.
            entry.age = 0;
            entry.draw();
            // Beside the map a tile may be missing; on it, its place would stay white.
            if (entry.missing && tile.box.min.x < onMap.max.x && onMap.min.x < tile.box.max.x
                && tile.box.min.y < onMap.max.y && onMap.min.y < tile.box.max.y)
                complete = false;
        }
    }
    glFlush();
    return complete;
}
