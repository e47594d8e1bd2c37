#pragma once

#include "formats/sgn/Ui_Gui_Bundesland.h"

#include <QDialog>

// The region dialog of sign files as the form builds it. Its slots only warn that they are not
// implemented; WinBundesland gives them their work.
class Gui_Bundesland : public QDialog, public Ui::Gui_Bundesland {
    Q_OBJECT
public:
    explicit Gui_Bundesland(QWidget* parent = nullptr, const char* name = nullptr, bool modal = false,
        Qt::WindowFlags flags = Qt::WindowFlags());
    ~Gui_Bundesland() override;

public slots:
    virtual bool slotGetBundesland();
    virtual void slot_ButtonOK();
    virtual void slot_ButtonCancel();
    virtual void slot_LandChanged(int);

protected slots:
    // Applies the form's texts again.
    virtual void languageChange();
};
