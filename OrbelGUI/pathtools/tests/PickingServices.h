#pragma once

#include "views/MainWindowServices.h"

#include <QWidget>

#include <vector>

// The main window's services for the object manager's and path tools' tests: records the picking
// switches of the views and hands out the object window it is given (none unless set).
class PickingServices : public MainWindowServices {
public:
    QWidget* mainWindowWidget() override { return nullptr; }
    bool camera3D(Camera&) override { return false; }
    PathEditState pathEditState() override { return {}; }
    void slotActivatePicking(bool on) override { picking.push_back(on); }
    ObjectWindowLink* objectWindow() override { return objects; }

    std::vector<bool> picking;
    ObjectWindowLink* objects = nullptr;
};
