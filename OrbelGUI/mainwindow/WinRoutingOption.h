#pragma once

#include "OrbelGUI/mainwindow/GUI_RoutingOption.h"

#include <QByteArray>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <vector>

struct RoutingParameterInfo;

// The widget of one routing parameter, shaped by the parameter's data type: a list of values
// ("enum", "enum2"; the first entry "Nicht berücksichtigen" leaves the parameter out), a slider over
// the values ("slider"), a check box ("bit"), or a text field (any other type).
class WinRoutingOption : public QWidget, public Ui_GUI_RoutingOption {
    Q_OBJECT
public:
    enum Type { Enum = 0, Text = 1, Bit = 2, Slider = 3 };

    explicit WinRoutingOption(QWidget* parent);

    // Shapes the widget for the descriptor's data type and takes its key, title and values.
    void shape(const RoutingParameterInfo& descriptor);

    void setKey(const QByteArray& value) { keyValue = value; }
    QByteArray key() const { return keyValue; }
    void setTitle(const QString& title);
    void addValue(const QString& label, std::int32_t value, const QString& description);
    // Selects the entry or slider position of the value (the last equal one), else "not
    // considered" or position 0; a bit is on for 1. The description follows only the slider.
    void setValue(std::int32_t value);
    bool hasValue() const;
    std::int32_t value() const;
    int type() const { return widgetType; }

public slots:
    void slotValueEnumHighlighted(int index);
    void slotBoolValueChanged(int state);
    void slotSliderValueChanged(int position);

private:
    void showOnly(bool enumeration, bool text, bool bit, bool slider, bool description);

    int widgetType = Text;
    QByteArray keyValue;
    std::vector<QString> descriptions;
    std::vector<std::int32_t> values;
};
