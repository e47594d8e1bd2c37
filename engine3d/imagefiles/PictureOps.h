#pragma once

#include "engine3d/imagefiles/Picture.h"

#include <iosfwd>
#include <string>

class BBox3D;

// A new picture of half the size (each side at least 1), same channels and flags; each channel of
// (x, y) is the (a + b + c + d) >> 2 mean of (2x, 2y), (2x + 1, 2y), (2x, 2y + 1), (2x + 1, 2y + 1),
// a side of one pixel lending its edge again. Null without pixels or memory.
PicturePtr halvePicture(const Picture& picture);

// Bilinear scaling to width x height, same channels and flags: the source position of (x, y) is
// (x * sw / dw, y * sh / dh), integer part by integer division, fraction in single precision; a
// sample whose byte position is not below channels * ((sh - 1) * sw - 2) copies the pixel itself.
// When the memory cannot be had, "Not enough mem for pic-scaling !!" goes to the error stream and
// the result is null (also for sizes that are not positive).
PicturePtr scalePicture(int width, int height, const Picture& picture);

// Five lower-case letters: column / 26, column mod 26, row / 26, row mod 26, each as 'a' + digit,
// then 'a' + level (column 27, row 1, level 2 gives "bbabc").
std::string tileLevelSuffix(int column, int row, int level);

// Writes the box's smallest and then its largest corner, each as "(x,y,z)" with the stream's number
// format, and an end of line. Without a box nothing is written.
void writeBoxCorners(std::ostream& out, const BBox3D* box);
