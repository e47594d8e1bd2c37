#pragma once

#include <QWidget>

class Path;

// The track profile window, one for the whole run, made hidden on first use. Its charts come with
// the profile window; so far it shows itself for a line.
class WinProfile : public QWidget {
    Q_OBJECT
public:
    static WinProfile* instance();

    // Shows the window for the path (null: the current line).
    void showProfile(Path* path);
    // Recomputes the charts when the window is visible.
    void refreshIfVisible();
    Path* shownPath() const { return path; }

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    WinProfile();
    Path* path = nullptr;  // not owned
};
