#pragma once

#include "app/Prompt.h"

#include <QDialog>
#include <QStringList>

#include <deque>
#include <functional>

// Answers the format dialogs without a window: questions from a queue of answers (No when it runs
// out), messages with Ok; every box is recorded as "title: text". A modal dialog is handed to
// onDialog, which answers it (Rejected unless set).
class FormatPrompter : public Prompter {
public:
    FormatPrompter() { previous = setPrompter(this); }
    ~FormatPrompter() override { setPrompter(previous); }

    QMessageBox::StandardButton message(PromptIcon icon, QWidget*, const QString& title, const QString& text,
        QMessageBox::StandardButtons buttons, QMessageBox::StandardButton) override
    {
        boxes << title + ": " + text;
        if (icon != PromptIcon::Question || !(buttons & QMessageBox::Yes))
            return QMessageBox::Ok;
        if (answers.empty())
            return QMessageBox::No;
        const QMessageBox::StandardButton answer = answers.front();
        answers.pop_front();
        return answer;
    }
    int execDialog(QDialog* dialog) override
    {
        ++dialogs;
        return onDialog ? onDialog(dialog) : QDialog::Rejected;
    }

    std::deque<QMessageBox::StandardButton> answers;
    QStringList boxes;
    std::function<int(QDialog*)> onDialog;
    int dialogs = 0;

private:
    Prompter* previous = nullptr;
};
