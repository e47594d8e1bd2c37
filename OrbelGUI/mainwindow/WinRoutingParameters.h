#pragma once

#include <QByteArray>
#include <QWidget>

#include <cstdint>
#include <vector>

class QGridLayout;
class WinRoutingOption;
struct RoutingParameterInfo;

// The grid of parameter widgets inside the routing options pane, one per descriptor, in order.
class WinRoutingParameters : public QWidget {
    Q_OBJECT
public:
    explicit WinRoutingParameters(QWidget* parent);

    void removeAll();
    void addParameter(const RoutingParameterInfo& descriptor);
    // False when the index is out of range or the widget has no value. A text parameter hands over
    // its text when it reads as a whole number and is left out otherwise.
    bool parameterValue(int index, QByteArray& key, std::int32_t& value) const;
    const std::vector<WinRoutingOption*>& options() const { return parameters; }

private:
    QGridLayout* grid = nullptr;
    std::vector<WinRoutingOption*> parameters; // children of the grid widget
};
