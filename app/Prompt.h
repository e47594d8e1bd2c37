#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

// The one way the program asks the user something or tells him something in a box. Behind it are
// real message boxes; tests install a Prompter that answers without a window.

enum class PromptIcon { Information, Warning, Critical, Question };

class Prompter {
public:
    virtual ~Prompter() = default;
    // Shows the box and returns the button chosen; closing the box answers the escape button, or
    // NoButton when there is none.
    virtual QMessageBox::StandardButton message(PromptIcon icon, QWidget* parent, const QString& title,
                                                const QString& text, QMessageBox::StandardButtons buttons,
                                                QMessageBox::StandardButton defaultButton) = 0;
};

// Asks through the installed prompter (real message boxes when none is installed).
QMessageBox::StandardButton promptMessage(PromptIcon icon, QWidget* parent, const QString& title,
                                          const QString& text,
                                          QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                          QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

// Installs a prompter (not owned) and returns the one before; null brings the real boxes back.
Prompter* setPrompter(Prompter* prompter);
