#pragma once

#include "views/GUI_3DDummy.h"

#include <QWidget>

// What stands where the 3D view would be for a product without the 3D mode (MODE3D): a plain window
// with a button that opens the maker's web page (the product's URL_NAME, through openInBrowser) and
// one that closes it. Showing and hiding it are reported (visibilityChanged), closing it by its
// button twice (hiding, then the button).
class Win3DDummy : public QWidget, public Ui_GUI_3DDummy {
    Q_OBJECT
public:
    // The name is not used.
    Win3DDummy(QWidget* parent, const char* name, Qt::WindowFlags flags);

signals:
    void visibilityChanged(bool visible);

public slots:
    void slotClose();
    void slotKt();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
};
