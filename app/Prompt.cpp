#include "app/Prompt.h"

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
};

Prompter* current = nullptr;

}  // namespace

QMessageBox::StandardButton promptMessage(PromptIcon icon, QWidget* parent, const QString& title, const QString& text,
                                          QMessageBox::StandardButtons buttons,
                                          QMessageBox::StandardButton defaultButton)
{
    static BoxPrompter boxes;
    Prompter* prompter = current ? current : &boxes;
    return prompter->message(icon, parent, title, text, buttons, defaultButton);
}

Prompter* setPrompter(Prompter* prompter)
{
    Prompter* before = current;
    current = prompter;
    return before;
}
