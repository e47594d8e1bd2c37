#include "OrbelGUI/mainwindow/OrbelResources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must not stand inside a namespace.
static void initOrbelGuiResources()
{
    Q_INIT_RESOURCE(orbelgui);
    // The pictures taken from the icon theme (resources/theme-icons.txt).
    Q_INIT_RESOURCE(themeicons);
}

void registerOrbelResources()
{
    static const bool done = (initOrbelGuiResources(), true);
    (void)done;
}
