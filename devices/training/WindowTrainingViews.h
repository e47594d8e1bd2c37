#pragma once

#include "devices/training/TrainingViews.h"

class QWidget;
class Win2D;
class Win3D;

// The training link's views: the program's main window and its 2D and 3D windows (not owned; any
// may be null, and what needs it is then left out). Taking a window back goes through the main
// window's services.
class WindowTrainingViews : public TrainingViews {
public:
    WindowTrainingViews(Win2D* window2D, Win3D* window3D, QWidget* mainWindow);

    void setMainWindowShown(bool shown) override;
    void handOverViews() override;
    void takeBack2D() override;
    void takeBack3D() override;
    void zoom2D(const BBox2D& box) override;
    void update2D() override;
    void update3D() override;
    P3D terrainPoint(const P2D& mapPosition) override;
    bool camera(Camera& camera) override;
    void setCamera(const Camera& camera) override;
    void displaySize(int& width, int& height) override;
    void addOverlay(DrawableObject* drawable, int priority) override;
    void removeOverlay(DrawableObject* drawable) override;
    void switchProduct(int index) override;

private:
    Win2D* window2D;
    Win3D* window3D;
    QWidget* mainWindow;
};
