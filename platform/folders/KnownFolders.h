#pragma once

#include <string>

namespace platform {

// The folders the system keeps its files in, by their role.
enum class KnownFolder {
    AppData, // the user's application data (settings, layouts, small databases)
    CommonAppData, // application data shared by all users of the machine
    Documents, // the user's documents (projects, imports, exports)
};

// The folder of a role, without a trailing separator, or an empty text when it cannot be told.
// An environment variable redirects each role (tests point them at temporary folders); a variable
// that is set but empty reports the folder as unknown:
//   AppData        $VENTORA_APPDATA_DIR,        else $XDG_CONFIG_HOME, else ~/.config
//   CommonAppData  $VENTORA_COMMON_APPDATA_DIR, else the first system folder of $XDG_DATA_DIRS
//                  (/usr/local/share when unset)
//   Documents      $VENTORA_DOCUMENTS_DIR,      else the XDG documents folder (user-dirs.dirs),
//                  else ~/Documents
// The folder need not exist.
std::string knownFolder(KnownFolder folder);

// The variable that redirects a role.
const char* knownFolderVariable(KnownFolder folder);

} // namespace platform
