#pragma once

#include "OrbelGUI/mainwindow/SearchPanelHost.h"

class WinPyrel;

// The search panel's way to the main window and the views; the panel owns it.
class MainWindowSearchHost : public SearchPanelHost {
public:
    explicit MainWindowSearchHost(WinPyrel* window);

    bool is2DPageCurrent() const override;
    bool is3DPageCurrent() const override;
    void setSearchMarkerVisible(bool visible) override;
    BBox2D visibleMapArea() const override;
    void refresh2D() override;
    void zoom2DToRectangle(int x1, int y1, int x2, int y2) override;
    void zoom2DAroundPosition(const P2D& mapPosition) override;
    void look3DAtPosition(const P3D& target) override;
    void createRoutingPath() override;

private:
    WinPyrel* window;
};
