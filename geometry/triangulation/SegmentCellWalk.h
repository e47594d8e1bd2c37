#pragma once

#include <cmath>
#include <cstdlib>

class P2D;

// Walks the cells of a grid of equal cells that the segment from p (in cell (ip, jp)) to q (in cell
// (iq, jq)) passes, from p's cell to q's, calling visit(i, j) for each. cellLeft and cellBottom are
// the lower-left corner of cell (ip, jp). Where the segment passes exactly through a cell corner
// (within 1e-6) the walk steps diagonally; with cornerCells it also visits the two cells beside
// the corner. visit returns false to stop the walk, which then returns false.
template<typename Visit>
bool walkSegmentCells(const P2D& p, const P2D& q, int ip, int jp, int iq, int jq, double cellLeft, double cellBottom,
    double cellWidth, double cellHeight, bool cornerCells, Visit&& visit)
{
    const int u = std::abs(iq - ip);
    const int v = std::abs(jq - jp);
    if (u == 0) {
        for (int j = jp < jq ? jp : jq, end = jp < jq ? jq : jp; j <= end; ++j) {
            if (!visit(ip, j))
                return false;
        }
        return true;
    }
    if (v == 0) {
        for (int i = ip < iq ? ip : iq, end = ip < iq ? iq : ip; i <= end; ++i) {
            if (!visit(i, jp))
                return false;
        }
        return true;
    }

    constexpr double eps = 1e-6;
    const double k = (q.x - p.x) / (q.y - p.y);
    const int si = q.x > p.x ? 1 : -1;
    const int sj = q.y > p.y ? 1 : -1;
    // Distances from the current point to the next column boundary (tx, reached after fy in y) and
    // to the next row boundary (ty, reached after gx in x).
    double tx = (si > 0 ? cellLeft + cellWidth : cellLeft) - p.x;
    double fy = tx / k;
    double ty = (sj > 0 ? cellBottom + cellHeight : cellBottom) - p.y;
    double gx = ty * k;
    int i = ip;
    int j = jp;
    int columnSteps = 0;
    int rowSteps = 0;
    for (;;) {
        if (!visit(i, j))
            return false;
        if (columnSteps == u && rowSteps == v)
            return true;
        const double d = std::fabs(ty) - std::fabs(fy);
        if (d > eps && columnSteps < u) {
            i += si;
            ++columnSteps;
            ty = ty - fy;
            tx = si * cellWidth;
            fy = tx / k;
            gx = ty * k;
        } else if (d < -eps && rowSteps < v) {
            j += sj;
            ++rowSteps;
            tx = tx - gx;
            ty = sj * cellHeight;
            fy = tx / k;
            gx = ty * k;
        } else if (std::fabs(d) <= eps && columnSteps < u && rowSteps < v) {
            if (cornerCells && (!visit(i + si, j) || !visit(i, j + sj)))
                return false;
            i += si;
            j += sj;
            ++columnSteps;
            ++rowSteps;
            tx = si * cellWidth;
            ty = sj * cellHeight;
            fy = tx / k;
            gx = ty * k;
        } else if (columnSteps < u) {
            i += si;
            ++columnSteps;
        } else {
            j += sj;
            ++rowSteps;
        }
    }
}
