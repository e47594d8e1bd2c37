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
    // fontName: a font name for fontconfig, or a font file.
    explicit MapOverlay(const QString& fontName);
    ~MapOverlay() override;

    void setCamera(Camera* camera) { viewCamera = camera; }
    void setDisplayManager(DispManager* manager) { display = manager; }
    Camera* camera() const { return viewCamera; }
    const OverlayFonts& fonts() const { return *fontSet; }

    // The map position of a pixel of the view (pixel (0, 0) is the top left); x and y untouched
    // without a camera or display manager.
    void screenToMap(int px, int py, double& x, double& y) const;

protected:
    const Camera* currentCamera() const;

    Camera* viewCamera = nullptr;    // not owned
    DispManager* display = nullptr;  // not owned
    std::unique_ptr<OverlayFonts> fontSet;
};
