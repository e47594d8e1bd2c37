/*
 * Puts the form on a dialog and answers its action slots with a log warning; slotGetBundesland
 * also returns false, which callers take as a cancelled dialog.
 */
#include "formats/sgn/Gui_Bundesland.h"

Gui_Bundesland::Gui_Bundesland(QWidget* parent, const char* name, bool modal, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
    setModal(modal);
    // The form connects its signals to the slots by name. As they are virtual, a click reaches the
    // override of a derived class.
    setupUi(this);
}

Gui_Bundesland::~Gui_Bundesland() = default;

void Gui_Bundesland::languageChange()
{
    retranslateUi(this);
}

bool Gui_Bundesland::slotGetBundesland()
{
    qWarning("Gui_Bundesland::slotGetBundesland(): Not implemented yet");
    return false;
}

void Gui_Bundesland::slot_ButtonOK()
{
    qWarning("Gui_Bundesland::slot_ButtonOK(): Not implemented yet");
}

void Gui_Bundesland::slot_ButtonCancel()
{
    qWarning("Gui_Bundesland::slot_ButtonCancel(): Not implemented yet");
}

void Gui_Bundesland::slot_LandChanged(int)
{
    qWarning("Gui_Bundesland::slot_LandChanged(int): Not implemented yet");
}
