#pragma once

#include "geometry/base/P2D.h"
#include "geometry/base/V2D.h"
#include "mapdata/labels/NamePosition.h"

// A label fixed at an anchor point and written along a direction, aligned by h + 4 v: h 0 (text
// begins at the anchor), 1 (centred), 2 (text ends there); v 0 (baseline through the anchor), 1
// (middle), 2 (top). Its text box, enlarged by 10 % about its centre, decides whether two labels
// collide; it is computed on the first test and kept (copies keep it too).
//
// Payload (18 bytes, little-endian): version 0, anchor x and y, direction x and y as floats, the
// alignment byte. A payload of another version or length leaves the position empty.
class SimpleNamePosition : public NamePosition {
public:
    SimpleNamePosition() = default;
    SimpleNamePosition(const SimpleNamePosition& other) = default;
    SimpleNamePosition& operator=(const SimpleNamePosition& other) = default;

    int type() const override { return 1; }
    // Writes the text at the anchor, moved by the alignment, along the direction at the street
    // label size; false for a null text or a direction shorter than 0.001.
    bool draw(const char* text) override;
    // True when the other label's box meets this one's (separating edges), and whenever the other
    // is missing or of another kind or either text is null.
    bool overlaps(const char* text, NamePosition* other, const char* otherText) override;
    // The box of the unaligned text rectangle at the anchor; empty for a null text or a direction
    // shorter than 0.0001.
    BBox2D getBoundingBox(const char* text) const override;
    // How far the text is longer than the direction vector (0 when it fits); 1000 for a null text,
    // a direction shorter than 0.001 or a text narrower than 0.001.
    double overflow(const char* text) const override;
    std::vector<std::uint8_t> serialize() const override;
    void deserialize(const std::uint8_t* bytes, int length) override;
    virtual void noOp() { }

    // Each setter lets the box be computed again.
    void setTextSize(double width, double height)
    {
        textWidth = width;
        textHeight = height;
        boxComputed = false;
    }
    double getTextWidth() const { return textWidth; }
    double getTextHeight() const { return textHeight; }
    void setAnchor(double x, double y)
    {
        anchor = P2D(x, y);
        boxComputed = false;
    }
    P2D getAnchor() const { return anchor; }
    void setDirection(double x, double y)
    {
        direction = V2D(x, y);
        boxComputed = false;
    }
    V2D getDirection() const { return direction; }
    void setAlignment(std::int32_t value)
    {
        alignment = value;
        boxComputed = false;
    }
    std::int32_t getAlignment() const { return alignment; }

    // The shift from the anchor to the text's start for a direction and an alignment.
    V2D alignmentOffset(const V2D& along, std::int32_t align) const;
    // The four corners of the enlarged text box, counter-clockwise from the text's start.
    const P2D* boxCorners();

private:
    void computeBox();

    double textWidth = 0.0;
    double textHeight = 0.0;
    P2D anchor;
    V2D direction;
    std::int32_t alignment = 0;
    bool boxComputed = false;
    P2D corners[4];
    V2D edgeNormals[4];
};

// The street label size in map units for the 2D view's eye height and viewport height:
// (eye height / 47 x 1000) / viewport height; 0 without a viewport.
double streetLabelSize();
