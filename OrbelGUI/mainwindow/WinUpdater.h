#pragma once

#include <QDialog>

// The online update dialog. The main window makes it only for a product that names an update
// definition; the update itself comes with the help and support commands.
class WinUpdater : public QDialog {
    Q_OBJECT
public:
    explicit WinUpdater(QWidget* mainWindow);
};
