#pragma once

#include "engine3d/core/COGLCamera.h"
#include "engine3d/core/Camera.h"
#include "geometry/base/BBox2D.h"

#include <cstdint>

// A camera with its image plane and GL form, for the level-of-detail test of the terrain and the
// texturing of mesh drawables. Its user refreshes it once per frame (copyFrom) and hands it the GL
// matrices (prepareScreenProjection) before projecting boxes.
class ProjectiveCamera : public Camera {
public:
    // The default camera; image-plane values zero.
    explicit ProjectiveCamera(std::int32_t tag = 0);
    // A copy of the camera; the image plane follows it.
    ProjectiveCamera(const Camera& camera, std::int32_t tag);

    // Camera assignment, then the image plane.
    void copyFrom(const Camera& camera);
    // The same, and the other's tag.
    void copyFromWithTag(const ProjectiveCamera& other);

    // The plane at the focal distance along the view direction d with axes -R and U (R = d x up,
    // U = R x d, both unit), its rectangle of W = 2 f tan(fovX) by H = 2 f tan(fovY) around the
    // origin, and its radius.
    void updateImagePlane();

    // Half the viewport (int(width) / 2, int(height) / 2) and the GL matrices to project with.
    void prepareScreenProjection(const float* projectionMatrix, const float* modelViewMatrix);

    bool projectBox(const BBox3D& box, std::int32_t& x0, std::int32_t& y0, std::int32_t& x1, std::int32_t& y1) const
    {
        return glCamera.projectBox(box, x0, y0, x1, y1);
    }

    std::int32_t tag = 0;
    double imageRadius = 0;
    P3D imageOrigin;
    V3D imageAxisU; // -R
    V3D imageAxisV; // U
    BBox2D imageRect;
    double imageHalfWidth = 0;
    double imageHalfHeight = 0;
    double imageWidth = 0;
    double imageHeight = 0;
    COGLCamera glCamera;
};
