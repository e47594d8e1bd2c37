#pragma once

#include "mapdata/features/FeaturePOI.h"

// One place name: in 2D a label queued by administrative level and drawn after the street labels
// (sliding below labels already placed, or dropped); in 3D a framed sign standing over the place.
class FeatureCity : public FeaturePOI {
public:
    FeatureCity() = default;
    FeatureCity(const FeatureCity& other) = default;

    int type() const override { return 7; }
    void beginDraw(bool in3D) override { }
    void endDraw(bool in3D) override { }
    // False without a data record; else the label of the view.
    bool draw(bool in3D) override;
    // A position at least 1 from the origin and a data record.
    bool isValid() const override;
    // State 2 with a data record: inserts the place (name as text, coordinates as floats) into
    // FeatureCity.
    bool storeToCache(TreeId tile) override;
    // Queues the 2D label (queueLabel2D).
    bool draw2D() override;
    // Draws the 3D label (drawLabel3D).
    bool draw3D() override;

    // Makes the data record when missing and stores the id and the name in it.
    virtual void setName(const char* text);

    // The place label pass of a 2D frame (see PlaceLabels).
    bool queueLabel2D();
    bool drawLabel3D();
    static void drawQueuedLabels();

    // The place label size for an administrative level: (eye height / 55 x 1000) / viewport height,
    // times 1.8 - 0.2 x level for levels above 0; 0 without a viewport.
    static double placeLabelSize(int adminLevel);
};
