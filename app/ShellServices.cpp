#include "app/ShellServices.h"

namespace {

ShellServices* installed = nullptr;

} // namespace

ShellServices* shellServices()
{
    return installed;
}

void setShellServices(ShellServices* services)
{
    installed = services;
}
