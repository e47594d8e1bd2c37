#pragma once

#include "mapdata/features/FeatureLine.h"
#include "mapdata/features/FeatureStreetNameData.h"
#include "mapdata/labels/SimpleNamePosition.h"

#include <memory>
#include <vector>

// The name of one street with the positions of its labels. In the 2D pass it measures its first
// name and queues the positions whose anchors lie in the view; the labels are drawn after all lists
// (drawQueuedLabels). Nothing is drawn in 3D.
//
// Position blob (column Data of StreetNamePositions, little-endian): version 0, a 32-bit count n,
// n entries of kind (1 for a simple position), payload length L and L payload bytes, then n zero
// bytes. Reading stays within the blob: an entry that does not fit, or of another kind, ends it.
class FeatureStreetName : public FeatureLine {
public:
    FeatureStreetName() = default;
    // Takes id, cache state, a copy of the name data, the name id and copies of all positions.
    FeatureStreetName(const FeatureStreetName& other);
    FeatureStreetName& operator=(const FeatureStreetName&) = delete;

    int type() const override { return 2; }
    void beginDraw(bool in3D) override { }
    void endDraw(bool in3D) override { }
    // 2D: queues the visible labels; true.
    bool draw(bool in3D) override;
    bool isValid() const override { return nameData != nullptr; }
    // State 2: inserts (tile, name id, position blob) into StreetNamePositions.
    bool storeToCache(TreeId tile) override;

    // Takes id, a copy of the name data and the name id; the positions are emptied.
    void copyFrom(const FeatureStreetName& other);
    void setNameId(std::int32_t value) { nameId = value; }
    std::int32_t getNameId() const { return nameId; }
    void setNameData(FeatureStreetNameData* value) { nameData.reset(value); }
    FeatureStreetNameData* getNameData() const { return nameData.get(); }
    // Appends and takes the position; null is ignored.
    void addNamePosition(SimpleNamePosition* position);
    int positionCount() const { return static_cast<int>(positions.size()); }
    SimpleNamePosition* positionAt(int index) const;
    double getTextWidth() const { return textWidth; }
    double getTextHeight() const { return textHeight; }

    // Whether the anchor of any position lies in the box.
    bool intersects(const BBox2D& box) const;
    // A new street name with the positions whose anchor lies in the box; null when none does.
    std::unique_ptr<FeatureStreetName> clipTo(const BBox2D& box) const;

    // Replaces the positions by those of the blob; nothing for an empty blob or another version.
    void readPositions(const void* bytes, int size);
    std::vector<std::uint8_t> writePositions() const;

    // The street label pass of a 2D frame (see StreetLabelQueue).
    static void queueLabel(const char* text, double width, double height, const NamePosition& position, bool atFront);
    static void drawQueuedLabels();

private:
    std::unique_ptr<FeatureStreetNameData> nameData;
    std::vector<std::unique_ptr<SimpleNamePosition>> positions;
    std::int32_t nameId = 0;
    double textWidth = 0.0;
    double textHeight = 0.0;
};
