// The program Ventora: installs the way to its windows and engines, then runs the start-up
// sequence, which never returns.
#include "OrbelGUI/program/VentoraShell.h"
#include "app/Startup.h"

#include <clocale>

int main(int argc, char** argv)
{
    static VentoraShell shell;
    setShellServices(&shell);
    runVentora(argc, argv);
}
