#pragma once

#include "geometry/meshes/RGBAColor.h"

#include <cstdint>

// How a drawable, or the scene as a whole, is shaded: a plain value, copied member by member.
// It is always made from a preset; -1 (none) gives the defaults with active false, the state every
// new drawable and display manager starts with.
struct RenderState {
    bool smoothShading = false;
    bool textured = false;
    bool active = true; // false only after preset -1
    std::int32_t auxMode = 1; // a switch carried for the drawables; 0 only in preset 3
    std::int32_t polygonMode = 2; // 0 points, 1 lines, 2 filled both faces, 3 front faces, 4 back faces
    std::int32_t lightingMode = 0; // 0 to 5; lighting is on for 1 and 5, and for 3 with polygon mode 2
    std::int32_t preset = -1; // the preset last applied
    RGBAColor primaryColor { 0.8f, 0.8f, 0.8f, 1.0f };
    RGBAColor secondaryColor { 1.0f, 1.0f, 0.0f, 1.0f };

    explicit RenderState(std::int32_t presetId = -1);

    // Sets preset and, for the known identifiers, the shading fields (smoothShading, textured,
    // auxMode, polygonMode, lightingMode) of its row: 0, 1, 2, 3, 10, 11, 12, 13, 20, 21, 22, 23,
    // 100; any of them and any unknown identifier set active, -1 clears it and changes nothing else.
    // The colours never change.
    void setPreset(std::int32_t presetId);
};
