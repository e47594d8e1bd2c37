#include "app/Prompt.h"

#include <QFileDialog>
#include <QPushButton>

namespace {

class BoxPrompter : public Prompter {
public:
    QMessageBox::StandardButton message(PromptIcon icon, QWidget* parent, const QString& title, const QString& text,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton) override
    {
        switch (icon) {
        case PromptIcon::Information: return QMessageBox::information(parent, title, text, buttons, defaultButton);
        case PromptIcon::Warning: return QMessageBox::warning(parent, title, text, buttons, defaultButton);
        case PromptIcon::Critical: return QMessageBox::critical(parent, title, text, buttons, defaultButton);
        case PromptIcon::Question: return QMessageBox::question(parent, title, text, buttons, defaultButton);
        }
        return QMessageBox::NoButton;
    }

    int buttonMessage(PromptIcon icon, QWidget* parent, const QString& title, const QString& text,
                      const QString& buttonText) override
    {
        QMessageBox::Icon boxIcon = QMessageBox::Information;
        switch (icon) {
        case PromptIcon::Information: boxIcon = QMessageBox::Information; break;
        case PromptIcon::Warning: boxIcon = QMessageBox::Warning; break;
        case PromptIcon::Critical: boxIcon = QMessageBox::Critical; break;
        case PromptIcon::Question: boxIcon = QMessageBox::Question; break;
        }
        QMessageBox box(boxIcon, title, text, QMessageBox::NoButton, parent);
        QPushButton* button = box.addButton(buttonText, QMessageBox::AcceptRole);
        box.setDefaultButton(button);
        box.exec();
        return box.clickedButton() == button ? 0 : -1;
    }

    QString openFileName(QWidget* parent, const QString& caption, const QString& folder,
                         const QString& filter) override
    {
        return QFileDialog::getOpenFileName(parent, caption, folder, filter);
    }
};

Prompter* current = nullptr;

Prompter* activePrompter()
{
    static BoxPrompter boxes;
    return current ? current : &boxes;
}

}  // namespace

int Prompter::buttonMessage(PromptIcon icon, QWidget* parent, const QString& title, const QString& text,
                            const QString&)
{
    message(icon, parent, title, text, QMessageBox::Ok, QMessageBox::Ok);
    return 0;
}

QString Prompter::openFileName(QWidget*, const QString&, const QString&, const QString&)
{
    return QString();
}

int promptButtonMessage(PromptIcon icon, QWidget* parent, const QString& title, const QString& text,
                        const QString& buttonText)
{
    return activePrompter()->buttonMessage(icon, parent, title, text, buttonText);
}

QString promptOpenFileName(QWidget* parent, const QString& caption, const QString& folder, const QString& filter)
{
    return activePrompter()->openFileName(parent, caption, folder, filter);
}

QMessageBox::StandardButton promptMessage(PromptIcon icon, QWidget* parent, const QString& title, const QString& text,
                                          QMessageBox::StandardButtons buttons,
                                          QMessageBox::StandardButton defaultButton)
{
    return activePrompter()->message(icon, parent, title, text, buttons, defaultButton);
}

Prompter* setPrompter(Prompter* prompter)
{
    Prompter* before = current;
    current = prompter;
    return before;
}
