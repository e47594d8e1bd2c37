/*
 * Keeps one process-wide pointer, null until setShellServices stores one; nothing is deleted here.
 */
#include "app/ShellServices.h"

namespace {

ShellServices* installedShellServices = nullptr;

} // namespace

ShellServices* shellServices()
{
    return installedShellServices;
}

void setShellServices(ShellServices* services)
{
    installedShellServices = services;
}
