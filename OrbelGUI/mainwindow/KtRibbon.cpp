/*
 * Hands the parent on to QTabWidget and adds no behaviour.
 */
#include "OrbelGUI/mainwindow/KtRibbon.h"

KtRibbon::KtRibbon(QWidget* parent)
    : QTabWidget(parent)
{
}

KtRibbon::~KtRibbon() = default;
