#pragma once

#include <QObject>
#include <QPoint>

// Watches the browser's header: a right press becomes rightButtonPress (and is consumed), the left
// button going down and up becomes leftButtonPressed(true/false).
class HeaderEventFilter : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void rightButtonPress(QPoint globalPosition);
    void leftButtonPressed(bool down);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
