#include "photos/WinLocr.h"

#include "app/Prompt.h"
#include "app/config/ConfigManager.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

WinLocr::WinLocr(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags)
{
    setObjectName(QStringLiteral("GUI_Locr"));
    setWindowTitle(tr("Locr"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout();
    editUser = new QLineEdit(this);
    editPassword = new QLineEdit(this);
    editPassword->setEchoMode(QLineEdit::Password);
    form->addRow(tr("Benutzername"), editUser);
    form->addRow(tr("Passwort"), editPassword);
    layout->addLayout(form);
    const QString names[4] = { tr("Privat"), tr("Familie"), tr("Freunde"), tr("Öffentlich") };
    for (int i = 0; i < 4; ++i) {
        privacy[i] = new QRadioButton(names[i], this);
        layout->addWidget(privacy[i]);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

int WinLocr::run()
{
    ConfigManager* settings = ConfigManager::instance();
    editUser->setText(settings->locrData1());
    editPassword->setText(settings->locrData2());
    const int stored = settings->locrData3;
    privacy[stored >= 1 && stored <= 3 ? stored - 1 : 3]->setChecked(true);
    const int result = promptExecDialog(this);
    if (result == QDialog::Accepted) {
        settings->setLocrData1(editUser->text());
        settings->setLocrData2(editPassword->text());
        for (int i = 0; i < 4; ++i)
            if (privacy[i]->isChecked())
                settings->locrData3 = i == 3 ? 0 : i + 1;
    }
    return result;
}
