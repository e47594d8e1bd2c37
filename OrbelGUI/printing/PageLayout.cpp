/*
 * Does the arithmetic behind the page-series prints, without drawing or keeping state. One part
 * turns an entry of the scale list into the ground a page covers; pathPages and posterPages then
 * lay pages of such a size along a line or over an area. The remaining functions fit a picture's
 * rectangle onto a single page and hand results back through reference parameters.
 */
#include "OrbelGUI/printing/PageLayout.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace PageLayout {

namespace {
const char* const texts[scaleCount] = { "1:  500 000", "1:  250 000", "1:  200 000", "1:  100 000", "1:   50 000",
    "1:   25 000", "1:   20 000", "1:   10 000" };
// Runs parallel to texts: both must keep the same order. Each factor is 1 000 000 divided by the
// scale's denominator, so 1:25 000 gives 40.
const int factors[scaleCount] = { 2, 4, 5, 10, 20, 40, 50, 100 };

bool strictlyInside(const BBox2D& box, const P2D& c)
{
    // A point on the border counts as outside, so a page that is still a single point contains
    // nothing.
    return box.min.x < c.x && c.x < box.max.x && box.min.y < c.y && c.y < box.max.y;
}

BBox2D extended(BBox2D box, const P2D& c)
{
    box.min.x = std::min(box.min.x, c.x);
    box.min.y = std::min(box.min.y, c.y);
    box.max.x = std::max(box.max.x, c.x);
    box.max.y = std::max(box.max.y, c.y);
    return box;
}
} // namespace

const char* scaleText(int index)
{
    return index >= 0 && index < scaleCount ? texts[index] : "";
}

int scaleFactor(int index)
{
    return index >= 0 && index < scaleCount ? factors[index] : 0;
}

double pageGround(double paperMM, int index)
{
    const int factor = scaleFactor(index);
    // 200 mm at 1:100 000 (factor 20) give 200 / 20 * 1000 = 10 000 m. An index outside the list
    // has factor 0 and yields 0 instead of a division by zero.
    return factor > 0 ? paperMM / factor * 1000 : 0.0;
}

std::vector<BBox2D> pathPages(
    const std::vector<P2D>& points, double widthLimit, double heightLimit, double fullWidth, double fullHeight)
{
    std::vector<BBox2D> pages;
    std::optional<P2D> previous;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const P2D p = points[i];
        // The last vertex is paired with itself: length 0, one step, so it is sampled too. Other
        // segments leave out their end, which the next one samples as its start.
        const P2D q = i + 1 < points.size() ? points[i + 1] : p;
        const double dx = q.x - p.x, dy = q.y - p.y;
        const double length = std::sqrt(dx * dx + dy * dy);
        // A length of 120 gives 1 + 2 = 3 steps of 40 units.
        const int steps = length <= 50 ? 1 : 1 + static_cast<int>(length / 50);
        for (int j = 0; j < steps; ++j) {
            const P2D c(p.x + dx * j / steps, p.y + dy * j / steps);
            bool done = false;
            for (const BBox2D& page : pages)
                if (strictlyInside(page, c)) {
                    done = true;
                    break;
                }
            if (!done)
                for (BBox2D& page : pages) {
                    const BBox2D grown = extended(page, c);
                    if (grown.max.x - grown.min.x < widthLimit && grown.max.y - grown.min.y < heightLimit) {
                        page = grown;
                        done = true;
                    }
                }
            if (!done) {
                BBox2D page(c, c);
                // Starting from the previous sample keeps the stretch between the two samples on
                // one page, so the line has no gap where pages change.
                if (previous)
                    page = extended(page, *previous);
                pages.push_back(page);
            }
            previous = c;
        }
    }
    // Widening waits until all samples are placed, because the limits above apply to the bare
    // extents. A page 3000 wide with fullWidth 4000 gains 500 on each side.
    for (BBox2D& page : pages) {
        const double addX = (fullWidth - (page.max.x - page.min.x)) / 2;
        const double addY = (fullHeight - (page.max.y - page.min.y)) / 2;
        page.min.x -= addX;
        page.max.x += addX;
        page.min.y -= addY;
        page.max.y += addY;
    }
    return pages;
}

std::vector<BBox2D> posterPages(const BBox2D& area, double pageWidth, double pageHeight, int& columns, int& rows)
{
    std::vector<BBox2D> pages;
    // Set before the size check, so a page size of zero or less reports a grid of 0 x 0 along with
    // the empty list.
    columns = rows = 0;
    if (pageWidth <= 0 || pageHeight <= 0)
        return pages;
    const double w = area.max.x - area.min.x;
    const double h = area.max.y - area.min.y;
    // An area 2500 wide on pages of 1000 gets 3 columns; the last reaches 500 past the east edge.
    columns = std::max(1, static_cast<int>(std::ceil(w / pageWidth)));
    rows = std::max(1, static_cast<int>(std::ceil(h / pageHeight)));
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i)
            pages.emplace_back(P2D(area.min.x + i * pageWidth, area.min.y + j * pageHeight),
                P2D(area.min.x + (i + 1) * pageWidth, area.min.y + (j + 1) * pageHeight));
    return pages;
}

void keepOnPage(double& x, double& y, double& width, double& height, double l, double p)
{
    // The minimum comes first, but the page wins over it: on an area narrower than 4 the width
    // ends as l.
    width = std::max(width, 4.0);
    height = std::max(height, 4.0);
    x = std::max(x, 0.0);
    y = std::max(y, 0.0);
    if (x + width > l) {
        // With l = 200, x = 150 and width = 80, x moves to 120 and the width stays.
        if (width < l)
            x = l - width;
        else {
            x = 0;
            width = l;
        }
    }
    if (y + height > p) {
        if (height < p)
            y = p - height;
        else {
            y = 0;
            height = p;
        }
    }
}

void largestOnPage(double pageWidth, double pageHeight, double ratio, double& width, double& height)
{
    width = pageWidth;
    height = std::trunc(pageWidth * ratio);
    if (height > pageHeight) {
        // On a 200 x 280 page, ratio 1.5 gives height 300, so f is about 0.933 and the result
        // about 186.7 x 280.
        const double f = pageHeight / height;
        width *= f;
        height *= f;
    }
}

void startOnPage(double pageWidth, double pageHeight, double ratio, double& x, double& y, double& width, double& height)
{
    width = 256;
    height = std::trunc(256 * ratio);
    // Negative on a page narrower than 256: a width of 210 gives -23.
    x = (pageWidth - 256) / 2.0;
    y = (pageHeight - height) / 2;
}

} // namespace PageLayout
