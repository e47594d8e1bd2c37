/*
 * Lays out a popup that is a single white scroll area with an empty, grid-layouted content widget,
 * into which result rows can be put.
 */
#include "OrbelGUI/mainwindow/GUI_FastSearchPopup.h"

#include <QApplication>
#include <QGridLayout>
#include <QPalette>
#include <QScrollArea>
#include <QWidget>

void Ui_GUI_FastSearchPopup::setupUi(QWidget* popup)
{
    if (popup->objectName().isEmpty())
        popup->setObjectName(QStringLiteral("GUI_FastSearchPopup"));
    popup->resize(400, 300);
    gridLayout = new QGridLayout(popup);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    // No margins, so the scroll area reaches the popup's edges.
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->setHorizontalSpacing(0);

    saResults = new QScrollArea(popup);
    saResults->setObjectName(QStringLiteral("saResults"));
    QPalette palette;
    const QBrush white(Qt::white, Qt::SolidPattern);
    // Set for all three colour groups, so the area stays white when the popup is inactive or
    // disabled.
    for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled }) {
        palette.setBrush(group, QPalette::Base, white);
        palette.setBrush(group, QPalette::Window, white);
    }
    saResults->setPalette(palette);
    saResults->setAutoFillBackground(true);
    saResults->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Lets the content widget follow the viewport's size, so the geometry set below is only a
    // starting value.
    saResults->setWidgetResizable(true);

    scrollAreaWidgetContents = new QWidget();
    scrollAreaWidgetContents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    scrollAreaWidgetContents->setGeometry(0, 0, 398, 298);
    gridLayout_2 = new QGridLayout(scrollAreaWidgetContents);
    gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
    // The content needs its layout before this call to be shown properly; the scroll area then
    // owns the widget.
    saResults->setWidget(scrollAreaWidgetContents);
    gridLayout->addWidget(saResults, 0, 0, 1, 1);

    retranslateUi(popup);
}

void Ui_GUI_FastSearchPopup::retranslateUi(QWidget* popup)
{
    popup->setWindowTitle(QApplication::translate("GUI_FastSearchPopup", "FastSearchPopup"));
}
