/*
 * Converts colours in both directions by plain arithmetic, without shared state. hlsToRgb gets
 * each component from hueValue, asked at the hue itself and 120 degrees to either side.
 */
#include "engine3d/gl/ColourModel.h"

double maxOf(double a, double b)
{
    return a > b ? a : b;
}

double minOf(double a, double b)
{
    return a < b ? a : b;
}

// For (1, 0.5, 0) the lightness is 0.5, the saturation 1 and the hue 0.5 * 60 = 30.
void rgbToHls(double red, double green, double blue, double& hue, double& lightness, double& saturation)
{
    const double high = maxOf(maxOf(red, green), blue);
    const double low = minOf(minOf(red, green), blue);
    lightness = (high + low) / 2.0;
    if (high == low) {
        saturation = 0.0;
        hue = -1.0;
        return;
    }
    const double d = high - low;
    saturation = lightness < 0.5 ? d / (high + low) : d / (2.0 - high - low);
    const double r = (high - red) / d;
    const double g = (high - green) / d;
    const double b = (high - blue) / d;
    if (red == high)
        hue = b - g;
    else if (green == high)
        hue = 2.0 + r - b;
    else
        hue = 4.0 + g - r;
    hue *= 60.0;
    // Reds that lean to blue come out negative: (1, 0, 0.5) gives -30, stored as 330.
    if (hue < 0.0)
        hue += 360.0;
}

void hlsToRgb(double hue, double lightness, double saturation, double& red, double& green, double& blue)
{
    const double m2
        = lightness <= 0.5 ? lightness * (1.0 + saturation) : lightness + saturation - lightness * saturation;
    const double m1 = 2.0 * lightness - m2;
    // Greys must return before the hue is used, since theirs may be -1.
    if (saturation == 0.0) {
        red = green = blue = lightness;
        return;
    }
    // Hue 30 with m1 = 0 and m2 = 1 asks for 150, 30 and -90, giving 1, 0.5 and 0.
    red = hueValue(m1, m2, hue + 120.0);
    green = hueValue(m1, m2, hue);
    blue = hueValue(m1, m2, hue - 120.0);
}

double hueValue(double low, double high, double hue)
{
    if (hue > 360.0)
        hue -= 360.0;
    else if (hue < 0.0)
        hue += 360.0;
    if (hue < 60.0)
        return low + (high - low) * hue / 60.0;
    if (hue < 180.0)
        return high;
    if (hue < 240.0)
        return low + (high - low) * (240.0 - hue) / 60.0;
    return low;
}
