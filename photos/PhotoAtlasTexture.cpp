/*
 * Carries out the texture calls of the atlas and the drawable in OpenGL, on whatever context is
 * current. A texture is known only by its GL name: create reserves the storage, replace fills
 * rectangles of it, destroy gives the name back. Both create and replace leave their texture
 * bound, so a caller drawing with another one must bind it again.
 */
#include "photos/PhotoAtlasTexture.h"

#include <GL/gl.h>

namespace {

class PhotoAtlasGLTexture : public PhotoAtlasTexture {
public:
    unsigned create(int width, int height) override
    {
        GLuint name = 0;
        glGenTextures(1, &name);
        if (name == 0)
            return 0;
        glBindTexture(GL_TEXTURE_2D, name);
        // Only level 0 is ever defined, and GL's default minifying filter expects mipmaps, so
        // without this the texture would be incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // The null pointer reserves storage with undefined contents.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
        return name;
    }

    void bind(unsigned texture) override { glBindTexture(GL_TEXTURE_2D, texture); }

    void replace(unsigned texture, int x, int y, int width, int height, const unsigned char* rgb) override
    {
        glBindTexture(GL_TEXTURE_2D, texture);
        // Rows of three bytes a pixel need not be a multiple of four long.
        GLint alignment = 4;
        // Saved and put back below, since the setting is context-wide and affects other uploads.
        // At 4, a 101-pixel row of 303 bytes would be read as 304.
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb);
        glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    }

    void destroy(unsigned texture) override
    {
        const GLuint name = texture;
        glDeleteTextures(1, &name);
    }

    int maxSize() override
    {
        // Stays 0 if the query writes nothing; createAtlas then applies no limit.
        GLint size = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
        return size;
    }
};

} // namespace

PhotoAtlasTexture* PhotoAtlasTexture::openGL()
{
    static PhotoAtlasGLTexture texture;
    return &texture;
}
