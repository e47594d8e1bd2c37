#include "OrbelGUI/mainwindow/KtRibbon.h"

#include "app/CompactFont.h"

KtRibbon::KtRibbon(QWidget* parent)
    : QTabWidget(parent)
{
}

KtRibbon::~KtRibbon() = default;

QFont KtRibbon::compactFont()
{
    return ::compactFont();
}
