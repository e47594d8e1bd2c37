/*
 * Builds a raised panel of three stacked parts: a coloured header, an empty content frame and a
 * row with the button. setupUi creates and nests them, then calls retranslateUi for the texts,
 * which needs the label and the button to exist.
 */
#include "OrbelGUI/mainwindow/GUI_RoutingOptions.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>

void Ui_GUI_RoutingOptions::setupUi(QWidget* widget)
{
    if (widget->objectName().isEmpty())
        widget->setObjectName(QStringLiteral("GUI_RoutingOptions"));
    widget->resize(280, 248);
    gridLayout = new QGridLayout(widget);
    gridLayout->setSpacing(0);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    frame = new QFrame(widget);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::Panel);
    frame->setFrameShadow(QFrame::Raised);
    frame->setLineWidth(2);
    verticalLayout = new QVBoxLayout(frame);
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    // Created without a parent: addLayout below hands it to verticalLayout, as it does later with
    // horizontalLayout.
    hboxLayout = new QHBoxLayout();
    hboxLayout->setSpacing(0);
    label = new QLabel(frame);
    label->setObjectName(QStringLiteral("label"));
    // A label doesn't paint its own background by default; without this call the blue Window
    // colour set below would not show.
    label->setAutoFillBackground(true);
    QPalette palette;
    const QColor blue(0, 85, 255);
    // A palette keeps separate colours for each state, so white on blue is set for both Active and
    // Inactive; the header then looks the same when the window loses focus. The disabled state
    // keeps the blue but takes greyish text.
    for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive }) {
        palette.setColor(group, QPalette::WindowText, Qt::white);
        palette.setColor(group, QPalette::Text, Qt::white);
        palette.setColor(group, QPalette::Window, blue);
    }
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(193, 190, 177));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(191, 188, 175));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(181, 178, 166));
    palette.setColor(QPalette::Disabled, QPalette::Window, blue);
    label->setPalette(palette);
    hboxLayout->addWidget(label);
    verticalLayout->addLayout(hboxLayout);
    // Stays empty and without a layout here, so whoever fills it has to install one. It sits
    // between the header and the button row because verticalLayout stacks its parts in the order
    // they are added.
    frameContent = new QFrame(frame);
    frameContent->setObjectName(QStringLiteral("frameContent"));
    frameContent->setFrameShape(QFrame::NoFrame);
    frameContent->setFrameShadow(QFrame::Plain);
    frameContent->setLineWidth(0);
    verticalLayout->addWidget(frameContent);
    horizontalLayout = new QHBoxLayout();
    // The expanding spacer takes the spare width and so keeps the button at the right edge.
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    tbClose = new QToolButton(frame);
    tbClose->setObjectName(QStringLiteral("tbClose"));
    QFont font;
    font.setPointSize(8);
    tbClose->setFont(font);
    tbClose->setToolButtonStyle(Qt::ToolButtonTextOnly);
    horizontalLayout->addWidget(tbClose);
    verticalLayout->addLayout(horizontalLayout);
    gridLayout->addWidget(frame, 0, 0, 1, 1);
    retranslateUi(widget);
}

void Ui_GUI_RoutingOptions::retranslateUi(QWidget* widget)
{
    widget->setWindowTitle(QApplication::translate("GUI_RoutingOptions", "Form"));
    // The leading blank is part of the text and its translation key; it sets the header off from
    // the edge, as the layouts have no margins.
    label->setText(QApplication::translate("GUI_RoutingOptions", " Routing Einstellungen:"));
    tbClose->setText(QApplication::translate("GUI_RoutingOptions", "Übernehmen"));
}
