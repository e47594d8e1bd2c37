#include "OrbelGUI/mainwindow/Link2ToggleAction.h"

#include <QAbstractButton>
#include <QAction>

Link2ToggleAction::Link2ToggleAction(QAbstractButton* button, QAction* action)
    : linkedButton(button)
    , linkedAction(action)
{
    connect(linkedButton, &QAbstractButton::toggled, this, &Link2ToggleAction::slotButtonToggled);
    connect(linkedAction, &QAction::toggled, this, &Link2ToggleAction::slotActionToggled);
}

void Link2ToggleAction::slotButtonToggled(bool on)
{
    linkedAction->setChecked(on);
}

void Link2ToggleAction::slotActionToggled(bool on)
{
    if (linkedButton->isEnabled()) {
        if (linkedButton->isChecked() == on)
            return;
        linkedButton->setChecked(on);
        emit sigToggled(on);
        emit sigChanged();
        return;
    }
    // A disabled button keeps its state; an action that has moved on since the notice goes back to
    // the button's.
    if (linkedAction->isChecked() != on)
        linkedAction->setChecked(linkedButton->isChecked());
}
