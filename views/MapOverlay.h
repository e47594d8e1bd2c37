#pragma once

#include "views/OverlayFonts.h"

#include <QObject>
#include <QString>

#include <memory>

class Camera;
class DispManager;

// What the coordinate grid and the scale bar share: the 2D view's camera and display manager (not
// owned; nothing is drawn without the camera) and their label fonts. While the display manager draws
// with a camera of its own (off-screen and print output) that camera is the one used.
class MapOverlay : public QObject {
    Q_OBJECT
public:
    // The pixels an overlay lays itself out in: the view's, or, while a 2D off-screen action
    // renders a picture in tiles (DispManager::referenceCamera set), the whole picture's, so that a
    // printed page carries one grid and one scale bar whatever number of tiles it takes.
    struct Frame {
        int width = 0;
        int height = 0;
        const Camera* camera = nullptr; // the camera of the whole frame; null: nothing is drawn
        // The part of the frame drawn now (the projection's left, right, bottom and top): the tile's
        // window in the picture, or the whole view.
        double left = 0, right = 0, bottom = 0, top = 0;
    };

    // fontName: a font name for fontconfig, or a font file.
    explicit MapOverlay(const QString& fontName);
    ~MapOverlay() override;

    void setCamera(Camera* camera) { viewCamera = camera; }
    void setDisplayManager(DispManager* manager) { display = manager; }
    Camera* camera() const { return viewCamera; }
    const OverlayFonts& fonts() const { return *fontSet; }

    // The map position of a pixel of the frame (pixel (0, 0) is the top left); x and y untouched
    // without a camera or display manager.
    void screenToMap(int px, int py, double& x, double& y) const;

    // The frame of the draw now; width and height 0 without a display manager.
    Frame pixelFrame() const;

protected:
    const Camera* currentCamera() const;

    Camera* viewCamera = nullptr; // not owned
    DispManager* display = nullptr; // not owned
    std::unique_ptr<OverlayFonts> fontSet;
};
