#pragma once

// Colours between RGB and the hue-lightness-saturation model (HLS, after Foley and van Dam). Red,
// green, blue, lightness and saturation lie in 0..1; the hue is in degrees, -1 for the greys, whose
// hue is undefined.

// The larger and the smaller of two values.
double maxOf(double a, double b);
double minOf(double a, double b);

void rgbToHls(double red, double green, double blue, double& hue, double& lightness, double& saturation);
void hlsToRgb(double hue, double lightness, double saturation, double& red, double& green, double& blue);

// One RGB component of a hue between the low and the high value: the hue is first brought into
// 0..360 by one turn at most.
double hueValue(double low, double high, double hue);
