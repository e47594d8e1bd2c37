/*
 * Shows a question with four buttons in a row and ends with the number of the button pressed as
 * the dialog's result.
 */
#include "OrbelGUI/pathtools/YesAllDialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

YesAllDialog::YesAllDialog(const QString& text, QWidget*)
    : QDialog(nullptr)
{
    setWindowTitle(tr("Information"));
    resize(300, 150);
    auto* layout = new QVBoxLayout(this);
    auto* questionBox = new QGroupBox(this);
    auto* questionGrid = new QGridLayout(questionBox);
    questionGrid->addWidget(new QLabel(text, questionBox), 0, 0);
    layout->addWidget(questionBox);
    auto* buttonBox = new QGroupBox(this);
    auto* buttonGrid = new QGridLayout(buttonBox);
    // The position in this table sets only the column. The result comes from the slot, so the
    // buttons can be reordered without changing what callers receive.
    const std::pair<QString, void (YesAllDialog::*)()> buttons[] = {
        { tr("Ja"), &YesAllDialog::clickedYes },
        { tr("Ja, alle"), &YesAllDialog::clickedYesAll },
        { tr("Nein"), &YesAllDialog::clickedNo },
        { tr("Nein, alle"), &YesAllDialog::clickedNoAll },
    };
    int column = 0;
    for (const auto& button : buttons) {
        auto* push = new QPushButton(button.first, buttonBox);
        connect(push, &QPushButton::clicked, this, button.second);
        buttonGrid->addWidget(push, 0, column++);
    }
    layout->addWidget(buttonBox);
}

void YesAllDialog::clickedYes()
{
    // 0 equals QDialog::Rejected and 1 equals QDialog::Accepted, so callers must compare the
    // number itself: a test for Accepted would take "Ja" as a refusal and match "Ja, alle" alone.
    done(0);
}
void YesAllDialog::clickedYesAll()
{
    done(1);
}
void YesAllDialog::clickedNo()
{
    done(2);
}
void YesAllDialog::clickedNoAll()
{
    done(3);
}
