#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>

class QDialog;
class QWidget;

// The one way the program asks the user something or tells him something in a box. Behind it are
// real message boxes; tests install a Prompter that answers without a window.

enum class PromptIcon { Information, Warning, Critical, Question };

class Prompter {
public:
    virtual ~Prompter() = default;
    // The toolkit's dialog for several files to open; an empty list when it was cancelled. Unless
    // overridden: cancelled.
    virtual QStringList openFileNames(
        QWidget* parent, const QString& caption, const QString& folder, const QString& filter);
    // The toolkit's file-save dialog that also tells which of the filters was chosen; a null text when
    // it was cancelled. Unless overridden: saveFileName's answer, the filter left as it was.
    virtual QString saveFileNameAndFilter(
        QWidget* parent, const QString& caption, const QString& path, const QString& filter, QString* selectedFilter);
    // A one-line text input; false when it was cancelled. Unless overridden: cancelled.
    virtual bool textInput(QWidget* parent, const QString& title, const QString& label, QString& text);
    // Shows the box and returns the button chosen; closing the box answers the escape button, or
    // NoButton when there is none.
    virtual QMessageBox::StandardButton message(PromptIcon icon, QWidget* parent, const QString& title,
        const QString& text, QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
        = 0;
    // A box with one button of the given text (the default button, no escape button); answers 0,
    // or -1 when the box was closed otherwise. Unless overridden: message() with Ok.
    virtual int buttonMessage(
        PromptIcon icon, QWidget* parent, const QString& title, const QString& text, const QString& buttonText);
    // The toolkit's file-open dialog; a null text when it was cancelled. Unless overridden: cancelled.
    virtual QString openFileName(QWidget* parent, const QString& caption, const QString& folder, const QString& filter);
    // The toolkit's file-save dialog, starting at path; a null text when it was cancelled. Unless
    // overridden: cancelled.
    virtual QString saveFileName(QWidget* parent, const QString& caption, const QString& path, const QString& filter);
    // A box with buttons of the given texts, left to right; defaultIndex names the default button,
    // escapeIndex the one that Escape and closing the box answer. Answers the index of the button
    // chosen. Unless overridden: escapeIndex.
    virtual int choice(PromptIcon icon, QWidget* parent, const QString& title, const QString& text,
        const QStringList& buttons, int defaultIndex, int escapeIndex);
    // Runs a modal dialog of the program and answers its result (QDialog::Accepted or Rejected).
    // Unless overridden: Rejected, without showing it.
    virtual int execDialog(QDialog* dialog);
    // The toolkit's item question (not editable, entry current preselected); the chosen item, or a
    // null text when it was cancelled. Unless overridden: cancelled.
    virtual QString item(
        QWidget* parent, const QString& title, const QString& label, const QStringList& items, int current);
    // The toolkit's folder dialog (folders only, links not resolved); an empty text when it was
    // cancelled. Unless overridden: cancelled.
    virtual QString existingDirectory(QWidget* parent, const QString& caption, const QString& folder);
};

// Asks through the installed prompter (real message boxes when none is installed). The file and
// folder dialogs get their starting folder or proposed file in this system's form, whatever form
// the caller derived it in (localFolderPath: backslashes turned, letter case resolved, a relative
// path below the documents folder); the real dialogs start in the nearest existing folder of it.
QMessageBox::StandardButton promptMessage(PromptIcon icon, QWidget* parent, const QString& title, const QString& text,
    QMessageBox::StandardButtons buttons = QMessageBox::Ok,
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

int promptButtonMessage(
    PromptIcon icon, QWidget* parent, const QString& title, const QString& text, const QString& buttonText);
QString promptOpenFileName(QWidget* parent, const QString& caption, const QString& folder, const QString& filter);
QString promptSaveFileName(QWidget* parent, const QString& caption, const QString& path, const QString& filter);
int promptChoice(PromptIcon icon, QWidget* parent, const QString& title, const QString& text,
    const QStringList& buttons, int defaultIndex, int escapeIndex);
int promptExecDialog(QDialog* dialog);
QString promptItem(QWidget* parent, const QString& title, const QString& label, const QStringList& items, int current);

QString promptExistingDirectory(QWidget* parent, const QString& caption, const QString& folder);

// Installs a prompter (not owned) and returns the one before; null brings the real boxes back.
Prompter* setPrompter(Prompter* prompter);

QStringList promptOpenFileNames(QWidget* parent, const QString& caption, const QString& folder, const QString& filter);
QString promptSaveFileNameAndFilter(
    QWidget* parent, const QString& caption, const QString& path, const QString& filter, QString* selectedFilter);
// text holds the proposal and, when confirmed, the answer.
bool promptTextInput(QWidget* parent, const QString& title, const QString& label, QString& text);

// While one lives, the boxes with only an OK button are gathered instead of shown (questions and
// the other boxes are still asked), so that one outcome that several layers tell in turn reaches
// the user as one box. A gathering made while another lives gathers nothing of its own: the outer
// one takes its boxes.
class PromptGathering {
public:
    PromptGathering();
    ~PromptGathering();
    PromptGathering(const PromptGathering&) = delete;
    PromptGathering& operator=(const PromptGathering&) = delete;

    void add(PromptIcon icon, const QString& text);
    bool isEmpty() const { return texts.isEmpty(); }
    // Shows what was gathered as one box, a paragraph each, under the gravest icon of them; nothing
    // when nothing was. The gathering then ends.
    void show(QWidget* parent, const QString& title);

private:
    bool outermost = false;
    QStringList texts;
    PromptIcon gravest = PromptIcon::Information;
};
