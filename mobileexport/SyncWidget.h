#pragma once

#include <QDialog>

class QPushButton;

// The file exchange window between the PC and the Windows CE device. So far the window and its
// connection check; the panes and the copies between them come with the device file browsers.
class SyncWidget : public QDialog {
    Q_OBJECT
public:
    SyncWidget(QWidget* parent, Qt::WindowFlags flags);

    // Shows the window when the device answers; otherwise warns, stays hidden and answers false.
    bool showIfConnected();

public slots:
    void btLeftToRightClicked() {}
    void btRightToLeftClicked() {}
    void btRefresh() {}

private:
    QPushButton* leftToRightButton;
    QPushButton* rightToLeftButton;
    QPushButton* refreshButton;
};
