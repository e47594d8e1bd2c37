#include "devices/WinGPS_Assistent.h"

#include "geoobjects/xml/XML_File.h"

#include <QCloseEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

WinGPS_Assistent::WinGPS_Assistent(QWidget* parent, const char* name, Qt::WindowFlags flags)
    : QWidget(parent, flags)
{
    if (name && *name)
        setObjectName(QString::fromUtf8(name));
    pages = new QStackedWidget(this);
    pages->addWidget(new QWidget(pages));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages);
}

bool WinGPS_Assistent::readSettings(XML_File& section)
{
    return section.isValid();
}

void WinGPS_Assistent::writeSettings(XML_File& section)
{
    (void)section;
}

void WinGPS_Assistent::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    emit sigShow(true);
}

void WinGPS_Assistent::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // The next showing starts on the first page.
    pages->setCurrentIndex(0);
}

void WinGPS_Assistent::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    emit sigClose(false);
}
