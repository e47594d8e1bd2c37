#pragma once

#include <string>
#include <vector>

namespace platform {

// Starts the program at the path with the arguments, detached: it runs on when this process ends
// and nobody waits for it. The arguments reach it as a list, never through a shell, so no text in
// them can add a command. False when it could not be started (missing, not executable).
bool startDetached(const std::string& program, const std::vector<std::string>& arguments = {});

}  // namespace platform
