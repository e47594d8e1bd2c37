/*
 * Turns one routing parameter descriptor into one visible input control and reads that control
 * back as a number. shape() picks the control from the data type and fills two parallel lists,
 * descriptions and values, whose shared index ties a choice to its number. setValue() goes from
 * number to control and value() goes back, while hasValue() tells whether the parameter takes
 * part. Combo box entries sit one place after their list index because of the extra first entry;
 * slider positions equal the index.
 */
#include "OrbelGUI/mainwindow/WinRoutingOption.h"

#include "app/EightBitText.h"
#include "searchrouting/engines/RouteStop.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QSlider>

WinRoutingOption::WinRoutingOption(QWidget* parent)
    : QWidget(parent)
{
    setupUi(this);
    // Starts as the text field, in step with the initial widgetType, so shape() has nothing left
    // to do for other data types.
    showOnly(false, true, false, false, false);
    lbParamDescription->hide();
    // QComboBox emits activated only when the user picks an entry, so setValue() leaves the enum
    // description alone.
    connect(cbValueEnum, QOverload<int>::of(&QComboBox::activated), this, &WinRoutingOption::slotValueEnumHighlighted);
    connect(cbValue, &QCheckBox::stateChanged, this, &WinRoutingOption::slotBoolValueChanged);
    connect(hsValue, &QSlider::valueChanged, this, &WinRoutingOption::slotSliderValueChanged);
    // The signal comes only on a change, so the caption of the initial state has to be set by
    // hand.
    slotBoolValueChanged(cbValue->checkState());
}

void WinRoutingOption::showOnly(bool enumeration, bool text, bool bit, bool slider, bool description)
{
    cbValueEnum->setVisible(enumeration);
    leValue->setVisible(text);
    cbValue->setVisible(bit);
    hsValue->setVisible(slider);
    lbEnumDescription->setVisible(description);
    // The inner layout is recomputed before the outer one, which builds on its size.
    gbParamName->layout()->activate();
    layout()->activate();
}

void WinRoutingOption::shape(const RoutingParameterInfo& descriptor)
{
    setKey(descriptor.column);
    setTitle(fromEightBit(descriptor.description.isEmpty() ? descriptor.displayName : descriptor.description));
    const QByteArray& type = descriptor.dataType;
    if (type == "enum" || type == "enum2") {
        // The type must be set before the choices are added, because addValue() branches on it.
        widgetType = Enum;
        showOnly(true, false, false, false, true);
    } else if (type == "slider") {
        widgetType = Slider;
        showOnly(false, false, false, true, true);
    } else if (type == "bit") {
        widgetType = Bit;
        showOnly(false, false, true, false, false);
        return;
    } else {
        return;
    }
    for (const RoutingParameterChoice& v : descriptor.choices)
        addValue(fromEightBit(v.name), v.value, fromEightBit(v.description));
}

void WinRoutingOption::setTitle(const QString& title)
{
    gbParamName->setTitle(title);
}

void WinRoutingOption::addValue(const QString& label, std::int32_t value, const QString& description)
{
    if (widgetType == Enum) {
        // Added together with the first value, so values[0] stands at entry 1 and a list without
        // values stays empty.
        if (cbValueEnum->count() == 0)
            cbValueEnum->addItem(tr("Nicht berücksichtigen"));
        cbValueEnum->addItem(label);
        lbEnumDescription->clear();
    }
    if (!description.isEmpty())
        lbEnumDescription->setVisible(true);
    descriptions.push_back(description);
    values.push_back(value);
    if (widgetType == Slider) {
        // No slider move has to happen for the first value, so its description is shown here.
        if (values.size() == 1)
            lbEnumDescription->setText(description);
        // Three values give a highest position of 2, the last index of the list.
        hsValue->setMaximum(static_cast<int>(values.size()) - 1);
    }
}

void WinRoutingOption::setValue(std::int32_t value)
{
    switch (widgetType) {
    case Enum: {
        int entry = 0;
        // With the values 10 and 20, the value 20 selects entry 2, and 99 stays at entry 0.
        for (std::size_t i = 0; i < values.size(); ++i)
            if (values[i] == value)
                entry = static_cast<int>(i) + 1;
        cbValueEnum->setCurrentIndex(entry);
        break;
    }
    case Bit:
        cbValue->setChecked(value == 1);
        break;
    case Slider: {
        int position = 0;
        for (std::size_t i = 0; i < values.size(); ++i)
            if (values[i] == value)
                position = static_cast<int>(i);
        hsValue->setValue(position);
        break;
    }
    default:
        break;
    }
}

bool WinRoutingOption::hasValue() const
{
    switch (widgetType) {
    case Enum:
        return cbValueEnum->currentIndex() > 0;
    case Slider:
        return true;
    case Bit:
        return cbValue->isChecked();
    default:
        // Text that is no number still counts as a value here; parameterValue() sorts it out.
        return !leValue->text().isEmpty();
    }
}

std::int32_t WinRoutingOption::value() const
{
    if (widgetType == Enum) {
        const int entry = cbValueEnum->currentIndex();
        return entry > 0 && entry <= static_cast<int>(values.size()) ? values[entry - 1] : 0;
    }
    if (widgetType == Slider) {
        const int position = hsValue->value();
        return position >= 0 && position < static_cast<int>(values.size()) ? values[position] : 0;
    }
    // Check box and text field are read by parameterValue() itself.
    return 0;
}

void WinRoutingOption::slotValueEnumHighlighted(int index)
{
    if (index > 0 && index <= static_cast<int>(descriptions.size())) {
        lbEnumDescription->setText(descriptions[index - 1]);
        gbParamName->layout()->activate();
        layout()->activate();
    } else {
        lbEnumDescription->clear();
    }
}

void WinRoutingOption::slotBoolValueChanged(int state)
{
    cbValue->setText(state == Qt::Checked ? tr("An") : tr("Aus"));
}

void WinRoutingOption::slotSliderValueChanged(int position)
{
    if (position >= 0 && position < static_cast<int>(descriptions.size())) {
        lbEnumDescription->setText(descriptions[position]);
        gbParamName->layout()->activate();
        layout()->activate();
    } else {
        lbEnumDescription->clear();
    }
}
