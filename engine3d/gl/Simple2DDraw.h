#pragma once

#include "engine3d/core/DrawableObject.h"
#include "engine3d/imagefiles/Picture.h"

#include <GL/gl.h>

#include <memory>
#include <vector>

// One image drawn in screen pixels over the scene: a textured rectangle placed at (x, y), scaled
// and turned about its centre. Its half extents follow the image's aspect (the longer side is 1
// wide before scaling), and the image's top row is drawn at the top. The image given waits until
// the next draw, which makes it a mipmapped texture with the view's GL context current.
class Simple2D {
public:
    Simple2D() = default;
    virtual ~Simple2D();
    Simple2D(const Simple2D&) = delete;
    Simple2D& operator=(const Simple2D&) = delete;

    // Takes the picture (rows from the top, 3 or 4 channels) in place of a pending one and sets the
    // half extents from its aspect. Null drops the pending picture and leaves the extents.
    void setImage(PicturePtr image);
    // The same with a picture read from the file; a file that cannot be read leaves no pending
    // picture and the extents as they were. False then.
    bool setImageFile(const char* fileName);
    // Uploads a pending picture (the old texture goes), then draws the rectangle when visible.
    virtual void draw();

    bool hasPendingImage() const { return pending != nullptr; }
    GLuint textureName() const { return texture; }

    double x = 0;
    double y = 0;
    double scaleX = 1;
    double scaleY = 1;
    float angle = 0; // degrees, counter-clockwise
    unsigned char visible = 1;
    float halfWidth = 0.5f;
    float halfHeight = 0.5f;

private:
    GLuint texture = 0;
    PicturePtr pending;
};

// Images in screen pixels on top of the scene (the 2D view's data notice label). Draws its images in
// list order in an orthographic pixel projection, blended, without depth test or lighting; an
// inactive drawable (not visible) draws nothing and touches no GL state. While a 2D off-screen
// action renders a picture in tiles, the pixels are the whole picture's. Owns its images.
class Simple2DDraw : public DrawableObject {
public:
    Simple2DDraw();
    ~Simple2DDraw() override;

    // Appends the image and takes it (null is ignored).
    void addImage(Simple2D* image);
    int imageCount() const { return static_cast<int>(images.size()); }
    // The image, or null outside the list.
    Simple2D* image(int index) const;
    // Takes the image out of the list and deletes it; false when the list does not hold it.
    bool removeImage(Simple2D* image);

    void draw() override;

    int lastWidth = 0;
    int lastHeight = 0;

private:
    std::vector<std::unique_ptr<Simple2D>> images;
};
