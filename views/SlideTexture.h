#pragma once

#include <QString>

#include <vector>

// One texture slot of the photo slideshow: a picture scaled down once to fit the slot's maximum
// size and kept as BGRA bytes (bottom row first, rows of the maximum width) until the next draw
// uploads it with automatic mipmaps. The part of the slot the picture covers runs from (0, 0) to
// (uMax, vMax). GL work needs the 2D view's context current.
class SlideTexture {
public:
    // Reads the picture; false, the slot unchanged, when it can't be read. A picture wider than high
    // and wider than the slot is scaled to the slot's width (uMax 1, vMax height / width); one at
    // least as high as wide and higher than the slot to its height (uMax width / height, vMax 1);
    // others stay as they are (uMax and vMax their share of the slot).
    bool load(const QString& fileName);
    // Binds the texture, made on first use; a waiting picture is uploaded (whole the first time,
    // then into the existing texture) and its bytes freed.
    void bind();
    // Frees the waiting picture; the texture stays for the next run.
    void releaseBuffer();
    // A texture made in another GL context than the current one is forgotten (it went with its
    // context, or belongs to it): the next bind makes a new one.
    void forgetOtherContext();
    bool hasPendingPicture() const { return !pixels.empty(); }

    unsigned int name = 0;
    bool fullUpload = false;
    int maxWidth = -1;
    int maxHeight = -1;
    int imageWidth = 0;
    int imageHeight = 0;
    double uMax = 0;
    double vMax = 0;

private:
    std::vector<unsigned char> pixels;
    const void* nameContext = nullptr; // the GL context the texture was made in
};
