#pragma once

#include <QDialog>

class QTreeWidget;

// The chooser of the product's recommended projects. Its entries come with the product's project
// descriptions; so far the tree stays empty.
class WinSelectProjectFile : public QDialog {
    Q_OBJECT
public:
    explicit WinSelectProjectFile(QWidget* mainWindow);

    // Fills the tree anew and runs the dialog modally.
    void showChooser();
    QTreeWidget* projectTree() const { return tree; }

private:
    QTreeWidget* tree = nullptr; // a child
};
