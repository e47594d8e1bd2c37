/*
 * Ties the padlock icon to the toggled signal; the mixed look leaves the checked state as it is.
 */
#include "OrbelGUI/pathtools/WinLockButton.h"

WinLockButton::WinLockButton(QWidget* parent)
    : QPushButton(parent)
{
    connect(this, &QPushButton::toggled, this, &WinLockButton::slotToggled);
}

void WinLockButton::slotToggled(bool checked)
{
    mixed = false;
    setIcon(QIcon(checked ? QStringLiteral(":/Orbel_Icons/Orbel_Icons/locked.png")
                          : QStringLiteral(":/Orbel_Icons/Orbel_Icons/unlocked.png")));
}

void WinLockButton::setMixed()
{
    // Repeated calls do nothing until slotToggled has cleared the flag.
    if (mixed)
        return;
    setDown(false);
    setIcon(QIcon(QStringLiteral(":/Orbel_Icons/Orbel_Icons/mixed_locked.png")));
    mixed = true;
}
