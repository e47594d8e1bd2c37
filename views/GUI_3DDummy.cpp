/*
 * Lays out the placeholder with nested layouts: a column holds a stretching spacer above a row,
 * and the row holds another spacer before the two buttons. The spacers take up the extra room,
 * which keeps the buttons in the lower right corner as the window grows. setupUi ends with
 * retranslateUi, which needs the buttons to exist.
 */
#include "views/GUI_3DDummy.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <QWidget>

void Ui_GUI_3DDummy::setupUi(QWidget* widget)
{
    if (widget->objectName().isEmpty())
        widget->setObjectName(QStringLiteral("GUI_3DDummy"));
    widget->resize(800, 600);
    // Makes Qt fill the widget with its palette's window brush before painting, so a picture set
    // as that brush shows behind the buttons.
    widget->setAutoFillBackground(true);
    horizontalLayout_2 = new QHBoxLayout(widget);
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    verticalLayout = new QVBoxLayout();
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    // 548 is a preferred height, not a minimum: the Expanding policy lets the spacer shrink, so
    // the window can be made lower.
    verticalSpacer = new QSpacerItem(20, 548, QSizePolicy::Minimum, QSizePolicy::Expanding);
    verticalLayout->addItem(verticalSpacer);
    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalSpacer = new QSpacerItem(578, 28, QSizePolicy::Expanding, QSizePolicy::Minimum);
    horizontalLayout->addItem(horizontalSpacer);
    pushButtonKartello = new QPushButton(widget);
    pushButtonKartello->setObjectName(QStringLiteral("pushButtonKartello"));
    horizontalLayout->addWidget(pushButtonKartello);
    pushButtonClose = new QPushButton(widget);
    pushButtonClose->setObjectName(QStringLiteral("pushButtonClose"));
    horizontalLayout->addWidget(pushButtonClose);
    verticalLayout->addLayout(horizontalLayout);
    horizontalLayout_2->addLayout(verticalLayout);
    retranslateUi(widget);
}

void Ui_GUI_3DDummy::retranslateUi(QWidget* widget)
{
    widget->setWindowTitle(QCoreApplication::translate("GUI_3DDummy", "3D-Ansicht"));
    pushButtonKartello->setText(QCoreApplication::translate("GUI_3DDummy", "Kartello"));
    pushButtonClose->setText(QCoreApplication::translate("GUI_3DDummy", "Schließen"));
}
