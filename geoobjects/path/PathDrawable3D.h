#pragma once

#include "engine3d/core/DrawableObject.h"
#include "geoobjects/path/PathDrawStyle.h"

class Path;

// The drawable of a path in the 3D view: the path's 3D look (its draw style) and the path whose
// segments it draws over the terrain.
class PathDrawable3D : public DrawableObject {
public:
    explicit PathDrawable3D(Path* path) : pathPtr(path) {}
    // Copies the drawing state, anti-aliasing and style; no path until the new path binds it.
    PathDrawable3D(const PathDrawable3D& other);
    PathDrawable3D& operator=(const PathDrawable3D&) = delete;
    ~PathDrawable3D() override = default;

    void draw() override {}

    Path* path() const { return pathPtr; }
    void setPath(Path* path) { pathPtr = path; }
    PathDrawStyle& style() { return drawStyle; }
    const PathDrawStyle& style() const { return drawStyle; }
    bool antialiasing() const { return antialiasingOn; }
    void setAntialiasing(bool on) { antialiasingOn = on; }

private:
    bool antialiasingOn = false;
    Path* pathPtr = nullptr;  // not owned
    PathDrawStyle drawStyle;
};
