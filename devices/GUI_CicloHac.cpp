/*
 * Builds the import dialog's widgets and links OK and Cancel to accept and reject. The load button
 * and the list get no connections here, so the code that uses the form has to attach them through
 * the public pointers. The widgets have parents, and Qt deletes them with the dialog.
 */
#include "devices/GUI_CicloHac.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

void Ui_GUI_CicloHac::setupUi(QDialog* dialog)
{
    dialog->setObjectName(QStringLiteral("GUI_CicloHac"));
    dialog->resize(287, 283);
    widget = new QWidget(dialog);
    widget->setObjectName(QStringLiteral("widget"));
    // The geometry is fixed and the dialog itself has no layout, so the contents do not grow with
    // the window.
    widget->setGeometry(10, 10, 267, 265);
    verticalLayout = new QVBoxLayout(widget);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    pushButtonCicloLoad = new QPushButton(widget);
    pushButtonCicloLoad->setObjectName(QStringLiteral("pushButtonCicloLoad"));
    verticalLayout->addWidget(pushButtonCicloLoad);
    listWidgetCicloSelect = new QListWidget(widget);
    listWidgetCicloSelect->setObjectName(QStringLiteral("listWidgetCicloSelect"));
    verticalLayout->addWidget(listWidgetCicloSelect);
    buttonBox = new QDialogButtonBox(widget);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    buttonBox->setOrientation(Qt::Horizontal);
    buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    verticalLayout->addWidget(buttonBox);
    // Must follow the creation of the load button, whose pointer it uses. The standard buttons get
    // their texts from Qt.
    retranslateUi(dialog);
    QObject::connect(buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
}

void Ui_GUI_CicloHac::retranslateUi(QDialog* dialog)
{
    dialog->setWindowTitle(QCoreApplication::translate("GUI_CicloHac", "Ciclo Import"));
    pushButtonCicloLoad->setText(QCoreApplication::translate("GUI_CicloHac", "Ciclosport-Datei laden ..."));
}
