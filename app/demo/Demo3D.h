#pragma once

#include <QString>

#include <string>

namespace demo {

// The 3D data basis of the demo below the installation folder: the heightfield tile set of the
// demo terrain ("data/demo3d.qthf" with its list and blob container; four stored levels of 65 x 65
// samples, 25 map units apart at the finest), the camera list ("data/demo3d.cam") and the settings
// file that the data configuration names ("data/demo3d.cfg": the terrain, its material over the 2D
// map's picture, a gradient background, an omni light and the sun), the navigation rose's pictures
// ("data/camview_*.tif") and the overview map of both views ("overview/": one picture and the two
// configurations the product description names). False, with the reason in error, on the first
// file that can't be written.
bool writeTerrain3D(const QString& root, std::string& error);

// The camera list's start camera, in scene units (map units less the demo area's south-west corner).
constexpr double demoStartEye[3] = { 6400, -2500, 4200 };
constexpr double demoStartLookAt[3] = { 6400, 5200, 900 };

} // namespace demo
