#pragma once

#include "resources/gl/CStandardTextureResource.h"

#include <GL/gl.h>

#include <climits>
#include <cstdint>

// The standard texture made usable by OpenGL: it turns the levels held in memory into a texture
// object, binds it for drawing, answers the level requests of the terrain by reading and uploading
// finer levels, and reports the graphics memory it takes (memorySize) to the texture manager. The
// level buffers are normally freed once uploaded, so between uploads the pixels live only in the
// texture object.
//
// Threads and contexts: every operation runs on the thread whose OpenGL context is current (the
// drawing thread); the texture object belongs to the context current at upload time. The loader
// threads never touch OpenGL.
//
// Errors: an OpenGL error after an upload becomes "OpenGL error code 0x<code>"; a map-server texture
// is refused with "ArcIMS not supported".
class COGLTextureResource : public CStandardTextureResource {
public:
    COGLTextureResource();
    // Releases the texture object and the levels.
    ~COGLTextureResource() override;

    // The standard reset, then no texture object, GL_RGB, GL_UNSIGNED_BYTE, free after upload, no
    // graphics memory, nothing uploaded, GL_TEXTURE_2D, GL_MODULATE, filters by the mipmapped flag.
    void reset() override;
    // unloadData, then the standard release, then reset.
    void release() override;
    // A file texture reads its start level at the level-0 size and uploads it.
    bool load() override;
    // The standard unloading of the memory levels; then the texture object is deleted (an
    // asynchronous texture gives its name back to COGLTextureObjectManager).
    void unloadData() override;
    // The graphics memory of the texture object.
    std::uint32_t memorySize() override { return static_cast<std::uint32_t>(graphicsMemory); }
    // No texture object, or the name is no longer a texture of the current context.
    bool isEmpty() override;
    // "COGLTextureResource <address> <memory>".
    const char* describe() override;
    int type() const override { return 2; }

    // Copies the request, chooses filters and internal format, reads the start level and uploads
    // it. True when the upload reported no OpenGL error.
    bool setup(const TextureDesc& request) override;
    // Serves a level: an existing texture object that already serves it is bound; otherwise the
    // level is read (at the level-0 size) and uploaded under the same name. When the read fails or
    // is still pending, an existing texture object is bound and the answer is true; without one it
    // is false.
    bool requestLevel(std::int32_t level) override;
    // Sets or clears the mipmapped flag and chooses the minification filter by it.
    void setMipmapped(bool on) override;

    // Turns the levels held into the texture object (finest held as level 0) and answers the OpenGL
    // error code (0 for success). Nothing held uploads nothing and succeeds.
    GLenum upload();

    GLuint textureName = 0;
    GLenum internalFormat = GL_RGB;
    GLenum pixelType = GL_UNSIGNED_BYTE;
    GLenum target = GL_TEXTURE_2D;
    GLenum minFilter = GL_LINEAR;
    GLenum magFilter = GL_LINEAR;
    GLenum envMode = GL_MODULATE;
    bool freeAfterUpload = true;
    std::int32_t graphicsMemory = 0;
    // The pyramid level that is level 0 of the texture object; INT_MAX when nothing is uploaded.
    std::int32_t uploadedLevel = INT_MAX;

private:
    // The data format handed with the pixels.
    GLenum dataFormat() const;
    // Binds the texture object when there is one; answers whether there was.
    bool bindExisting();
    // Upload, free the buffers when asked, and answer whether the upload succeeded.
    bool uploadAndFree();
};
