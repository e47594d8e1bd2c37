#pragma once

#include "engine3d/core/Camera.h"

#include <memory>
#include <vector>

// Reads a camera path file: a text file that lists the cameras (views) of the 3D scene, one
// statement per line. Leading blanks are dropped; empty lines and "#" lines are skipped; lines are
// read in pieces of at most 499 characters. A line's first word is its key (any letter case, not
// abbreviated); numbers follow in the C library's scanf forms, read in the C locale.
//
// In the header only RESOLUTION (width and height) and BEGIN_CAMERAS mean something. In the camera
// section EYE, POI, UP (three numbers, taken only when all three are read), FOVY, FOVX, XRES, YRES
// (ignored after a header RESOLUTION), CLIP (near, far), VELOCITY, TENSION, BIAS,
// ORIENTATION_INTERPOLATION_PROPERTY ("cubic" or "linear"; linear when the line has both) and WINDOW
// (a sub-window for this and later cameras) set values; CALCFRAME makes the next camera of the values
// in force. Values stay in force for later cameras, except tension, bias and the orientation
// interpolation, which return to 0, 0 and cubic after each camera. Before a file gives them the
// angles are 45 degrees and the size 720 x 576 pixels, as for a default camera.
//
// Errors: a file that cannot be opened is reported through the geometry library's error reporter
// ("Can't open camera file") and gives an empty list; values that cannot be read leave the previous
// ones in force.
std::vector<std::unique_ptr<Camera>> readCameraList(const char* path);
