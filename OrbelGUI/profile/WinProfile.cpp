#include "OrbelGUI/profile/WinProfile.h"

#include <QCloseEvent>
#include <QIcon>

WinProfile* WinProfile::instance()
{
    static WinProfile* window = new WinProfile;
    return window;
}

WinProfile::WinProfile()
{
    setObjectName(QStringLiteral("WinProfile"));
    setWindowIcon(QIcon(QStringLiteral(":/Orbel_Icons/Orbel_Icons/hoehenprofil.png")));
}

void WinProfile::showProfile(Path* shown)
{
    path = shown;
    show();
    raise();
}

void WinProfile::refreshIfVisible()
{
    if (isVisible())
        update();
}

void WinProfile::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    emit closed();
}
