#pragma once

#include <QWidget>

class Path;

// The photo slideshow panel. Its list of lines and the show come with the panel; so far it tells
// the main window when it is closed and takes the notifications about lines.
class WinDiashow : public QWidget {
    Q_OBJECT
public:
    explicit WinDiashow(QWidget* parent);

    // Prepares the panel before it is shown.
    void prepareShow() {}

signals:
    void sigClosed();

public slots:
    void slotPathListChanged() {}
    void slotPathDeleted(Path* path) { (void)path; }

protected:
    void closeEvent(QCloseEvent* event) override;
};
