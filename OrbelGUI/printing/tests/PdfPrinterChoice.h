#pragma once

// The user's answer to the toolkit's printer set-up: "Print to File (PDF)" into the file given, then
// the dialog's own OK, which hands the choice to the printer.
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPrintDialog>

namespace printtest {

// False when the dialog is no printer set-up or offers no PDF printing.
inline bool choosePdfFile(QDialog* dialog, const QString& file)
{
    auto* setup = qobject_cast<QPrintDialog*>(dialog);
    if (!setup)
        return false;
    // The dialog lists the printers when it is shown.
    setup->show();
    QCoreApplication::processEvents();
    auto* printers = setup->findChild<QComboBox*>(QStringLiteral("printers"));
    auto* fileName = setup->findChild<QLineEdit*>(QStringLiteral("filename"));
    if (!printers || !fileName)
        return false;
    const int pdf = printers->findText(QCoreApplication::translate("QPrintDialog", "Print to File (PDF)"));
    if (pdf < 0)
        return false;
    printers->setCurrentIndex(pdf);
    fileName->setText(file);
    setup->accept();
    return setup->result() == QDialog::Accepted;
}

} // namespace printtest
