#pragma once

#include "mapdata/labels/SimpleNamePosition.h"

#include <deque>
#include <memory>
#include <string>

// The street labels of one 2D pass. While the feature lists draw, every street name queues its
// visible label positions (its first and last labels at the front, the others at the back); after
// the lists the queue is drawn first come, first served, and a label whose box meets one already
// drawn is dropped. So the ends of all streets are placed before any middle label.
//
// Process-wide, GUI thread only; emptied by every drawQueued.
class StreetLabelQueue {
public:
    // A copy of the position carrying the text's size, with a copy of the text; positions of another
    // kind than SimpleNamePosition are ignored.
    static void queue(const char* text, double width, double height, const NamePosition& position, bool atFront);
    // Draws the queue as above and empties it; answers the number of labels drawn.
    static int drawQueued();
    static int queuedCount();

private:
    struct Record {
        std::string text;
        std::unique_ptr<SimpleNamePosition> position;
    };
    static std::deque<Record>& records();
};
