/*
 * Builds the editor for one routing parameter as a single column inside a group box, with a widget
 * for each way of entering a value. setupUi creates them all and hides none, so the choice of what
 * to show is left to the form's user. It ends with retranslateUi, which writes through the same
 * member pointers and so can't run before it.
 */
#include "OrbelGUI/mainwindow/GUI_RoutingOption.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QVBoxLayout>

// Every widget gets a parent, so Qt deletes them together with the given widget. Call it once per
// widget: a widget holds one layout, and a second call would overwrite the pointers to the first
// set.
void Ui_GUI_RoutingOption::setupUi(QWidget* widget)
{
    if (widget->objectName().isEmpty())
        widget->setObjectName(QStringLiteral("GUI_RoutingOption"));
    widget->resize(250, 145);
    widget->setMinimumSize(250, 50);
    gridLayout = new QGridLayout(widget);
    gridLayout->setSpacing(0);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gbParamName = new QGroupBox(widget);
    gbParamName->setObjectName(QStringLiteral("gbParamName"));
    verticalLayout = new QVBoxLayout(gbParamName);
    verticalLayout->setSpacing(2);
    verticalLayout->setContentsMargins(2, 2, 2, 2);
    lbParamDescription = new QLabel(gbParamName);
    lbParamDescription->setObjectName(QStringLiteral("lbParamDescription"));
    lbParamDescription->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lbParamDescription->setWordWrap(true);
    lbParamDescription->setMargin(0);
    verticalLayout->addWidget(lbParamDescription);
    cbValueEnum = new QComboBox(gbParamName);
    cbValueEnum->setObjectName(QStringLiteral("cbValueEnum"));
    verticalLayout->addWidget(cbValueEnum);
    leValue = new QLineEdit(gbParamName);
    leValue->setObjectName(QStringLiteral("leValue"));
    verticalLayout->addWidget(leValue);
    cbValue = new QCheckBox(gbParamName);
    cbValue->setObjectName(QStringLiteral("cbValue"));
    verticalLayout->addWidget(cbValue);
    hsValue = new QSlider(gbParamName);
    hsValue->setObjectName(QStringLiteral("hsValue"));
    // The minimum stays at Qt's default of 0, which gives eleven positions, 0 to 10. Qt's default
    // page step of 10 would jump the whole range at once.
    hsValue->setMaximum(10);
    hsValue->setPageStep(1);
    hsValue->setOrientation(Qt::Horizontal);
    hsValue->setTickPosition(QSlider::TicksBelow);
    verticalLayout->addWidget(hsValue);
    lbEnumDescription = new QLabel(gbParamName);
    lbEnumDescription->setObjectName(QStringLiteral("lbEnumDescription"));
    lbEnumDescription->setWordWrap(true);
    verticalLayout->addWidget(lbEnumDescription);
    gridLayout->addWidget(gbParamName, 0, 0, 1, 1);
    retranslateUi(widget);
}

// The texts set here are placeholders: a later call puts "GroupBox" and "TextLabel" back over
// whatever the group box and the two labels show by then.
void Ui_GUI_RoutingOption::retranslateUi(QWidget* widget)
{
    widget->setWindowTitle(QApplication::translate("GUI_RoutingOption", "Form"));
    gbParamName->setTitle(QApplication::translate("GUI_RoutingOption", "GroupBox"));
    lbParamDescription->setText(QApplication::translate("GUI_RoutingOption", "TextLabel"));
    cbValue->setText(QApplication::translate("GUI_RoutingOption", "CheckBox"));
    lbEnumDescription->setText(QApplication::translate("GUI_RoutingOption", "TextLabel"));
}
