#include "views/OverviewMap.h"

#include <QWidget>

OverviewMap::OverviewMap(QWidget* view) : Gadget(view) {}

bool OverviewMap::loadConfiguration()
{
    return false;
}

void OverviewMap::slotSetPosition(int, int, int) {}
