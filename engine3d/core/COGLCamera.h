#pragma once

#include <cstdint>

class BBox3D;
class P3D;

// The GL form of a camera: its projection and model-view matrices (4 x 4 floats in OpenGL column
// order) and their product, with half the viewport size, for projecting points and boxes to the
// screen. The matrices come from setMatrices; the GL library reads them from the current GL state.
class COGLCamera {
public:
    struct ScreenPoint {
        float x;
        float y;
        float z;
    };

    virtual ~COGLCamera() = default;

    // Stores both matrices and combined = projection x modelView.
    void setMatrices(const float* projectionMatrix, const float* modelViewMatrix);

    // c = combined x (p, 1); n = c.xyz / c.w, each 2^31 when c.w is 0; the answer is
    // (hw + hw n.x, hh + hh n.y, n.z) with the half viewport sizes hw and hh.
    ScreenPoint projectPoint(const P3D& p) const;

    // Projects the box's eight corners. Answers whether it is visible and the pixel rectangle
    // (x0, y0)-(x1, y1) relative to the viewport centre; corners behind the eye are clipped at the
    // eye plane along the box edges to their neighbours in front. Pixel values are held to
    // +-2147483647. The rectangle is written only in the parts that the tests pass.
    bool projectBox(const BBox3D& box, std::int32_t& x0, std::int32_t& y0, std::int32_t& x1, std::int32_t& y1) const;

    float projection[16] = {};
    float modelView[16] = {};
    float combined[16] = {};
    std::int32_t halfViewportWidth = 0;
    std::int32_t halfViewportHeight = 0;
};
