#pragma once

#include "Projects/QVXCreator/QVXHelper/Container/RectPlane.h"

#include <cstdint>

// Integrates the source heights against the four linear basis functions of one square element of
// size H (in source pixels), split into the triangles T1 (below the diagonal u + v = H) and T2
// (above it). A source pixel is a constant height over its unit square; each pixel's intersection
// with each triangle is clipped exactly, so the integrals are exact.
class DTMSurfaceElement {
public:
    explicit DTMSurfaceElement(double h)
        : m_h(h)
    {
    }

    // The element's lower-left corner in source pixels; false for a negative position.
    bool SetPosition(double x, double y);
    // Adds the integrals of f * phi of the lower-left, lower-right, upper-right and upper-left node
    // to w00, w10, w11, w01, and the integral of f^2 to ff. Stored values are taken as they are.
    void Integrate(
        const RectPlane<int16_t>& source, double& w00, double& w10, double& w11, double& w01, double& ff) const;

    int GetFirstColumn() const { return m_firstColumn; }
    int GetFirstRow() const { return m_firstRow; }
    int GetFurtherColumns() const { return m_furtherColumns; }
    int GetFurtherRows() const { return m_furtherRows; }

private:
    double m_h;
    int m_firstColumn = -1;
    int m_firstRow = -1;
    int m_furtherColumns = -1;
    int m_furtherRows = -1;
    double m_fx = 0.0;
    double m_fy = 0.0;
    // Element-local lower-left corner of the element in source pixels.
    double m_x = 0.0;
    double m_y = 0.0;
};
