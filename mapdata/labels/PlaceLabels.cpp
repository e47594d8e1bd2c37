/*
 * Collects labels per class, sorted by top edge, and places them greedily. drawQueued passes each
 * label through resolve against the boxes placed so far in this and the earlier classes, so later
 * labels give way to earlier ones. The queues are static, so a label queued after drawQueued waits
 * for the next call.
 */
#include "mapdata/labels/PlaceLabels.h"

#include "mapdata/labels/FeatureText.h"

PlaceLabels::Queue* PlaceLabels::classes()
{
    static Queue queues[5];
    return queues;
}

void PlaceLabels::queue(const char* name, double x, double y, double w, double h, double s, int adminLevel)
{
    Record record;
    // The box is wider than the text to keep a margin: for x = 100 and w = 50 the text starts at
    // 75 and the box spans 70 to 130.
    record.box = BBox2D(P2D(x - 0.6 * w, y - 0.9 * h), P2D(x + 0.6 * w, y + 0.6 * h));
    record.name = name ? name : "";
    record.origin = P2D(x - 0.5 * w, y - 0.5 * h);
    record.size = s;
    const int cls = adminLevel >= 1 && adminLevel <= 4 ? adminLevel : 5;
    classes()[cls - 1].emplace(record.box.max.y, std::move(record));
}

bool PlaceLabels::resolve(P2D& origin, BBox2D& box, const PlacedBoxes& placed)
{
    BBox2D moved = box;
    P2D at = origin;
    const double centreY = (box.min.y + box.max.y) / 2;
    const double limit = box.max.y + box.getHeight();
    // Keys are top edges, so this skips the boxes that end below the label's bottom.
    auto it = placed.lower_bound(moved.min.y);
    while (it != placed.end()) {
        const BBox2D& other = it->second;
        if (limit < other.min.y)
            break;
        if (moved.isDisjoint(other)) {
            ++it;
            continue;
        }
        // centreY stays that of the unmoved box: the label may slide only while this centre lies
        // below the other's bottom edge.
        if (centreY >= other.min.y)
            return false;
        // With the label's top at 12 and the other's bottom at 10, d is 2.01 and the new top 9.99,
        // just clear of it.
        const double d = static_cast<float>(moved.max.y - other.min.y + 0.01);
        at.y -= d;
        moved = BBox2D(P2D(moved.min.x, moved.min.y - d), P2D(moved.max.x, moved.max.y - d));
        // The lowered box can reach boxes skipped before, so the search starts again from its new
        // bottom.
        it = placed.lower_bound(moved.min.y);
    }
    origin = at;
    box = moved;
    return true;
}

int PlaceLabels::drawQueued()
{
    PlacedBoxes placed;
    int drawn = 0;
    FeatureText* text = FeatureText::instance();
    for (int cls = 1; cls <= 5; ++cls) {
        Queue& queue = classes()[cls - 1];
        const int style = cls == 1 ? 2 : cls == 2 ? 1 : 0;
        for (auto it = queue.rbegin(); it != queue.rend(); ++it) {
            Record& record = it->second;
            P2D origin = record.origin;
            BBox2D box = record.box;
            // A dropped label has a flag of its own: places at any position get labels.
            if (!resolve(origin, box, placed))
                continue;
            placed.emplace(box.max.y, box);
            // drawText2D measures its background box with this stored size, so it must match the
            // size passed next.
            text->setSize(record.size);
            text->drawText2D(origin.x, origin.y, 1.0, 0.0, record.size, record.name.c_str(), style);
            ++drawn;
        }
        queue.clear();
    }
    return drawn;
}
