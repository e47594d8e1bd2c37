/*
 * Draws textured rectangles in pixel coordinates over the scene. setImage and setImageFile park a
 * picture, and Simple2D::draw uploads it, so that call needs the GL context that owns the texture.
 * Simple2DDraw::draw sets up projection, blending and texturing once and then draws the images in
 * list order, so later ones cover earlier ones. It puts both matrices back and leaves lighting and
 * depth test on and blending off.
 */
#include "engine3d/gl/Simple2DDraw.h"

#include "engine3d/core/DispManager.h"
#include "engine3d/imagefiles/PictureLoader.h"

#include <GL/glu.h>

#include <iostream>

// The texture name belongs to the view's context, which goes with the view: it is not deleted here.
Simple2D::~Simple2D() = default;

void Simple2D::setImage(PicturePtr image)
{
    pending = std::move(image);
    // The test keeps a zero size out of the divisions below; such a picture stays pending with the
    // former extents.
    if (!pending || pending->width <= 0 || pending->height <= 0)
        return;
    // The longer side gets the half extent 0.5 and the other its share of it: 400 x 100 gives 0.5
    // and 100 / 400 * 0.5 = 0.125. A square takes the second branch and gets 0.5 twice.
    if (pending->height < pending->width) {
        halfWidth = 0.5f;
        halfHeight = static_cast<float>(pending->height) / static_cast<float>(pending->width) * 0.5f;
    } else {
        halfHeight = 0.5f;
        halfWidth = static_cast<float>(pending->width) / static_cast<float>(pending->height) * 0.5f;
    }
}

bool Simple2D::setImageFile(const char* fileName)
{
    // A null name counts as an unreadable file.
    PicturePtr picture = fileName ? loadPictureTopDown(fileName) : nullptr;
    if (!picture) {
        pending.reset();
        return false;
    }
    setImage(std::move(picture));
    return true;
}

void Simple2D::draw()
{
    // The upload comes before the visibility test, so a hidden image gets its texture too and lets
    // go of its pixels.
    if (pending) {
        if (texture != 0)
            glDeleteTextures(1, &texture);
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        const GLenum format = pending->channels == 4 ? GL_RGBA : GL_RGB;
        // Picture rows follow each other without padding. GL's default alignment of 4 would
        // misread them: a row of 5 RGB pixels has 15 bytes but would be taken as 16.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // gluBuild2DMipmaps rescales sizes that are not powers of two, so the picture needs no
        // particular size.
        const GLint result = gluBuild2DMipmaps(GL_TEXTURE_2D, pending->channels, pending->width, pending->height,
            format, GL_UNSIGNED_BYTE, pending->pixels);
        // A failure is only reported. The picture is dropped all the same, so the next draw does
        // not try again.
        if (result != 0)
            std::cerr << "DispOpenGL::setup:Couldn't create MipMaps:" << result << std::endl;
        pending.reset();
    }
    if (!visible)
        return;
    glPushMatrix();
    glBindTexture(GL_TEXTURE_2D, texture);
    // GL applies the last call to the vertices first: scale, turn, then move. The turn is
    // therefore about the centre, and the position is not scaled. With both scales 400, the 400 x
    // 100 picture's half extents 0.5 and 0.125 become 200 and 50 pixels around (x, y).
    glTranslated(x, y, 0);
    glRotatef(angle, 0, 0, 1);
    glScaled(scaleX, scaleY, 1);
    glColor3f(1, 1, 1);
    // The quad from client arrays of the floats immediate mode sent; the arrays are switched off
    // again for what is drawn next.
    const GLfloat corners[8]
        = { -halfWidth, -halfHeight, halfWidth, -halfHeight, halfWidth, halfHeight, -halfWidth, halfHeight };
    // Texture row 0 is the picture's top, so the two lower corners take 1 and the two upper ones
    // 0.
    static const GLfloat texCoords[8] = { 0, 1, 1, 1, 1, 0, 0, 0 };
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, corners);
    glTexCoordPointer(2, GL_FLOAT, 0, texCoords);
    glDrawArrays(GL_QUADS, 0, 4);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glPopMatrix();
}

Simple2DDraw::Simple2DDraw() = default;

Simple2DDraw::~Simple2DDraw() = default;

void Simple2DDraw::addImage(Simple2D* image)
{
    // The list deletes the image later, so the same pointer must not be added twice.
    if (image)
        images.emplace_back(image);
}

Simple2D* Simple2DDraw::image(int index) const
{
    return index >= 0 && index < imageCount() ? images[static_cast<std::size_t>(index)].get() : nullptr;
}

bool Simple2DDraw::removeImage(Simple2D* image)
{
    for (auto it = images.begin(); it != images.end(); ++it)
        if (it->get() == image) {
            // Erasing deletes the image: the caller's pointer is dead afterwards, and later images
            // move down one index.
            images.erase(it);
            return true;
        }
    return false;
}

void Simple2DDraw::draw()
{
    if (!isVisible())
        return;
    DispManager* display = displayManager();
    // Without a display manager the size of the last draw is used again.
    const int width = display ? display->viewportWidth : lastWidth;
    const int height = display ? display->viewportHeight : lastHeight;
    lastWidth = width;
    lastHeight = height;
    // While a 2D off-screen action renders a picture in tiles, the images stand in the whole
    // picture's pixels, of which the tile (its viewport set by the tile renderer) is a window.
    const std::int32_t* window = display ? display->tileWindow : nullptr;
    const bool tiled = display && display->rendersImageInTiles();
    if (!tiled)
        glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // The window is left, right, bottom, top. With 256 to 512 across, an image at x = 300 stands
    // 44 picture pixels from the tile's left edge.
    if (tiled)
        glOrtho(window[0], window[1], window[2], window[3], -1, 1);
    else
        glOrtho(0, width, 0, height, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glDisable(GL_COLOR_MATERIAL);
    glDisable(GL_FOG);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (const auto& image : images) {
        image->draw();
        // The filters are the bound texture's: a texture made just now takes them too.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    // Each stack is popped in its own matrix mode; modelview comes last and so stays the current
    // mode.
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}
