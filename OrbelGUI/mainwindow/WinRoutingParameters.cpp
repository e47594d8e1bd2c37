/*
 * Keeps the option widgets in one column, with the index in the vector equal to the grid row, and
 * reads a widget back as a key and a number.
 */
#include "OrbelGUI/mainwindow/WinRoutingParameters.h"

#include "OrbelGUI/mainwindow/WinRoutingOption.h"

#include <QGridLayout>
#include <QLineEdit>

WinRoutingParameters::WinRoutingParameters(QWidget* parent)
    : QWidget(parent)
{
    grid = new QGridLayout(this);
    grid->setContentsMargins(1, 1, 1, 1);
    grid->setSpacing(1);
}

void WinRoutingParameters::removeAll()
{
    for (WinRoutingOption* option : parameters) {
        grid->removeWidget(option);
        // The widget is gone at once, so the vector must be cleared after the loop or it would
        // hold dangling pointers.
        delete option;
    }
    parameters.clear();
}

void WinRoutingParameters::addParameter(const RoutingParameterInfo& descriptor)
{
    auto* option = new WinRoutingOption(this);
    grid->addWidget(option, static_cast<int>(parameters.size()), 0);
    option->shape(descriptor);
    parameters.push_back(option);
}

bool WinRoutingParameters::parameterValue(int index, QByteArray& key, std::int32_t& value) const
{
    if (index < 0 || index >= static_cast<int>(parameters.size()))
        return false;
    const WinRoutingOption* option = parameters[index];
    if (!option->hasValue())
        return false;
    switch (option->type()) {
    case WinRoutingOption::Enum:
    case WinRoutingOption::Slider:
        value = option->value();
        break;
    case WinRoutingOption::Bit:
        // hasValue() was true, so the box is checked.
        value = 1;
        break;
    default: {
        bool ok = false;
        // " 12 " reads as 12, while "12.5" fails. On failure value has become 0 and key is
        // untouched, so callers must go by the result.
        value = option->leValue->text().trimmed().toInt(&ok);
        if (!ok)
            return false;
    }
    }
    key = option->key();
    return true;
}
