#pragma once

#include "geometry/base/BBox2D.h"
#include "geometry/base/P2D.h"

#include <map>
#include <string>

// The place labels of one 2D pass. Places queue their labels by class (the administrative level 1
// to 4, anything else 5); after the street labels, the classes are drawn in order 1 to 5 (class 1
// underlined twice, class 2 once), each from the highest label down. A label that meets one already
// placed slides down below it; when its centre lies at or below that label's bottom edge it is
// dropped instead.
//
// Process-wide, GUI thread only; emptied by every drawQueued.
class PlaceLabels {
public:
    using PlacedBoxes = std::multimap<double, BBox2D>; // by top edge

    // Queues the label of a place at (x, y) with its text size s and the text's measured w and h.
    static void queue(const char* name, double x, double y, double w, double h, double s, int adminLevel);
    // Draws every class as above and empties the queues; answers the number of labels drawn.
    static int drawQueued();

    // Slides the label (its text origin and box) down until it meets none of the placed boxes:
    // false when it has to be dropped; then origin and box are left as they were.
    static bool resolve(P2D& origin, BBox2D& box, const PlacedBoxes& placed);

private:
    struct Record {
        BBox2D box;
        std::string name;
        P2D origin;
        double size = 0.0;
    };
    using Queue = std::multimap<double, Record>; // by top edge
    static Queue* classes();
};
