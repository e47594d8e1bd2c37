/*
 * Blocks the button's signals while the shared state is set, then calls slotToggled directly,
 * since no signal can trigger it.
 */
#include "OrbelGUI/properties/ListPageLock.h"

#include "OrbelGUI/pathtools/WinLockButton.h"

#include <QSignalBlocker>

void showListLock(WinLockButton* button, bool shared, bool locked)
{
    if (!shared) {
        button->setMixed();
        return;
    }
    {
        const QSignalBlocker blocker(button);
        button->setChecked(locked);
    }
    button->slotToggled(locked);
}
