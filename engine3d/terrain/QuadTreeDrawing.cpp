/*
 * Draws the quadtree with OpenGL, as terrain tiles when there is a model manager and as flat
 * textured squares when there is none. draw() works out the texel densities while they are
 * negative, sets the material and walks the tree through drawNode, which descends or hands the
 * node to drawTextured; that chooses the node's own or an ancestor's texture and calls
 * drawGeometry. Pick frames and terrain without a texture go through drawUntextured instead.
 * workList, shared with the camera update, holds the nodes still to be drawn.
 */
#include "engine3d/core/DispManager.h"
#include "engine3d/core/MaterialManager.h"
#include "engine3d/terrain/MRModelManager.h"
#include "engine3d/terrain/QuadTreeMediator.h"
#include "resources/files/CFileManager.h"
#include "resources/gl/CTextureManager.h"
#include "resources/textures/TextureDesc.h"

#include <GL/gl.h>

#include <climits>
#include <iostream>
#include <vector>

// The drawing half of the quadtree mediator: textures of the nodes drawn, the ancestor's texture
// where a node's own has not arrived, the tiles and the flat squares of the 2D view.

namespace {

CTextureManager::Handle textureOf(std::uint32_t handle)
{
    return CTextureManager::Handle(handle);
}

void setGLMaterial(GLenum parameter, const RGBAColor& colour)
{
    const GLfloat values[4] = { colour.r, colour.g, colour.b, colour.a };
    glMaterialfv(GL_FRONT_AND_BACK, parameter, values);
}

} // namespace

// Answers false when no image size can be had and leaves the densities as they were, so draw()
// tries again on the next frame.
bool QuadTreeMediator::prepareTexelDensities()
{
    textureTemplate = MaterialManager::instance()->textureDesc(material());
    imageWidth = 0;
    imageHeight = 0;
    if (textureTemplate && textureTemplate->fileName) {
        if (CFileManager* files = CFileManager::instance()) {
            const CFileManager::Handle file = files->openFile(textureTemplate->fileName, true, 1, INT_MAX);
            imageWidth = files->getImageWidth(file);
            imageHeight = files->getImageHeight(file);
        }
    }
    if (imageWidth == 0 && imageHeight == 0)
        return false;
    if (dataArea.max.x <= 360 || dataArea.max.y <= 360) {
        // The last pixel falls on 360, hence the size less one: an image 3601 pixels wide gives
        // 3600 / 360 = 10 texels per unit.
        texelsPerUnitX = (imageWidth - 1) / 360.0;
        texelsPerUnitY = (imageHeight - 1) / 360.0;
    } else {
        texelsPerUnitX = (imageWidth - 1) / dataArea.getWidth();
        texelsPerUnitY = (imageHeight - 1) / dataArea.getHeight();
    }
    // Written through the pointer MaterialManager returned; Quad::requestTexture replaces both
    // words by the tile size in its own copy. Without a description both sizes are 0 and this
    // point is not reached.
    textureTemplate->words[4] = imageWidth;
    textureTemplate->words[5] = imageHeight;
    return true;
}

QuadTextureSource QuadTreeMediator::textureSource() const
{
    QuadTextureSource source;
    source.templateDesc = textureTemplate;
    source.texelsPerUnitX = texelsPerUnitX;
    source.texelsPerUnitY = texelsPerUnitY;
    source.dataArea = dataArea;
    source.tileWidth = tileWidth;
    source.tileHeight = tileHeight;
    source.imageWidth = imageWidth;
    source.imageHeight = imageHeight;
    source.textureKind = textureKind;
    return source;
}

void QuadTreeMediator::requestTexture(QuadTree* node)
{
    node->data.requestTexture(textureSource());
}

void QuadTreeMediator::draw()
{
    // Errors left by earlier GL calls are read away, so that a later glGetError does not blame
    // them on this drawing.
    while (glGetError() != GL_NO_ERROR) { }
    if (!root)
        return;
    // Negative densities mean not worked out yet. Untextured terrain keeps them negative, so the
    // material is asked again on the next frame.
    if (texelsPerUnitX < 0 || texelsPerUnitY < 0) {
        // A terrain whose material has no texture is drawn in the material's colours.
        untexturedTerrain = manager && !MaterialManager::instance()->textureDesc(material());
        if (!untexturedTerrain && !prepareTexelDensities())
            return;
    }

    const DispManager* display = displayManager();
    // A pick frame returns before rebuildGeometry is cleared, so a pending rebuild stays for the
    // next ordinary frame.
    if (display && display->pickRequested) {
        glDisable(GL_TEXTURE_2D);
        drawUntextured(root);
        return;
    }

    switch (renderState().polygonMode) {
    case 0:
        glPolygonMode(GL_FRONT_AND_BACK, GL_POINT);
        break;
    case 1:
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        break;
    case 2:
        glPolygonMode(GL_FRONT, GL_FILL);
        glPolygonMode(GL_BACK, GL_FILL);
        break;
    // Modes 3 and 4 set one face and leave the other in the mode it had.
    case 3:
        glPolygonMode(GL_FRONT, GL_FILL);
        break;
    case 4:
        glPolygonMode(GL_BACK, GL_FILL);
        break;
    default:
        break;
    }
    glShadeModel(renderState().smoothShading ? GL_SMOOTH : GL_FLAT);

    MaterialManager* materials = MaterialManager::instance();
    RGBAColor ambient(0.1f, 0.1f, 0.1f, 1.0f);
    RGBAColor diffuse(1, 1, 1, 1);
    RGBAColor specular(0, 0, 0, 1);
    RGBAColor emissive(0, 0, 0, 1);
    float shininess = 0;
    if (material() != 0) {
        materials->ambientColor(material(), ambient);
        materials->diffuseColor(material(), diffuse);
        materials->specularColor(material(), specular);
        materials->emissiveColor(material(), emissive);
        shininess = materials->shininess(material());
    }
    colour[0] = ambient.r;
    colour[1] = ambient.g;
    colour[2] = ambient.b;
    colour[3] = ambient.a;
    setGLMaterial(GL_AMBIENT, ambient);
    setGLMaterial(GL_DIFFUSE, diffuse);
    setGLMaterial(GL_SPECULAR, specular);
    setGLMaterial(GL_EMISSION, emissive);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, shininess);
    mipmapped = textureTemplate ? (textureTemplate->flags & TextureDesc::mipmapped) != 0 : true;

    if (manager)
        glEnable(GL_LIGHTING);
    // The tracked property is chosen before tracking is enabled, because enabling copies the
    // current colour into it at once; in GL's default mode that would overwrite the diffuse colour
    // too. The glColor call then restores the ambient value.
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT);
    glEnable(GL_COLOR_MATERIAL);
    glColor4fv(colour);

    if (untexturedTerrain) {
        glDisable(GL_TEXTURE_2D);
        drawUntextured(root, true);
        if (manager)
            manager->collectFinished();
        rebuildGeometry = false;
        glDisable(GL_COLOR_MATERIAL);
        return;
    }

    // drawTextured loads a texture matrix for its node; this push and the pop after the walk bring
    // back the matrix that was there before.
    glMatrixMode(GL_TEXTURE);
    glPushMatrix();
    glMatrixMode(GL_MODELVIEW);
    detailComplete = true;
    texturesAwaited = false;
    workList.clear();
    drawNode(root);
    // drawNode appends children at the back and this loop takes nodes from the front, so the tree
    // is drawn level by level.
    if (!drawRecursively) {
        while (!workList.empty()) {
            QuadTree* node = workList.front();
            workList.pop_front();
            drawNode(node);
        }
    }
    glMatrixMode(GL_TEXTURE);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);

    if (CTextureManager* textures = CTextureManager::instance())
        textures->evict(1);
    if (manager)
        manager->collectFinished();
    rebuildGeometry = false;
    glDisable(GL_COLOR_MATERIAL);
}

void QuadTreeMediator::drawNode(QuadTree* node)
{
    Quad& q = node->data;
    const int L = node->level();
    CTextureManager* textures = CTextureManager::instance();
    q.asyncTexture = lodEnabled;
    if (q.mipmapTexture != mipmapped)
        q.mipmapChanged = true;
    q.mipmapTexture = mipmapped;

    // With level of detail on, a node gives way to its children only when childrenReady accepts
    // all four; until then it is drawn itself, so no hole opens.
    if (node->hasChildren() && (!lodEnabled || childrenReady(node))) {
        // A node drawn through its children still gets a texture and a lock, because drawTextured
        // looks for a locked and filled ancestor when a descendant has no texture to show.
        if (q.textureHandle == 0 && L <= maxTextureLevel && (q.inView || L == 0) && lodEnabled)
            requestTexture(node);
        if (q.textureHandle != 0 && lodEnabled && !textures->isTextureLocked(textureOf(q.textureHandle)))
            textures->lockTexture(textureOf(q.textureHandle));
        for (int i = 0; i < 4; ++i) {
            if (drawRecursively)
                drawNode(node->child(i));
            else
                workList.push_back(node->child(i));
        }
        return;
    }
    drawTextured(node);
}

void QuadTreeMediator::drawTextured(QuadTree* node)
{
    Quad& q = node->data;
    const int L = node->level();
    CTextureManager* textures = CTextureManager::instance();
    glEnable(GL_TEXTURE_2D);
    if (L <= maxTextureLevel && q.textureHandle == 0 && (q.inView || L == 0))
        requestTexture(node);
    // The lock is asked for first because this runs on each frame: a second lock would leave a
    // count above 0 when ~Quad or releaseTextures unlocks once.
    if (q.textureHandle != 0 && !textures->isTextureLocked(textureOf(q.textureHandle)))
        textures->lockTexture(textureOf(q.textureHandle));

    glMatrixMode(GL_TEXTURE);
    if (q.textureHandle != 0 && q.activateTexture() && !textures->isTextureEmpty(textureOf(q.textureHandle))) {
        glLoadIdentity();
    } else {
        if (L >= missingDataMin && L <= missingDataMax)
            detailComplete = false;
        // Its own texture is on its way: the frame after its arrival shows it.
        if (q.textureHandle != 0 && textures->isTextureValid(textureOf(q.textureHandle))
            && textures->isTextureEmpty(textureOf(q.textureHandle)))
            texturesAwaited = true;
        // The nearest ancestor with a texture that is there, and the way down to this node.
        std::vector<int> path;
        QuadTree* ancestor = node;
        // Climbs to a locked and filled texture, or to the root if there is none. With level of
        // detail off, drawNode requests nothing for inner nodes, so it is done here, and a texture
        // not yet locked is locked and accepted even if it is still empty.
        while (ancestor->parent()) {
            path.push_back(ancestor->data.childIndex);
            ancestor = ancestor->parent();
            Quad& a = ancestor->data;
            if (!lodEnabled && a.textureHandle == 0)
                requestTexture(ancestor);
            const CTextureManager::Handle texture = textureOf(a.textureHandle);
            if (a.textureHandle != 0 && textures->isTextureLocked(texture) && !textures->isTextureEmpty(texture))
                break;
            if (!lodEnabled && a.textureHandle != 0 && !textures->isTextureLocked(texture)) {
                textures->lockTexture(texture);
                break;
            }
        }
        glLoadIdentity();
        // Goes from the ancestor down, halving the picture at each step. For child 1 and then its
        // child 2, s from 0 to 1 becomes 0.5 to 0.75 and t becomes 0.25 to 0.5. The picture's t
        // grows downwards, so children 2 and 3 take the lower half.
        for (auto c = path.rbegin(); c != path.rend(); ++c) {
            glTranslated(0.5 * (*c % 2), 0.5 * (*c / 2), 0);
            glScaled(0.5, 0.5, 1);
        }
        // The climb stops early only at an ancestor that has a texture, so a null handle here
        // means the root was reached.
        Quad& a = ancestor->data;
        if (a.textureHandle == 0) {
            requestTexture(ancestor);
            if (a.textureHandle != 0)
                textures->lockTexture(textureOf(a.textureHandle));
        }
        if (!a.activateTexture()) {
            a.activateTexture();
            incomplete = true;
        }
    }
    glMatrixMode(GL_MODELVIEW);

    if (q.textureState != 0) {
        glColor4fv(colour);
        drawGeometry(node);
    }
}

void QuadTreeMediator::drawGeometry(QuadTree* node)
{
    Quad& q = node->data;
    if (manager) {
        if (q.box.isDisjoint(dataArea) || !manager->isReady(q.tileHandle))
            return;
        if (tileListener)
            tileListener->tileDrawn(static_cast<std::int32_t>(q.id), q.tileHandle);
        manager->drawTile(q.tileHandle);
        return;
    }
    // A node that never asked for a texture has no texture box yet: its own box serves.
    const BBox2D& b = q.textureBox.min.x <= q.textureBox.max.x ? q.textureBox : q.box;
    // One quad from client arrays of the values immediate mode sent (the same doubles, so the
    // same picture); the arrays are switched off again for the drawables after this one.
    const GLdouble corners[12] = { b.min.x, b.min.y, 0, b.min.x, b.max.y, 0, b.max.x, b.max.y, 0, b.max.x, b.min.y, 0 };
    // t0 and t1 are measured from the lower edge and the picture from its top, hence 1 - t.
    const GLdouble texCoords[8] = { q.s0, 1 - q.t0, q.s0, 1 - q.t1, q.s1, 1 - q.t1, q.s1, 1 - q.t0 };
    glNormal3f(0, 0, 1);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(3, GL_DOUBLE, 0, corners);
    glTexCoordPointer(2, GL_DOUBLE, 0, texCoords);
    glDrawArrays(GL_QUADS, 0, 4);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}

void QuadTreeMediator::drawUntextured(QuadTree* node, bool tellListener)
{
    // Unlike drawNode, this waits for the children's tiles even with level of detail off.
    if (node->hasChildren() && childrenReady(node)) {
        for (int i = 0; i < 4; ++i)
            drawUntextured(node->child(i), tellListener);
        return;
    }
    const Quad& q = node->data;
    if (manager && !q.box.isDisjoint(dataArea) && manager->isReady(q.tileHandle)) {
        if (tellListener && tileListener)
            tileListener->tileDrawn(static_cast<std::int32_t>(q.id), q.tileHandle);
        manager->drawTile(q.tileHandle);
    }
}

void QuadTreeMediator::releaseTextures()
{
    if (root)
        releaseTextures(root);
}

// Visits the whole tree, drawn or not. Setting the handle to 0 keeps ~Quad from releasing the same
// texture again and lets a later draw request a new one.
void QuadTreeMediator::releaseTextures(QuadTree* node)
{
    Quad& q = node->data;
    if (q.textureHandle != 0) {
        CTextureManager* textures = CTextureManager::instance();
        const CTextureManager::Handle texture = textureOf(q.textureHandle);
        if (textures->unlockTexture(texture) > 0)
            std::cout << "dispose Texture LOCK ERROR: " << std::endl;
        textures->unloadTexture(texture);
        textures->releaseTexture(texture);
        q.textureHandle = 0;
    }
    for (int i = 0; i < 4; ++i)
        if (QuadTree* child = node->child(i))
            releaseTextures(child);
}

// The root keeps its texture and tile. This must not run while draw() or refine() works through
// workList, which holds plain pointers to the nodes deleted here.
void QuadTreeMediator::resetTree()
{
    if (root)
        root->deleteChildren();
}
