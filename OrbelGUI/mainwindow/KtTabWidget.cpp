/*
 * Builds a plain tab widget and loads tab pictures turned by -90 degrees, so a 16x24 picture comes
 * out 24x16.
 */
#include "OrbelGUI/mainwindow/KtTabWidget.h"

#include <QPixmap>
#include <QTransform>

KtTabWidget::KtTabWidget(QWidget* parent)
    : QTabWidget(parent)
{
}

KtTabWidget::~KtTabWidget() = default;

QIcon KtTabWidget::sideTabIcon(const QString& resource)
{
    const QPixmap picture(resource);
    if (picture.isNull())
        return QIcon();
    return QIcon(picture.transformed(QTransform().rotate(-90)));
}
