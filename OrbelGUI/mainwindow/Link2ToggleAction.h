#pragma once

#include <QObject>

class QAbstractButton;
class QAction;

// Keeps a checkable ribbon button and a checkable action of another window in the same checked
// state, in both directions without a loop: a toggled button sets the action, a toggled action sets
// the button while the button is enabled; a disabled button keeps its state. Owns neither; made
// without a Qt parent by its owner, who keeps it.
class Link2ToggleAction : public QObject {
    Q_OBJECT
public:
    Link2ToggleAction(QAbstractButton* button, QAction* action);

    QAbstractButton* button() const { return linkedButton; }
    QAction* action() const { return linkedAction; }

signals:
    void sigToggled(bool on);
    void sigChanged();

public slots:
    void slotActionToggled(bool on);
    void slotButtonToggled(bool on);

private:
    QAbstractButton* linkedButton;
    QAction* linkedAction;
};
