#pragma once

class QColorPickFrame;
class QLabel;
struct RGBAColor;

// The value conversions that the property pages share.

// A length in map units: below 1000 as "%.3f" with "m", else in km as "%.1f" with "km".
void showPathLength(double length, QLabel* value, QLabel* unit);
// An object's colour into a colour field (each channel c as the integer part of c * 255 + 0.5,
// alpha 255), only when the object reported it; the field announces it.
void showPathColour(QColorPickFrame* field, const RGBAColor& colour, bool ok);
// The transparency percentage of an alpha: floor((1 - alpha) * 100 + 0.5) for a reported alpha in
// [0, 1], else 0.
int percentOfPathAlpha(double alpha, bool ok);
// A colour field's colour as an object colour (channels / 255, alpha 1).
RGBAColor colourOfField(const QColorPickFrame* field);
