/*
 * Derives the image plane from the camera's eye, direction and angles. Copying a camera recomputes
 * it at once; after a direct change to a camera field the caller must run updateImagePlane. The
 * screen projection is set up separately, by prepareScreenProjection.
 */
#include "engine3d/core/ProjectiveCamera.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double pi = 3.14159265359;

} // namespace

ProjectiveCamera::ProjectiveCamera(std::int32_t tagValue)
    : tag(tagValue)
{
}

ProjectiveCamera::ProjectiveCamera(const Camera& camera, std::int32_t tagValue)
    : Camera(camera)
    , tag(tagValue)
{
    updateImagePlane();
}

void ProjectiveCamera::copyFrom(const Camera& camera)
{
    Camera::operator=(camera);
    updateImagePlane();
}

void ProjectiveCamera::copyFromWithTag(const ProjectiveCamera& other)
{
    copyFrom(other);
    tag = other.tag;
}

void ProjectiveCamera::updateImagePlane()
{
    const V3D d = (lookAt - eye).getNormalized();
    // up may lean towards d but must not be parallel to it: the cross product would be zero and
    // leave no direction to normalise.
    const V3D r = cross(d, up).getNormalized();
    const V3D u = cross(r, d).getNormalized();
    const double f = focalDistance;
    // fovX is in degrees from the axis to the edge, so f = 10 and fovX = 45 give a width of 20.
    const double w = 2.0 * f * std::tan(fovX * pi / 180.0);
    const double h = 2.0 * f * std::tan(fovY * pi / 180.0);
    imageOrigin = eye + f * d;
    imageAxisU = -1.0 * r;
    imageAxisV = u;
    imageRect = BBox2D(P2D(-w / 2, -h / 2), P2D(w / 2, h / 2));
    imageHalfWidth = w / 2;
    imageHalfHeight = h / 2;
    imageWidth = w;
    imageHeight = h;
    imageRadius = std::max(std::sqrt(r.length() * r.length() + f * f), std::sqrt(u.length() * u.length() + f * f));
}

void ProjectiveCamera::prepareScreenProjection(const float* projectionMatrix, const float* modelViewMatrix)
{
    glCamera.halfViewportWidth = static_cast<std::int32_t>(width) / 2;
    glCamera.halfViewportHeight = static_cast<std::int32_t>(height) / 2;
    glCamera.setMatrices(projectionMatrix, modelViewMatrix);
}
