// The colour adjustment of exported map images and the corridor mask of line exports.
#include "mobileexport/MobileDeviceExport.h"

#include "engine3d/gl/ColourModel.h"
#include "engine3d/imagefiles/Picture.h"
#include "geometry/base/V2D.h"

#include <QBitmap>
#include <QCoreApplication>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>
#include <QProgressDialog>

#include <algorithm>
#include <cmath>

// Brightens or darkens each pixel through its lightness in the HLS model, leaving hue as it is,
// with a separate factor for strong greens. False means that the user cancelled, in which case the
// target holds the pixels done so far; absent pictures or pixels give true.
bool MobileDeviceExport::adjustImageColours(Picture* source, Picture* target, double brightnessAll,
    double brightnessGreen, bool keepChannelOrder, QProgressDialog* progress)
{
    // Positive values count double. 0.5 gives x = 1 and exponent 0.5, which lifts lightness 0.25
    // to 0.5; -0.5 gives exponent 2 and lowers it to 0.0625. The value must stay above -1, where
    // the divisor below reaches 0.
    const double x = brightnessAll > 0 ? 2 * brightnessAll : brightnessAll;
    const double exponent = 1.0 / (x + 1.0);
    // One power per table entry instead of one per pixel.
    float gamma[1001];
    for (int i = 0; i <= 1000; ++i)
        gamma[i] = float(std::pow(i / 1000.0, exponent));
    const int redAt = keepChannelOrder ? 0 : 2;
    const int blueAt = keepChannelOrder ? 2 : 0;
    if (!source || !target || !source->pixels || !target->pixels)
        return true;
    const long long count = (long long)source->width * source->height;
    if (count < 1)
        return true;
    const long long targetCount = (long long)target->width * target->height;
    // At least 1, since it is the divisor of the modulo below; a million pixels give 10000, so
    // events are handled a hundred times.
    const long long step = count < 100 ? 1 : count / 100;
    for (long long i = 0; i < count && i < targetCount; ++i) {
        if (progress && i % step == 0) {
            progress->setValue(int(100 * i / count));
            QCoreApplication::processEvents();
            if (progress->wasCanceled())
                return false;
        }
        // Pixels are paired by running index, not by row and column, so both pictures should have
        // the same width.
        const unsigned char* from = source->pixels + i * source->channels;
        const double alpha = source->channels == 4 ? from[3] : 255;
        double hue = 0, lightness = 0, saturation = 0;
        rgbToHls(from[0] / 255.0, from[1] / 255.0, from[2] / 255.0, hue, lightness, saturation);
        double divisor = 1, factor = 0;
        if (hue > 93 && hue < 113) {
            if (saturation > 0.6 && lightness > 0.3) {
                divisor = 2;
                factor = brightnessGreen + 1;
            } else if (saturation > 0.3 && lightness > 0.1) {
                // The weight k grows with the distance from saturation 0.3 and lightness 0.1. It
                // is 0 there, which leaves the plain gamma result, and 1 at 0.6 and 0.3, where
                // sqrt(0.09 + 0.04) equals sqrt(0.13) and the values meet those of the branch
                // above.
                const double k
                    = std::sqrt((saturation - 0.3) * (saturation - 0.3) + (lightness - 0.1) * (lightness - 0.1))
                    / std::sqrt(0.13);
                divisor = k + 1;
                factor = k * (brightnessGreen + 1);
            }
        }
        const int j = std::clamp(int(lightness * 1000), 0, 1000);
        // A weighted mean of the gamma result and the lightness scaled by brightnessGreen + 1.
        // With both brightness values 0 it gives back the old lightness, up to the table's steps.
        const double newLightness = std::clamp((gamma[j] + lightness * factor) / divisor, 0.0, 1.0);
        saturation = std::clamp(saturation, 0.0, 1.0);
        double red = newLightness, green = newLightness, blue = newLightness;
        if (saturation > 0)
            hlsToRgb(hue, newLightness, saturation, red, green, blue);
        unsigned char* to = target->pixels + i * target->channels;
        to[redAt] = static_cast<unsigned char>(int(red * 255));
        to[1] = static_cast<unsigned char>(int(green * 255));
        to[blueAt] = static_cast<unsigned char>(int(blue * 255));
        if (target->channels == 4)
            to[3] = static_cast<unsigned char>(alpha);
    }
    return true;
}

// Each segment adds two points to either side, its start and its end, so n path points give 2(n -
// 1) entries and neighbouring segments are not joined. From (0,0) to (10,0) at distance 2, left
// gets (0,2) and (10,2), right (0,-2) and (10,-2).
void MobileDeviceExport::buildCorridorBorders(
    std::vector<P2D> points, double distance, std::vector<P2D>& left, std::vector<P2D>& right)
{
    left.clear();
    right.clear();
    for (std::size_t i = 1; i < points.size(); ++i) {
        const V2D d(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y);
        V2D leftNormal(-d.y, d.x);
        V2D rightNormal(d.y, -d.x);
        // A zero-length segment reports the null vector and keeps it: its border points are the
        // path points.
        leftNormal.normalize();
        rightNormal.normalize();
        for (const P2D& p : { points[i - 1], points[i] }) {
            left.emplace_back(p.x + distance * leftNormal.x, p.y + distance * leftNormal.y);
            right.emplace_back(p.x + distance * rightNormal.x, p.y + distance * rightNormal.y);
        }
    }
}

void MobileDeviceExport::drawCorridorMask(std::vector<P2D> points, const BBox2D& bounds, double distance,
    double pixelWidth, double pixelHeight, QPixmap* mask, const std::vector<P2D>& left, const std::vector<P2D>& right,
    double offsetX, double offsetY)
{
    if (points.empty() || !mask)
        return;
    // Rows count down from the north edge of the bounds. The offsets are in pixels and let the
    // mask be a part of a larger picture.
    const auto pixelOf = [&](const P2D& p) {
        return QPoint(int((p.x - bounds.min.x) / pixelWidth - offsetX),
            int((bounds.getHeight() - (p.y - bounds.min.y)) / pixelHeight - offsetY));
    };
    mask->fill(Qt::color0);
    QPainter painter(mask);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QBrush(Qt::color1, Qt::SolidPattern));
    // Steps by two because the borders hold a start and an end point per segment, as
    // buildCorridorBorders writes them.
    for (std::size_t k = 0; k + 1 < left.size() && k + 1 < right.size(); k += 2) {
        const QPolygon polygon(
            { pixelOf(left[k]), pixelOf(left[k + 1]), pixelOf(right[k + 1]), pixelOf(right[k]), pixelOf(left[k]) });
        painter.drawPolygon(polygon, Qt::OddEvenFill);
    }
    // Discs around the path points close the wedges between the rectangles at bends and round the
    // ends. They become ellipses when pixels are not square: the radius is divided by each pixel
    // size separately.
    for (const P2D& p : points) {
        const QPoint centre = pixelOf(p);
        const int x = int(centre.x() - distance / pixelWidth);
        const int y = int(centre.y() - distance / pixelHeight);
        painter.drawEllipse(x, y, int(distance * 2 / pixelWidth), int(distance * 2 / pixelHeight));
    }
    painter.end();
}
