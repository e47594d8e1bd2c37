/*
 * Compares two snapshots of the optical drives, matched by root, and turns differences in their
 * medium state into events. The constructor takes the first snapshot, and each poll takes a new
 * one that becomes the basis for the next.
 */
#include "platform/media/MediaWatcher.h"

#include <algorithm>

namespace platform {

MediaWatcher::MediaWatcher()
    : MediaWatcher(listDrives, [](const Drive& d) { return mediumPresent(d); })
{
}

MediaWatcher::MediaWatcher(DriveLister driveLister, MediumProbe mediumProbe)
    : lister(std::move(driveLister))
    , probe(std::move(mediumProbe))
{
    // Needs lister and probe already set, since snapshot calls both.
    last = snapshot();
}

std::vector<MediaWatcher::State> MediaWatcher::snapshot()
{
    std::vector<State> states;
    const std::vector<Drive> drives = lister();
    // The index counts drives of all types, not just optical ones.
    for (size_t i = 0; i < drives.size(); ++i)
        if (drives[i].type == DriveType::CdRom)
            states.push_back({ drives[i].root, static_cast<int>(i), probe(drives[i]) });
    return states;
}

std::vector<MediaWatcher::Event> MediaWatcher::poll()
{
    std::vector<State> now = snapshot();
    auto find = [](const std::vector<State>& in, const std::string& root) {
        return std::find_if(in.begin(), in.end(), [&](const State& s) { return s.root == root; });
    };
    std::vector<Event> events;
    for (const State& before : last) {
        auto after = find(now, before.root);
        // A drive gone from the list counts as emptied.
        if (before.present && (after == now.end() || !after->present))
            events.push_back({ Change::Removal, before.index, before.root });
    }
    for (const State& after : now) {
        auto before = find(last, after.root);
        if (after.present && (before == last.end() || !before->present))
            events.push_back({ Change::Arrival, after.index, after.root });
    }
    // Replaced only after both loops, which still compare with the old snapshot.
    last = std::move(now);
    return events;
}

} // namespace platform
