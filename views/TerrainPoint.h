#pragma once

class P3D;

// The scene point of a map position, with the terrain height under it, through the one 3D view
// (WVentora::terrainPoint); (0, 0, 0) while there is no 3D view.
P3D terrainPointAt(double x, double y);
