#pragma once

#include "geometry/meshes/RGBAColor.h"

#include <cstdint>
#include <vector>

// The drawing style of one road class: a line width per quadtree level (0 to 30), a back colour
// (the line colour) and a border colour. The level the next drawing uses is set before each list.
class StreetDesign {
public:
    static constexpr int maxLevel = 30;

    void setLevel(std::int32_t level) { currentLevel = level; }
    std::int32_t getLevel() const { return currentLevel; }
    // Levels above 30 and negative ones are ignored; missing levels below get width 0.
    void setWidth(int level, double width);
    // A negative level means the current level; 0.0 when that is negative too or has no width.
    double getWidth(int level) const;

    void setBackColor(float r, float g, float b, float a) { backColor = RGBAColor(r, g, b, a); }
    RGBAColor getBackColor() const { return backColor; }
    void setBorderColor(float r, float g, float b, float a) { borderColor = RGBAColor(r, g, b, a); }
    RGBAColor getBorderColor() const { return borderColor; }

private:
    std::vector<double> widths;
    RGBAColor backColor { 1, 1, 1, 1 };
    RGBAColor borderColor { 0, 0, 0, 1 };
    std::int32_t currentLevel = -1;
};
