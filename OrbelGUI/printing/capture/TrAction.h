#pragma once

#include "OrbelGUI/printing/capture/TileRenderer.h"
#include "engine3d/core/Action.h"

#include <cstdint>
#include <memory>

class DispManager;

// Hooks the tile renderer into a display manager's action loop, so that the view's ordinary scene
// drawing runs once per tile of a large image. The display manager's loop names are this action's
// steps: begin is the set-up, stepCount the tile count, selectStep the start of a tile, finishStep
// its end (the pixels go to storeTile), end the finish. Tiles come top row first.
//
// Errors: when a context or tile buffer cannot be allocated, every operation does nothing.
class TrAction : public Action {
public:
    TrAction() = default;
    ~TrAction() override;
    TrAction(const TrAction&) = delete;
    TrAction& operator=(const TrAction&) = delete;

    // A context with 1024 x 1024 tiles for an image of this size, top row first.
    void init(int imageWidth, int imageHeight);
    // Reallocates the tile buffer (RGB, one byte per channel); only with a context.
    void setTileSize(int width, int height);
    // Only with a context.
    void tileSize(int& width, int& height) const;
    virtual void setTarget(void* target) { renderTarget = target; }

    // Stores the display manager; a viewport smaller than the tile makes the tile the viewport's
    // size; sets the whole image's perspective from the display manager's camera.
    void begin(DispManager* manager) override;
    std::int32_t stepCount() const override { return tileCount; }
    // The index is ignored: tiles come in the tile renderer's order. Writes the display manager's
    // tile window.
    void selectStep(std::int32_t index) override;
    void finishStep() override;

    std::int32_t tileCount = 0;

protected:
    // A finished tile at grid place (column, row), counted from the bottom left; pixels rows bottom
    // to top with a stride of the tile width.
    virtual void storeTile(int column, int row, int width, int height, unsigned char* pixels) = 0;
    // The tile renderer's start of the tile and the tile window (for subclasses that do more).
    void beginTileWindow();

    TileRenderer::Context* context = nullptr; // owned
    std::unique_ptr<unsigned char[]> tileBuffer;
    int tileWidth = 0;
    int tileHeight = 0;
    int imageWidth = 0;
    int imageHeight = 0;
    DispManager* display = nullptr; // not owned
    void* renderTarget = nullptr; // not owned
};
