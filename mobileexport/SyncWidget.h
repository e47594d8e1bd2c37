#pragma once

#include <QDialog>

class QHBoxLayout;
class QPushButton;
class QVBoxLayout;
class QtDirectoryBrowser;

// The file exchange window between the PC and the Windows CE device: the PC's drives on the left,
// the device on the right, and buttons that copy the selected file into the folder selected on the
// other side (with a progress dialog; the copy reports its own failures) and re-read both trees.
// Selections that do not fit are ignored. GUI thread only.
class SyncWidget : public QDialog {
    Q_OBJECT
public:
    SyncWidget(QWidget* parent, Qt::WindowFlags flags);

    // Shows the window when the device answers; otherwise warns, stays hidden and answers false.
    bool showIfConnected();

    QtDirectoryBrowser* pcPane() const { return pcBrowser; }
    QtDirectoryBrowser* devicePane() const { return deviceBrowser; }

public slots:
    // The PC file selected on the left into the device folder selected on the right.
    void btLeftToRightClicked();
    // The device file selected on the right into the PC folder selected on the left.
    void btRightToLeftClicked();
    void btRefresh();

private:
    QtDirectoryBrowser* pcBrowser;
    QtDirectoryBrowser* deviceBrowser;
    QHBoxLayout* mainLayout;
    QVBoxLayout* buttonLayout;
    QWidget* buttonColumn;
    QPushButton* leftToRightButton;
    QPushButton* rightToLeftButton;
    QPushButton* refreshButton;
};
