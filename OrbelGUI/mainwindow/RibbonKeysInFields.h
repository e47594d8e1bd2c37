#pragma once

#include <QObject>

class QWidget;

// The ribbon's keys act application-wide, also while the caret stands in a text field of the main
// window. A text field on X11 claims Ctrl+E (end of line), Ctrl+U (delete the line), Ctrl+K and
// Ctrl+D for its own editing before any shortcut is asked, so that the ribbon's export, save-as and
// duplicate keys did nothing there. While it lives, a key with Ctrl or Alt that an enabled ribbon
// button carries goes to the ribbon; the field keeps copy, cut, paste, undo, redo and select all,
// and every key without Ctrl or Alt.
class RibbonKeysInFields : public QObject {
public:
    // Watches the application's keys for the fields of the window (not owned; it owns this).
    explicit RibbonKeysInFields(QWidget* window);
    ~RibbonKeysInFields() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window;
};
