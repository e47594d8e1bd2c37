/*
 * Shows blank by lowering the minimum one step, say from 0 to -1, and takes that step back on the
 * first change.
 */
#include "OrbelGUI/properties/widgets/WinSpinBox.h"

WinSpinBox::WinSpinBox(QWidget* parent)
    : QSpinBox(parent)
{
    connect(this, QOverload<int>::of(&QSpinBox::valueChanged), this, &WinSpinBox::slotValueChanged);
}

void WinSpinBox::setMixed()
{
    if (mixed)
        return;
    setMinimum(minimum() - 1);
    setSpecialValueText(QStringLiteral(" "));
    setValue(minimum());
    // Raised last, or the setValue above would end the mixed state.
    mixed = true;
}

void WinSpinBox::slotValueChanged(int value)
{
    if (!mixed)
        return;
    mixed = false;
    setSpecialValueText(QString());
    setMinimum(minimum() + 1);
    setValue(value);
}
