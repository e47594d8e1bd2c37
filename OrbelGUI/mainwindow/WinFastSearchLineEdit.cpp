#include "OrbelGUI/mainwindow/WinFastSearchLineEdit.h"

#include "OrbelGUI/mainwindow/WinFastSearchPopup.h"

#include <QKeyEvent>

void WinFastSearchLineEdit::keyReleaseEvent(QKeyEvent* event)
{
    QLineEdit::keyReleaseEvent(event);
    if (!popup)
        return;
    switch (event->key()) {
    case Qt::Key_Up:
        popup->selectPrevious();
        break;
    case Qt::Key_Down:
        popup->selectNext();
        break;
    case Qt::Key_Escape:
        popup->hide();
        break;
    default:
        break;
    }
}
