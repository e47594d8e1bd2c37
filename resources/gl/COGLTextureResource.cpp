/*
 * Carries a texture from pixels in memory to an OpenGL object and finally deletes it. setup and
 * load choose by source, have the base class read a level, and go through uploadAndFree to upload,
 * which creates or reuses the name and defines the images. requestLevel is the later way in: it
 * binds the present object when that serves the level, and otherwise reads and uploads.
 * textureName, uploadedLevel and graphicsMemory describe the same object, so unloadData clears
 * them together after deleting it.
 */
#include "resources/gl/COGLTextureResource.h"

#include "resources/gl/COGLTextureObjectManager.h"
#include "resources/gl/GLVersion.h"

#include <GL/glu.h>

#include <cstdint>
#include <cstdio>

#ifndef GL_CLAMP_TO_EDGE
#define GL_CLAMP_TO_EDGE 0x812F
#endif

namespace {

int channelsOfDataFormat(GLenum format)
{
    switch (format) {
    case GL_RGBA:
        return 4;
    case GL_RGB:
        return 3;
    case GL_LUMINANCE_ALPHA:
        return 2;
    case GL_LUMINANCE:
        return 1;
    default:
        return 0;
    }
}

GLenum glFormatOfPixelFormat(std::int32_t pixelFormat, GLenum otherwise)
{
    switch (pixelFormat) {
    case 0:
        return GL_RGBA;
    case 1:
        return GL_RGB;
    case 2:
        return GL_LUMINANCE_ALPHA;
    case 3:
        return GL_LUMINANCE;
    default:
        return otherwise;
    }
}

} // namespace

COGLTextureResource::COGLTextureResource()
{
    COGLTextureResource::reset();
}

COGLTextureResource::~COGLTextureResource()
{
    // The object has to go here: the base destructor runs afterwards and knows only the memory
    // levels.
    COGLTextureResource::release();
}

void COGLTextureResource::reset()
{
    CStandardTextureResource::reset();
    textureName = 0;
    internalFormat = GL_RGB;
    pixelType = GL_UNSIGNED_BYTE;
    freeAfterUpload = true;
    graphicsMemory = 0;
    uploadedLevel = INT_MAX;
    target = GL_TEXTURE_2D;
    envMode = GL_MODULATE;
    magFilter = GL_LINEAR;
    minFilter = hasFlag(mipmappedTexture) ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR;
}

void COGLTextureResource::release()
{
    // Must come before the resets, since reset sets textureName to 0 without deleting the object
    // and the name would be lost.
    COGLTextureResource::unloadData();
    CStandardTextureResource::release();
    COGLTextureResource::reset();
}

void COGLTextureResource::setMipmapped(bool on)
{
    setFlag(mipmappedTexture, on);
    // Only the fields change here; OpenGL sees the new filter at the next upload.
    minFilter = on ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR;
    magFilter = GL_LINEAR;
}

GLenum COGLTextureResource::dataFormat() const
{
    return glFormatOfPixelFormat(pixelFormat, GL_RGB);
}

bool COGLTextureResource::isEmpty()
{
    return textureName == 0 || glIsTexture(textureName) == GL_FALSE;
}

const char* COGLTextureResource::describe()
{
    // One buffer per thread, shared by all objects: the next call on the same thread overwrites
    // the text.
    thread_local char text[128];
    std::snprintf(text, sizeof text, "COGLTextureResource %lx %d",
        static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(this)), graphicsMemory);
    return text;
}

bool COGLTextureResource::setup(const TextureDesc& request)
{
    copyRequest(request);
    setMipmapped((request.flags & TextureDesc::mipmapped) != 0);
    // Format 4 matches no case and keeps the present internalFormat. The format of the pixels
    // themselves is taken later, by dataFormat during upload, when the file has settled it.
    internalFormat = glFormatOfPixelFormat(pixelFormat, internalFormat);
    // A mipmapped texture with a border gets its levels made here: the graphics library builds no
    // bordered chains.
    if (hasFlag(mipmappedTexture) && hasFlag(borderTexture))
        setFlag(levelsSupplied, true);
    switch (source) {
    case 0:
        // For an asynchronous texture prepare normally succeeds with the read still running.
        // upload then finds no level and reports no error, so setup answers true although no
        // texture object exists yet.
        if (!prepare(request)) {
            graphicsMemory = 0;
            return false;
        }
        return uploadAndFree();
    case 1:
        setError("ArcIMS not supported");
        return false;
    default:
        return false;
    }
}

bool COGLTextureResource::load()
{
    switch (source) {
    case 0:
        if (!loadLevel(file.c_str(), startLevel, levelZeroWidth(), levelZeroHeight())) {
            graphicsMemory = 0;
            return false;
        }
        return uploadAndFree();
    case 1:
        setError("ArcIMS not supported");
        return false;
    default:
        return false;
    }
}

bool COGLTextureResource::uploadAndFree()
{
    // The result is kept first because the buffers are freed whether or not the upload succeeded.
    const GLenum error = upload();
    if (freeAfterUpload)
        freeLevels();
    return error == GL_NO_ERROR;
}

GLenum COGLTextureResource::upload()
{
    const std::int32_t finest = finestLevelHeld();
    const std::int32_t coarsest = coarsestLevelHeld();
    if (finest < 0)
        return GL_NO_ERROR;
    const GLenum format = dataFormat();
    const GLsizei width = widths[static_cast<std::size_t>(finest)];
    const GLsizei height = heights[static_cast<std::size_t>(finest)];

    // A name that exists is kept, so a finer level redefines the same object and its users need no
    // new name.
    if (textureName == 0) {
        if (async) {
            bool reused = false;
            COGLTextureObjectManager* names = COGLTextureObjectManager::instance();
            textureName = names
                ? names->acquireTextureName(target, internalFormat, width, height, hasFlag(mipmappedTexture), reused)
                : 0;
        } else {
            // glGetError hands out recorded errors one at a time; emptying it keeps older errors
            // from being reported as this upload's.
            while (glGetError() != GL_NO_ERROR) { }
            glGenTextures(1, &textureName);
        }
    }
    glBindTexture(target, textureName);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Rows are stored without padding. An RGB level 2 pixels wide has 6 bytes per row, and the
    // default alignment of 4 would make OpenGL step 8.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(magFilter));
    const GLint wrap = glVersion() < 1.2 ? GL_CLAMP : GL_CLAMP_TO_EDGE;
    glTexParameteri(target, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(target, GL_TEXTURE_WRAP_T, wrap);
    uploadedLevel = finest;

    const GLint border = hasFlag(borderTexture) ? 1 : 0;
    if (hasFlag(mipmappedTexture)) {
        glTexParameteri(target, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(minFilter));
        if (!hasFlag(levelsSupplied)) {
            gluBuild2DMipmaps(target, static_cast<GLint>(internalFormat), width, height, format, pixelType,
                levels[static_cast<std::size_t>(finest)].get());
        } else {
            // Pyramid levels are shifted so that the finest one held becomes OpenGL level 0: with
            // levels 2 to 5 held, they go in as 0 to 3.
            for (std::int32_t level = finest; level <= coarsest; ++level) {
                const auto i = static_cast<std::size_t>(level);
                if (!levels[i])
                    continue;
                glTexImage2D(target, level - finest, static_cast<GLint>(internalFormat), widths[i], heights[i], border,
                    format, pixelType, levels[i].get());
            }
        }
    } else {
        // The default minification filter needs mipmaps; with a single level the texture would be
        // incomplete and not be applied.
        glTexParameteri(target, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexImage2D(target, 0, static_cast<GLint>(internalFormat), width, height, border, format, pixelType,
            levels[static_cast<std::size_t>(finest)].get());
    }
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, static_cast<GLint>(envMode));

    const GLenum error = glGetError();
    if (error != GL_NO_ERROR) {
        setError("OpenGL error code 0x%x", error);
        return error;
    }
    // Computed in 64 bits before narrowing. A full chain adds about a third: 256 x 256 RGB is
    // 196608 bytes, and 262144 with mipmaps.
    std::int64_t bytes = static_cast<std::int64_t>(width) * height * channelsOfDataFormat(format);
    if (hasFlag(mipmappedTexture))
        bytes = 4 * bytes / 3;
    graphicsMemory = static_cast<std::int32_t>(bytes);
    return GL_NO_ERROR;
}

bool COGLTextureResource::bindExisting()
{
    if (textureName == 0)
        return false;
    glBindTexture(target, textureName);
    return true;
}

bool COGLTextureResource::requestLevel(std::int32_t level)
{
    if (textureName != 0) {
        // With level 2 uploaded, a request for level 3 is served at once for a synchronous
        // texture, while an asynchronous one goes on to fetch level 3 itself.
        const bool served = async ? level == uploadedLevel : level >= uploadedLevel;
        if (served) {
            glBindTexture(target, textureName);
            return true;
        }
    }
    if (source != 0)
        return true;
    lastRequestTime = resourceClockNow();
    if (!loadLevel(file.c_str(), level, levelZeroWidth(), levelZeroHeight()))
        return bindExisting();
    // loadLevel also answers true when it has merely started a read or found it unfinished. Until
    // the pixels arrive, the older object goes on being drawn.
    if (async && isPending())
        return bindExisting();
    return uploadAndFree();
}

void COGLTextureResource::unloadData()
{
    CStandardTextureResource::unloadData();
    if (isEmpty()) {
        graphicsMemory = 0;
        return;
    }
    if (async) {
        if (COGLTextureObjectManager* names = COGLTextureObjectManager::instance())
            names->releaseTextureName(textureName);
    } else {
        glDeleteTextures(1, &textureName);
    }
    textureName = 0;
    uploadedLevel = INT_MAX;
    graphicsMemory = 0;
}
