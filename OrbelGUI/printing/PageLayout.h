#pragma once

#include "geometry/base/BBox2D.h"
#include "geometry/base/P2D.h"

#include <vector>

// The page laying of the page-series print windows, in map units (metres).
namespace PageLayout {

// The scale list of the path and poster prints: 8 entries, 1:500 000 down to 1:10 000.
constexpr int scaleCount = 8;
const char* scaleText(int index);
// Paper millimetres per ground kilometre at the entry: 1000 / factor metres per millimetre.
int scaleFactor(int index);
// The ground a page of paperMM millimetres covers at the entry.
double pageGround(double paperMM, int index);

// Pages along a line: samples every vertex and at most every 50 units along each segment; a
// sample inside no page grows every page that stays below the limits, or starts a new page (with
// the previous sample). The pages are then widened about their centres to fullWidth x fullHeight.
std::vector<BBox2D> pathPages(
    const std::vector<P2D>& points, double widthLimit, double heightLimit, double fullWidth, double fullHeight);

// A poster's grid over the area from its south-west corner: columns and rows are rounded up (an
// area exactly one page wide is one column), at least one each. Pages row by row from the south,
// each row from the west.
std::vector<BBox2D> posterPages(const BBox2D& area, double pageWidth, double pageHeight, int& columns, int& rows);

// A printed rectangle (millimetres) brought onto a printable area of l x p: at least 4 x 4, not
// left of or above the area, pushed back inside and shrunk only when larger than the area.
void keepOnPage(double& x, double& y, double& width, double& height, double l, double p);
// The largest rectangle of the ratio (height / width) on the page: the page's width, the height
// truncated to whole millimetres, both scaled down when that is too high.
void largestOnPage(double pageWidth, double pageHeight, double ratio, double& width, double& height);
// Where a new picture starts: 256 mm wide, its height at the ratio truncated to whole millimetres,
// centred on the page (the next drawing brings it onto the printable area).
void startOnPage(
    double pageWidth, double pageHeight, double ratio, double& x, double& y, double& width, double& height);

} // namespace PageLayout
