#include "OrbelGUI/mainwindow/WinProjectPropertiesDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>

WinProjectPropertiesDialog::WinProjectPropertiesDialog(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags)
{
    setObjectName(QStringLiteral("WinProjectPropertiesDialog"));
    name = new QLineEdit(this);
    description = new QTextEdit(this);
    objectCount = new QLabel(this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QFormLayout(this);
    layout->addRow(tr("Projektname"), name);
    layout->addRow(tr("Beschreibung"), description);
    layout->addRow(tr("Objekte"), objectCount);
    layout->addRow(buttons);
}

void WinProjectPropertiesDialog::setDescription(const QString& richText)
{
    description->setHtml(richText);
}

void WinProjectPropertiesDialog::setProjectName(const QString& projectName)
{
    name->setText(projectName);
}

void WinProjectPropertiesDialog::setObjectCount(int count)
{
    objectCount->setText(QString::number(count));
}

QString WinProjectPropertiesDialog::descriptionHtml() const
{
    return description->toHtml();
}

QString WinProjectPropertiesDialog::projectName() const
{
    return name->text();
}
