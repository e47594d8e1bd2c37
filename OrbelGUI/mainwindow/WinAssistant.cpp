#include "OrbelGUI/mainwindow/WinAssistant.h"

#include <QCloseEvent>

WinAssistant::WinAssistant(QWidget* mainWindow, Qt::WindowFlags flags) : QDialog(mainWindow, flags)
{
    setObjectName(QStringLiteral("WinAssistant"));
}

void WinAssistant::start(const QString& tutorialFolder)
{
    folder = tutorialFolder;
    if (QWidget* main = parentWidget())
        move(main->geometry().right() - width(), main->geometry().top());
    show();
}

bool WinAssistant::tutorialId(const QWidget* widget, QString& id) const
{
    (void)widget;
    id.clear();
    return false;
}

void WinAssistant::closeEvent(QCloseEvent* event)
{
    QDialog::closeEvent(event);
    emit sigClosed();
}
