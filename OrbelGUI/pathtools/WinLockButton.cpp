#include "OrbelGUI/pathtools/WinLockButton.h"

WinLockButton::WinLockButton(QWidget* parent) : QPushButton(parent)
{
    connect(this, &QPushButton::toggled, this, &WinLockButton::slotToggled);
}

void WinLockButton::slotToggled(bool checked)
{
    setIcon(QIcon(checked ? QStringLiteral(":/Orbel_Icons/Orbel_Icons/locked.png")
                          : QStringLiteral(":/Orbel_Icons/Orbel_Icons/unlocked.png")));
}
