/*
 * Carries a slideshow picture from a file into an OpenGL texture in two stages. load touches no
 * GL: it scales the picture and lays it into a buffer as large as the whole slot. bind needs a
 * current context, makes the texture name on first use, uploads a waiting buffer and frees it.
 * forgetOtherContext has to run before bind when the context may have changed, since bind trusts a
 * nonzero name.
 */
#include "views/SlideTexture.h"

#include <QImage>
#include <QOpenGLContext>

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstring>

bool SlideTexture::load(const QString& fileName)
{
    QImage image(fileName);
    if (image.isNull() || maxWidth <= 0 || maxHeight <= 0)
        return false;
    const double w = image.width(), h = image.height();
    const double aspect = w / h;
    if (w > h) {
        if (w > maxWidth) {
            // For a 1024 x 1024 slot, a 2000 x 1000 picture has aspect 2, becomes 1024 x 512 and
            // gets vMax 0.5.
            image = image.scaled(
                maxWidth, static_cast<int>(maxWidth / aspect), Qt::IgnoreAspectRatio, Qt::FastTransformation);
            uMax = 1;
            vMax = 1 / aspect;
        } else {
            uMax = w / maxWidth;
            vMax = h / maxHeight;
        }
    } else if (h > maxHeight) {
        image = image.scaled(
            static_cast<int>(aspect * maxHeight), maxHeight, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        uMax = aspect;
        vMax = 1;
    } else {
        uMax = w / maxWidth;
        vMax = h / maxHeight;
    }
    // BGRA bytes as ARGB32 lies in memory; the image's last row first.
    image = image.convertToFormat(QImage::Format_ARGB32);
    const std::size_t stride = static_cast<std::size_t>(maxWidth) * 4;
    // Zero bytes leave the uncovered part of the slot transparent black; assign also replaces a
    // picture still waiting.
    pixels.assign(stride * static_cast<std::size_t>(maxHeight), 0);
    const int rows = std::min(image.height(), maxHeight);
    const std::size_t rowBytes = static_cast<std::size_t>(std::min(image.width(), maxWidth)) * 4;
    for (int y = 0; y < rows; ++y)
        std::memcpy(pixels.data() + stride * static_cast<std::size_t>(y), image.constScanLine(image.height() - 1 - y),
            rowBytes);
    imageWidth = image.width();
    imageHeight = image.height();
    return true;
}

void SlideTexture::bind()
{
    if (name == 0) {
        GLuint made = 0;
        glGenTextures(1, &made);
        name = made;
        // Set apart from the upload, because a first bind without a picture returns early and the
        // storage must still be allocated later.
        fullUpload = true;
        nameContext = QOpenGLContext::currentContext();
    }
    glBindTexture(GL_TEXTURE_2D, name);
    if (pixels.empty())
        return;
    // Must precede the upload: the mipmaps are generated when level 0 is written, and the
    // minifying filter needs them.
    glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_TRUE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (fullUpload)
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, maxWidth, maxHeight, 0, GL_BGRA, GL_UNSIGNED_BYTE, pixels.data());
    else
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, maxWidth, maxHeight, GL_BGRA, GL_UNSIGNED_BYTE, pixels.data());
    fullUpload = false;
    releaseBuffer();
}

void SlideTexture::forgetOtherContext()
{
    if (name != 0 && nameContext != QOpenGLContext::currentContext()) {
        // Not deleted through GL, because the same number may name another texture in the current
        // context.
        name = 0;
        nameContext = nullptr;
    }
}

void SlideTexture::releaseBuffer()
{
    // clear() would keep the capacity; swapping with an empty vector gives the memory back.
    std::vector<unsigned char>().swap(pixels);
}
