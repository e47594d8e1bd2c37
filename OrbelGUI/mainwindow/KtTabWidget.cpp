#include "OrbelGUI/mainwindow/KtTabWidget.h"

KtTabWidget::KtTabWidget(QWidget* parent)
    : QTabWidget(parent)
{
}

KtTabWidget::~KtTabWidget() = default;
