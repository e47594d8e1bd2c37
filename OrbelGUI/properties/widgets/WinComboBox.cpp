/*
 * Routes each activation into the slot, which removes the blank entry on the first choice and
 * records the index without it.
 */
#include "OrbelGUI/properties/widgets/WinComboBox.h"

WinComboBox::WinComboBox(QWidget* parent)
    : QComboBox(parent)
{
    connect(this, QOverload<int>::of(&QComboBox::activated), this, &WinComboBox::slotValueChanged);
}

void WinComboBox::setMixed()
{
    if (mixed)
        return;
    insertItem(0, QStringLiteral(" "));
    setCurrentIndex(0);
    mixed = true;
}

void WinComboBox::slotValueChanged(int index)
{
    // While mixed, 3 becomes 2 and the blank's 0 becomes -1.
    chosen = mixed ? index - 1 : index;
    if (!mixed)
        return;
    mixed = false;
    removeItem(0);
    setCurrentIndex(index - 1);
}
