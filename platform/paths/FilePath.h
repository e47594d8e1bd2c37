#pragma once

#include <string>

namespace platform {

// File names reach the program in the forms of the system it was designed for: backslashes as
// separators, and any letter case, since that file system ignores case ("Features\FeatureData.dbc"
// for features/featuredata.dbc). The layer maps such a name to a path that opens here.

// The name with every backslash turned into a slash.
std::string toSlashes(const std::string& name);

// A path for the name: its slash form when that exists; otherwise the existing path whose
// components equal the name's without regard to ASCII letter case (the first match in directory
// order, exact components preferred); otherwise the slash form unchanged, so that opening it fails
// as it would have. An empty name stays empty.
std::string resolveFilePath(const std::string& name);

} // namespace platform
