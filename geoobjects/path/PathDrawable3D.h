#pragma once

#include "engine3d/core/DrawableObject.h"
#include "geoobjects/path/PathDrawStyle.h"

class Path;
class XML_File;

// The drawable of a path in the 3D view: the path's 3D look (its draw style) and the path whose
// segments it draws over the terrain, tile by tile as the terrain reported them this frame.
class PathDrawable3D : public DrawableObject {
public:
    explicit PathDrawable3D(Path* path)
        : pathPtr(path)
    {
    }
    // Copies the drawing state, anti-aliasing and style; no path until the new path binds it.
    PathDrawable3D(const PathDrawable3D& other);
    PathDrawable3D& operator=(const PathDrawable3D&) = delete;
    ~PathDrawable3D() override = default;

    // Draws the path's queued tiles (lines, areas and routing paths); a hidden drawable only empties
    // the queue, so that tiles queued while it was hidden are not drawn later.
    void draw() override;

    Path* path() const { return pathPtr; }
    void setPath(Path* path) { pathPtr = path; }
    PathDrawStyle& style() { return drawStyle; }
    const PathDrawStyle& style() const { return drawStyle; }
    // Stored and saved only.
    bool antialiasing() const { return antialiasingOn; }
    void setAntialiasing(bool on) { antialiasingOn = on; }

    // The style's values, then "Antialiasing".
    void writeXML(XML_File& element) const;
    bool readXML(XML_File& element);

private:
    bool antialiasingOn = false;
    Path* pathPtr = nullptr; // not owned
    PathDrawStyle drawStyle;
};
