#pragma once

#include <string>

// Debug files of the geometry library (meshes dumped where a triangulation or an approximation
// fails) are written only when the environment variable VENTORA_GEOMETRY_DEBUG_DIR names a folder,
// and then into that folder, never into the working folder.
constexpr const char* geometryDebugDirVariable = "VENTORA_GEOMETRY_DEBUG_DIR";

// The path of the debug file with that name, or the empty string when no debug files are asked
// for.
std::string geometryDebugFilePath(const char* name);
