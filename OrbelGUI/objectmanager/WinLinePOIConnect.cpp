/*
 * Builds and runs a dialog in which the user picks one name from a list and ticks whether the line
 * position is kept. The caller fills the list with clearNames and addName, may preselect a row
 * with selectFirst, calls run, and reads chosenName and keepLinePosition once run has returned
 * true. Both answers are read straight from the widgets, so they can still be read after the
 * dialog has closed.
 */
#include "OrbelGUI/objectmanager/WinLinePOIConnect.h"

#include "app/Prompt.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

void Ui_DialogLinePOIConnect::setupUi(QDialog* dialog)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("DialogLinePOIConnect"));
    dialog->resize(178, 142);
    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    listWidgetLinePOIConnect = new QListWidget(dialog);
    listWidgetLinePOIConnect->setObjectName(QStringLiteral("listWidgetLinePOIConnect"));
    verticalLayout->addWidget(listWidgetLinePOIConnect);
    checkBoxFixPathpointPosition = new QCheckBox(dialog);
    checkBoxFixPathpointPosition->setObjectName(QStringLiteral("checkBoxFixPathpointPosition"));
    verticalLayout->addWidget(checkBoxFixPathpointPosition);
    buttonBoxLinePOIConnect = new QDialogButtonBox(dialog);
    buttonBoxLinePOIConnect->setObjectName(QStringLiteral("buttonBoxLinePOIConnect"));
    buttonBoxLinePOIConnect->setOrientation(Qt::Horizontal);
    buttonBoxLinePOIConnect->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    verticalLayout->addWidget(buttonBoxLinePOIConnect);
    // Comes after the widgets are made, because it sets the text of the check box.
    retranslateUi(dialog);
    QObject::connect(buttonBoxLinePOIConnect, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttonBoxLinePOIConnect, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
}

void Ui_DialogLinePOIConnect::retranslateUi(QDialog* dialog)
{
    dialog->setWindowTitle(QCoreApplication::translate("DialogLinePOIConnect", "Linie und Punkt verbinden?"));
    checkBoxFixPathpointPosition->setText(
        QCoreApplication::translate("DialogLinePOIConnect", "Linienposition beibehalten"));
}

WinLinePOIConnect::WinLinePOIConnect()
{
    ui.setupUi(this);
    connect(ui.buttonBoxLinePOIConnect, &QDialogButtonBox::rejected, this, &WinLinePOIConnect::slotCancel);
    // slotOK has two overloads; the cast names the one meant, since the bare address would be
    // ambiguous.
    connect(ui.buttonBoxLinePOIConnect, &QDialogButtonBox::accepted, this,
        static_cast<void (WinLinePOIConnect::*)()>(&WinLinePOIConnect::slotOK));
    connect(ui.listWidgetLinePOIConnect, &QListWidget::itemDoubleClicked, this,
        static_cast<void (WinLinePOIConnect::*)(QListWidgetItem*)>(&WinLinePOIConnect::slotOK));
}

void WinLinePOIConnect::addName(const QString& name)
{
    ui.listWidgetLinePOIConnect->addItem(name);
}

void WinLinePOIConnect::clearNames()
{
    ui.listWidgetLinePOIConnect->clear();
}

int WinLinePOIConnect::nameCount() const
{
    return ui.listWidgetLinePOIConnect->count();
}

void WinLinePOIConnect::selectFirst()
{
    // On an empty list no row becomes current, and chosenName then answers an empty string.
    ui.listWidgetLinePOIConnect->setCurrentRow(0);
}

bool WinLinePOIConnect::run()
{
    return promptExecDialog(this) == QDialog::Accepted;
}

QString WinLinePOIConnect::chosenName() const
{
    const QListWidgetItem* item = ui.listWidgetLinePOIConnect->currentItem();
    // A dialog accepted without a current row gives an empty string, so callers have to expect one
    // even after run returned true.
    return item ? item->text() : QString();
}

bool WinLinePOIConnect::keepLinePosition() const
{
    return ui.checkBoxFixPathpointPosition->isChecked();
}

void WinLinePOIConnect::slotCancel()
{
}
void WinLinePOIConnect::slotOK()
{
}

void WinLinePOIConnect::slotOK(QListWidgetItem*)
{
    // A double click has to close the dialog itself, as no button signal is involved.
    accept();
}
