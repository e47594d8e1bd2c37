/*
 * Queues label records in one shared deque and draws them greedily. Each record is tested against
 * those already accepted in the same call, so its place in the queue is its priority.
 */
#include "mapdata/labels/StreetLabelQueue.h"

#include <vector>

std::deque<StreetLabelQueue::Record>& StreetLabelQueue::records()
{
    static std::deque<Record> queue;
    return queue;
}

void StreetLabelQueue::queue(const char* text, double width, double height, const NamePosition& position, bool atFront)
{
    // This check must come before the static_cast below, which does not verify the type itself.
    if (position.type() != 1)
        return;
    Record record;
    record.text = text ? text : "";
    record.position = std::make_unique<SimpleNamePosition>(static_cast<const SimpleNamePosition&>(position));
    record.position->setTextSize(width, height);
    // Front insertion reverses call order: front A, front B, back C gives B, A, C.
    if (atFront)
        records().push_front(std::move(record));
    else
        records().push_back(std::move(record));
}

int StreetLabelQueue::drawQueued()
{
    std::deque<Record>& queue = records();
    // These pointers into the deque stay valid because the queue is not changed until the clear()
    // at the end.
    std::vector<Record*> accepted;
    for (Record& record : queue) {
        bool collides = false;
        for (Record* placed : accepted) {
            if (record.position->overlaps(record.text.c_str(), placed->position.get(), placed->text.c_str())) {
                collides = true;
                break;
            }
        }
        if (collides)
            continue;
        accepted.push_back(&record);
        record.position->draw(record.text.c_str());
    }
    const int drawn = static_cast<int>(accepted.size());
    queue.clear();
    return drawn;
}

int StreetLabelQueue::queuedCount()
{
    return static_cast<int>(records().size());
}
