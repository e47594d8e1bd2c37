#pragma once

#include "mapdata/blob/directoryInterface.h"

#include <memory>
#include <string>

// Finds the name directory of an external blob set from the path of the set's XML directory file:
// the directory is the dump beside it (XML path + ".hashDump"). The XML file itself holds nothing
// that the directory is built from; without a readable dump the set has no name directory.
class xmlDirectory {
public:
    explicit xmlDirectory(const char* xmlPath);

    // The directory loaded from the dump, or null when the dump is missing or damaged.
    std::unique_ptr<directoryInterface> buildDirectory() const;

    const std::string& path() const { return xmlPath; }

private:
    std::string xmlPath;
};
