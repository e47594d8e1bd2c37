#pragma once

#include "OrbelGUI/mainwindow/GUI_RoutingOptions.h"

#include <QWidget>

#include <cstdint>

class QScrollArea;
class WinRouting;
class WinRoutingParameters;

// The routing options pane inside the routing panel, between its buttons and its route points: one
// widget per routing parameter that the route planner describes. Applying hands every parameter
// with a value to the planner and recalculates the whole route. The widgets are built at
// construction and again for each product (buildParameters).
class WinRoutingOptions : public QWidget, public Ui_GUI_RoutingOptions {
    Q_OBJECT
public:
    // panel: the routing panel that holds the pane and refreshes after applying.
    explicit WinRoutingOptions(WinRouting* panel);

    void buildParameters();
    void resetValues();
    void setValue(const QByteArray& key, std::int32_t value);
    WinRoutingParameters* parameterGrid() const { return parameters; }
    QScrollArea* scrollArea() const { return scroll; }

    // Set while the pane applies, and by the panel while it unchecks its settings button, so that
    // the pane does not apply twice.
    bool busy = false;

public slots:
    void slotCloseClicked();
    // Not connected: leaving the pane with the keyboard focus does not close it.
    void slotFocusChanged(QWidget* old, QWidget* now);
    void slotReroute();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    WinRouting* panel;
    WinRoutingParameters* parameters = nullptr;
    QScrollArea* scroll = nullptr;
};
