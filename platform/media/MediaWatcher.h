#pragma once

#include "platform/media/DriveList.h"

#include <functional>
#include <string>
#include <vector>

namespace platform {

// Tells when a medium comes into or leaves an optical drive, in place of the system's device-change
// messages: each poll compares the drives with the previous poll and reports every change once, so
// a medium that stays in its drive is never reported twice, and one that is taken out and put back
// is reported again. The drive index is the drive's position in listDrives(); a drive that vanishes
// from the list (an automounted disc taken out) reports its removal under its last index.
// Not locked: the owner polls from one thread (a timer of the GUI thread).
class MediaWatcher {
public:
    enum class Change { Arrival, Removal };
    struct Event {
        Change change;
        int driveIndex;
        std::string root;
    };
    using DriveLister = std::function<std::vector<Drive>()>;
    using MediumProbe = std::function<bool(const Drive&)>;

    // Watches the machine's drives (listDrives, mediumPresent). Media already in their drives when
    // the watcher is made are the starting state and are not reported.
    MediaWatcher();
    // Watches what the given functions report.
    MediaWatcher(DriveLister lister, MediumProbe probe);

    // The changes since the previous poll (or since construction), removals first, each in drive order.
    std::vector<Event> poll();

private:
    struct State {
        std::string root;
        int index;
        bool present;
    };
    std::vector<State> snapshot();

    DriveLister lister;
    MediumProbe probe;
    std::vector<State> last;
};

} // namespace platform
