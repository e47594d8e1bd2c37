#include "views/MainWindowServices.h"

namespace {

MainWindowServices* installed = nullptr;

}  // namespace

MainWindowServices* mainWindowServices()
{
    return installed;
}

void setMainWindowServices(MainWindowServices* services)
{
    installed = services;
}
