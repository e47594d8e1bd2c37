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
    connect(first, &QLineEdit::editingFinished, this, &WinCoordinateWidget::slotTextChanged);
    connect(second, &QLineEdit::editingFinished, this, &WinCoordinateWidget::slotTextChanged);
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

void WinCoordinateWidget::setFieldsEnabled(bool enabled)
{
    first->setEnabled(enabled);
    second->setEnabled(enabled);
}

void WinCoordinateWidget::slotTextChanged()
{
    // Fields the user did not edit keep the stored position: their text is rounded for display.
    if (first->isModified() || second->isModified()) {
        double longitude = 0;
        double latitude = 0;
        if (!CoordManager::instance()->parseCoordinates(first->text(), second->text(), longitude, latitude))
            longitude = latitude = 0;
        lon = longitude;
        lat = latitude;
        first->setModified(false);
        second->setModified(false);
    }
    emit sigReturnPressed();
}
