/*
 * Turns a preset number into shading fields by searching a small fixed table; the constructor goes
 * the same way, starting from the member defaults.
 */
#include "engine3d/core/RenderState.h"

RenderState::RenderState(std::int32_t presetId)
{
    setPreset(presetId);
}

void RenderState::setPreset(std::int32_t presetId)
{
    preset = presetId;
    if (presetId == -1) {
        active = false;
        return;
    }
    // An unknown number gets this far too but matches no row: 21 followed by 7 leaves smooth,
    // textured shading with lighting 4, while preset reads 7.
    active = true;
    struct Row {
        std::int32_t id;
        bool smooth;
        bool textured;
        std::int32_t aux;
        std::int32_t polygon;
        std::int32_t lighting;
    };
    static const Row rows[] = {
        { 0, false, false, 1, 1, 0 },
        { 1, false, false, 1, 1, 4 },
        { 2, false, false, 1, 1, 3 },
        { 3, false, false, 0, 1, 2 },
        { 10, false, false, 1, 2, 1 },
        { 11, true, false, 1, 2, 1 },
        { 12, true, true, 1, 2, 1 },
        { 13, true, false, 1, 2, 3 },
        { 20, true, false, 1, 2, 4 },
        { 21, true, true, 1, 2, 4 },
        { 22, true, false, 1, 2, 5 },
        { 23, true, true, 1, 2, 5 },
        { 100, false, false, 1, 2, 0 },
    };
    for (const Row& row : rows) {
        if (row.id == presetId) {
            smoothShading = row.smooth;
            textured = row.textured;
            auxMode = row.aux;
            polygonMode = row.polygon;
            lightingMode = row.lighting;
            return;
        }
    }
}
