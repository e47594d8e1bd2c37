#include "searchrouting/windows/WinCoordinateWidget.h"

#include "geoobjects/coords/CoordManager.h"

#include <QHBoxLayout>
#include <QLineEdit>

WinCoordinateWidget::WinCoordinateWidget(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    first = new QLineEdit(this);
    second = new QLineEdit(this);
    layout->addWidget(first);
    layout->addWidget(second);
    CoordManager::instance()->addListener(this);
    coordSystemChanged();
}

WinCoordinateWidget::~WinCoordinateWidget()
{
    CoordManager::instance()->removeListener(this);
}

void WinCoordinateWidget::setCoordinates(double longitude, double latitude)
{
    lon = longitude;
    lat = latitude;
    coordSystemChanged();
}

QString WinCoordinateWidget::firstText() const
{
    QString a, b;
    CoordManager::instance()->formatPosition(lon, lat, a, b, false);
    return a;
}

QString WinCoordinateWidget::secondText() const
{
    QString a, b;
    CoordManager::instance()->formatPosition(lon, lat, a, b, false);
    return b;
}

void WinCoordinateWidget::coordSystemChanged()
{
    first->setText(firstText());
    second->setText(secondText());
}
