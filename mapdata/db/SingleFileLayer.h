#pragma once

// The single-file database layer: this platform's own SQLite file layer registered a second time
// under the name singleFileWin32, so that connections can ask for it by name. Deleting a file that is
// already gone succeeds. Registered once at start, before the split-file layer, never as SQLite's
// default; registering again changes nothing.
extern const char* const kSingleFileLayerName;

// True when the layer is registered (now or before).
bool registerSingleFileLayer();
