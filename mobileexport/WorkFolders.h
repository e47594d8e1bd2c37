#pragma once

#include <string>

// The private work folders of the device map export below the system's temporary folder
// ("<temp>/Kartello-XXXXXX/"). The program that made one holds a lock on it until it removes it,
// so that a later start can tell the folders of runs that were killed (their lock went with them)
// from those of a program still running, also a second one of the same user. GUI thread only.
class WorkFolders {
public:
    // A new folder, locked, its path ending in "/"; empty when none could be made (errno says why).
    static std::string make();
    // Removes the folder and all in it, and lets go of its lock.
    static void release(const std::string& folder);
    // Removes the work folders of this user whose program no longer runs; answers how many.
    static int removeDead();
};
