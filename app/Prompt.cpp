/*
 * Sends the program's messages, questions and file choices to one exchangeable Prompter, by
 * default one that opens the toolkit's dialogs. The prompt functions find the active prompter and,
 * where a path is involved, first convert it to a local one. While a PromptGathering is active,
 * plain OK messages are collected and appear together when it is shown. The active prompter and
 * the active gathering are plain globals without locking, so all this belongs to one thread. The
 * base class answers most requests as if the user had cancelled.
 */
#include "app/Prompt.h"

#include "app/SpecialFolders.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTreeView>

#include <algorithm>

namespace {

// The nearest existing folder at or above the path; empty when none is (an empty path stays empty).
QString existingFolderAt(const QString& path)
{
    QString folder = path;
    // Climbs one folder at a time: for "/data/a/b.txt" with just "/data" present it tries
    // "/data/a" and ends at "/data".
    while (!folder.isEmpty() && !QFileInfo(folder).isDir()) {
        const QString above = QFileInfo(folder).path();
        // A root is its own parent; without this test the loop would not end there.
        if (above == folder)
            return QString();
        folder = above;
    }
    return folder;
}

// Where a dialog that picks existing files or folders starts: the path itself, or the nearest
// existing folder above it (the toolkit's dialog would start in the working folder otherwise).
QString openStart(const QString& path)
{
    return QFileInfo::exists(path) ? path : existingFolderAt(path);
}

// Where a save dialog starts: an existing folder as it is, else the proposed file name in the
// nearest existing folder of its own folder.
QString saveStart(const QString& path)
{
    if (path.isEmpty() || QFileInfo(path).isDir())
        return path;
    // With just "/data" present, "/data/new/plan.pdf" becomes "/data/plan.pdf". The proposed name
    // survives even if no folder above it exists.
    const QFileInfo info(path);
    const QString folder = existingFolderAt(info.path());
    return folder.isEmpty() ? info.fileName() : QDir(folder).filePath(info.fileName());
}

// The starting folder or proposal every dialog gets: derived paths come in the stored form
// (backslashes, any letter case, relative to the documents folder), which this system's dialogs
// would take as a file name with backslashes in it.
QString dialogPath(const QString& path)
{
    QString local = localFolderPath(path);
    // The final separator marks the path as a folder. If it were lost, saveStart would take the
    // last part of a folder that doesn't exist as the proposed file name.
    if ((path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\'))) && !local.endsWith(QLatin1Char('/')))
        local += QLatin1Char('/');
    return local;
}

// The toolkit's file dialog, with two things of its own.
// Its name field reads double quotes as the marks around each of several names ("a" "b"), which
// saves a name typed with quotes under a part of it; here a text with quotes is taken whole where
// the dialog takes one name (saving, opening one file), and where it takes several when the whole
// text names a file. Its columns are laid out for the toolkit's own English texts ("128.88 GB"),
// which cuts German sizes and dates ("687 Bytes"); here they widen to what they show.
class WholeNameFileDialog : public QFileDialog {
public:
    WholeNameFileDialog(QWidget* parent, const QString& caption, const QString& start, const QString& filter)
        : QFileDialog(parent, caption, start, filter)
    {
        // The dialog's own widgets, whatever the desktop offers: the name field and the columns
        // below are its parts.
        setOption(QFileDialog::DontUseNativeDialog, true);
        // The parts are looked up by object name after the option above is set, since a native
        // dialog has no such child widgets. The search can come back empty, and the dialog then
        // keeps its standard behaviour.
        nameField = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        // Slots run in the order in which they were connected, so this one follows those the
        // dialog connected while it built the field, and has the last word on the button.
        if (nameField)
            connect(nameField, &QLineEdit::textChanged, this, [this] { enableForWholeName(); });
        // The folder's contents arrive some time after it is opened, so the columns are measured
        // when the model reports them loaded.
        if (auto* model = findChild<QFileSystemModel*>())
            connect(model, &QFileSystemModel::directoryLoaded, this, [this] { widenColumns(); });
    }

    // The names chosen: the whole typed name where it was taken whole.
    QStringList chosen() const { return whole.isEmpty() ? selectedFiles() : QStringList(whole); }

protected:
    // Text without quotes goes the toolkit's way. Text with quotes is taken as one name when the
    // mode and the file system allow it; this path must then do itself what the base class would
    // have done, such as entering a folder or asking before a file is replaced.
    void accept() override
    {
        const QString typed = nameField ? nameField->text() : QString();
        if (!typed.contains(QLatin1Char('"'))) {
            QFileDialog::accept();
            return;
        }
        const QString path = wholePath();
        const QFileInfo info(path);
        const bool several = fileMode() == QFileDialog::ExistingFiles;
        const bool opening = acceptMode() == QFileDialog::AcceptOpen;
        // These cases go back to the toolkit's reading: choosing folders, several names such as
        // "a" "b" that are no single file, and a name to open that doesn't exist.
        if (fileMode() == QFileDialog::Directory || (several && !info.isFile()) || (opening && !info.exists())) {
            QFileDialog::accept();
            return;
        }
        // A folder is entered, not returned. The name field can't be null here, because its text
        // contained a quote.
        if (info.isDir()) {
            setDirectory(path);
            nameField->clear();
            return;
        }
        // The base class is passed by, and its overwrite question with it, so it is asked here.
        // The text is looked up in the toolkit's own translation context; No is the default.
        if (!opening && info.exists() && !testOption(QFileDialog::DontConfirmOverwrite)
            && QMessageBox::warning(this, windowTitle(),
                   QCoreApplication::translate("QFileDialog", "%1 already exists.\nDo you want to replace it?")
                       .arg(info.fileName()),
                   QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
                != QMessageBox::Yes)
            return;
        // Stored before the dialog closes, because chosen() prefers it to the toolkit's selection.
        // QDialog::accept is called directly since QFileDialog::accept would split the name at its
        // quotes again.
        whole = path;
        QDialog::accept();
    }

private:
    // A relative name is completed with the folder being shown; an absolute one stays as typed.
    // Callers must have a name field.
    QString wholePath() const { return directory().absoluteFilePath(nameField->text()); }

    // The dialog's own check of the name sees only the parts between the quotes, and keeps the
    // button of an open dialog off for a file whose name has quotes.
    void enableForWholeName()
    {
        // Acts just for an existing file, so in all other cases the button stays as the dialog set
        // it.
        if (acceptMode() != QFileDialog::AcceptOpen || !nameField->text().contains(QLatin1Char('"'))
            || !QFileInfo(wholePath()).isFile())
            return;
        if (auto* buttons = findChild<QDialogButtonBox*>(QStringLiteral("buttonBox")))
            for (QAbstractButton* button : buttons->buttons())
                if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole)
                    button->setEnabled(true);
    }

    // The columns after the name as wide as what they show, and the dialog as wide as the columns
    // then need, within the screen.
    void widenColumns()
    {
        auto* view = findChild<QTreeView*>(QStringLiteral("treeView"));
        if (!view)
            return;
        // Column 0, the name, keeps its width; the others are fitted to their contents.
        for (int column = 1; column < view->header()->count(); ++column)
            view->resizeColumnToContents(column);
        // Columns of 720 pixels in a view of 600 lack 120, so the dialog grows by 122, or by 50 if
        // the screen has just 50 to spare.
        const int missing = view->header()->length() - view->viewport()->width();
        if (missing <= 0 || !screen())
            return;
        // Measured with the window frame included, so that the widened dialog still fits the
        // available width of the screen.
        const int room = screen()->availableGeometry().width() - frameGeometry().width();
        if (room > 0)
            resize(width() + std::min(missing + 2, room), height());
    }

    // Stays null when the dialog has no field of that name; accept then treats the typed text as
    // empty.
    QLineEdit* nameField = nullptr;
    // Empty unless a quoted name was taken whole; chosen() then falls back to the toolkit's
    // selection.
    QString whole;
};

// Runs the file dialog in the mode; its names, none when it was cancelled.
QStringList runFileDialog(QWidget* parent, const QString& caption, const QString& start, const QString& filter,
    QFileDialog::AcceptMode accept, QFileDialog::FileMode mode, QString* selectedFilter = nullptr)
{
    WholeNameFileDialog dialog(parent, caption, start, filter);
    dialog.setAcceptMode(accept);
    dialog.setFileMode(mode);
    // Added to the options already set, since replacing them would drop the non-native option
    // chosen in the constructor.
    if (mode == QFileDialog::Directory)
        dialog.setOptions(dialog.options() | QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    // The filter goes both ways: a non-empty text preselects an entry, and the entry in use is
    // written back on acceptance. After a cancel it is unchanged.
    if (selectedFilter && !selectedFilter->isEmpty())
        dialog.selectNameFilter(*selectedFilter);
    if (dialog.exec() != QDialog::Accepted)
        return QStringList();
    if (selectedFilter)
        *selectedFilter = dialog.selectedNameFilter();
    return dialog.chosen();
}

// Turns a cancelled dialog, which has no names, into an empty string.
QString firstOf(const QStringList& names)
{
    return names.isEmpty() ? QString() : names.first();
}

// Used while no other prompter is set. Its calls open modal dialogs and return once the user has
// answered. File requests share runFileDialog and differ in mode and in how the starting path is
// found: openStart for existing files and folders, saveStart for names still to be created.
class BoxPrompter : public Prompter {
public:
    QStringList openFileNames(
        QWidget* parent, const QString& caption, const QString& folder, const QString& filter) override
    {
        return runFileDialog(
            parent, caption, openStart(folder), filter, QFileDialog::AcceptOpen, QFileDialog::ExistingFiles);
    }

    QString saveFileNameAndFilter(QWidget* parent, const QString& caption, const QString& path, const QString& filter,
        QString* selectedFilter) override
    {
        return firstOf(runFileDialog(
            parent, caption, saveStart(path), filter, QFileDialog::AcceptSave, QFileDialog::AnyFile, selectedFilter));
    }

    bool textInput(QWidget* parent, const QString& title, const QString& label, QString& text) override
    {
        bool ok = false;
        // The passed text is the initial content of the field and is overwritten just when the
        // user confirms.
        const QString answer = QInputDialog::getText(parent, title, label, QLineEdit::Normal, text, &ok);
        if (ok)
            text = answer;
        return ok;
    }

    QMessageBox::StandardButton message(PromptIcon icon, QWidget* parent, const QString& title, const QString& text,
        QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton) override
    {
        switch (icon) {
        case PromptIcon::Information:
            return QMessageBox::information(parent, title, text, buttons, defaultButton);
        case PromptIcon::Warning:
            return QMessageBox::warning(parent, title, text, buttons, defaultButton);
        case PromptIcon::Critical:
            return QMessageBox::critical(parent, title, text, buttons, defaultButton);
        case PromptIcon::Question:
            return QMessageBox::question(parent, title, text, buttons, defaultButton);
        }
        // Reached just by an icon value outside the enumeration.
        return QMessageBox::NoButton;
    }

    int buttonMessage(
        PromptIcon icon, QWidget* parent, const QString& title, const QString& text, const QString& buttonText) override
    {
        QMessageBox box(boxIcon(icon), title, text, QMessageBox::NoButton, parent);
        QPushButton* button = box.addButton(buttonText, QMessageBox::AcceptRole);
        box.setDefaultButton(button);
        box.exec();
        // The result is 0 when the box reports this button as clicked, otherwise -1.
        return box.clickedButton() == button ? 0 : -1;
    }

    QString existingDirectory(QWidget* parent, const QString& caption, const QString& folder) override
    {
        return firstOf(runFileDialog(
            parent, caption, openStart(folder), QString(), QFileDialog::AcceptOpen, QFileDialog::Directory));
    }

    QString openFileName(QWidget* parent, const QString& caption, const QString& folder, const QString& filter) override
    {
        return firstOf(runFileDialog(
            parent, caption, openStart(folder), filter, QFileDialog::AcceptOpen, QFileDialog::ExistingFile));
    }

    QString saveFileName(QWidget* parent, const QString& caption, const QString& path, const QString& filter) override
    {
        return firstOf(
            runFileDialog(parent, caption, saveStart(path), filter, QFileDialog::AcceptSave, QFileDialog::AnyFile));
    }

    int choice(PromptIcon icon, QWidget* parent, const QString& title, const QString& text, const QStringList& buttons,
        int defaultIndex, int escapeIndex) override
    {
        QMessageBox box(boxIcon(icon), title, text, QMessageBox::NoButton, parent);
        QList<QPushButton*> made;
        for (int i = 0; i < buttons.size(); ++i) {
            // The escape index is tested first, so a button that is both escape and default gets
            // the reject role. Roles affect how the box arranges its buttons; the answer is found
            // by position, not by role.
            const QMessageBox::ButtonRole role = i == escapeIndex ? QMessageBox::RejectRole
                : i == defaultIndex                               ? QMessageBox::AcceptRole
                                                                  : QMessageBox::ActionRole;
            made << box.addButton(buttons[i], role);
        }
        // An index outside the list, such as -1, means that no button is set as default; the same
        // holds for the escape button below.
        if (defaultIndex >= 0 && defaultIndex < made.size())
            box.setDefaultButton(made[defaultIndex]);
        if (escapeIndex >= 0 && escapeIndex < made.size())
            box.setEscapeButton(made[escapeIndex]);
        box.exec();
        // The cast is only used to compare pointers with the buttons made above. If the clicked
        // button is none of them, or there is none, the escape index is the answer.
        const int chosen = made.indexOf(static_cast<QPushButton*>(box.clickedButton()));
        return chosen >= 0 ? chosen : escapeIndex;
    }

    int execDialog(QDialog* dialog) override { return dialog->exec(); }

    QString item(
        QWidget* parent, const QString& title, const QString& label, const QStringList& items, int current) override
    {
        bool ok = false;
        // The list can't be edited, so the answer is one of the items; an empty string stands for
        // a cancel.
        const QString chosen = QInputDialog::getItem(parent, title, label, items, current, false, &ok);
        return ok ? chosen : QString();
    }

private:
    static QMessageBox::Icon boxIcon(PromptIcon icon)
    {
        switch (icon) {
        case PromptIcon::Information:
            return QMessageBox::Information;
        case PromptIcon::Warning:
            return QMessageBox::Warning;
        case PromptIcon::Critical:
            return QMessageBox::Critical;
        case PromptIcon::Question:
            return QMessageBox::Question;
        }
        return QMessageBox::NoIcon;
    }
};

// Null selects the toolkit's dialogs. The object is not deleted here, so whoever sets it must keep
// it alive until another one is set.
Prompter* current = nullptr;

Prompter* activePrompter()
{
    // Built at the first call and kept until the program ends, so the returned pointer stays
    // valid.
    static BoxPrompter boxes;
    return current ? current : &boxes;
}

} // namespace

// For a prompter without its own version: the message appears with an OK button, the wanted button
// text is dropped, and the result is 0 whatever the answer.
int Prompter::buttonMessage(PromptIcon icon, QWidget* parent, const QString& title, const QString& text, const QString&)
{
    message(icon, parent, title, text, QMessageBox::Ok, QMessageBox::Ok);
    return 0;
}

// This and the similar defaults below return what a cancelled dialog would, so a prompter has to
// override just the requests it wants to answer.
QString Prompter::existingDirectory(QWidget*, const QString&, const QString&)
{
    return QString();
}

QString promptExistingDirectory(QWidget* parent, const QString& caption, const QString& folder)
{
    // The path is converted here and not in BoxPrompter, so a replacement prompter receives local
    // paths too. The other functions that take a folder or path do the same.
    return activePrompter()->existingDirectory(parent, caption, dialogPath(folder));
}

QString Prompter::openFileName(QWidget*, const QString&, const QString&, const QString&)
{
    return QString();
}

QString Prompter::saveFileName(QWidget*, const QString&, const QString&, const QString&)
{
    return QString();
}

// Answers as if the box had been closed with its escape button.
int Prompter::choice(PromptIcon, QWidget*, const QString&, const QString&, const QStringList&, int, int escapeIndex)
{
    return escapeIndex;
}

// The dialog is not shown; the caller sees it as rejected.
int Prompter::execDialog(QDialog*)
{
    return QDialog::Rejected;
}

QString Prompter::item(QWidget*, const QString&, const QString&, const QStringList&, int)
{
    return QString();
}

QString promptItem(QWidget* parent, const QString& title, const QString& label, const QStringList& items, int current)
{
    return activePrompter()->item(parent, title, label, items, current);
}

int promptButtonMessage(
    PromptIcon icon, QWidget* parent, const QString& title, const QString& text, const QString& buttonText)
{
    return activePrompter()->buttonMessage(icon, parent, title, text, buttonText);
}

QString promptOpenFileName(QWidget* parent, const QString& caption, const QString& folder, const QString& filter)
{
    return activePrompter()->openFileName(parent, caption, dialogPath(folder), filter);
}

QString promptSaveFileName(QWidget* parent, const QString& caption, const QString& path, const QString& filter)
{
    return activePrompter()->saveFileName(parent, caption, dialogPath(path), filter);
}

int promptChoice(PromptIcon icon, QWidget* parent, const QString& title, const QString& text,
    const QStringList& buttons, int defaultIndex, int escapeIndex)
{
    return activePrompter()->choice(icon, parent, title, text, buttons, defaultIndex, escapeIndex);
}

int promptExecDialog(QDialog* dialog)
{
    return activePrompter()->execDialog(dialog);
}

namespace {

// The outermost active gathering, or null while messages are shown at once.
PromptGathering* gathering = nullptr;

// Ranks icons so that the joined box can take the gravest one; information and question share the
// lowest rank.
int promptGravity(PromptIcon icon)
{
    switch (icon) {
    case PromptIcon::Critical:
        return 2;
    case PromptIcon::Warning:
        return 1;
    default:
        return 0;
    }
}

} // namespace

// Gatherings may be nested. The first one alive becomes the collector, and those created while it
// is active pass their messages on to it. The member is set before the body runs, so the test
// still sees the earlier state.
PromptGathering::PromptGathering()
    : outermost(gathering == nullptr)
{
    if (outermost)
        gathering = this;
}

PromptGathering::~PromptGathering()
{
    // show() may have ended the gathering already and another may have begun since, which must not
    // be switched off here.
    if (outermost && gathering == this)
        gathering = nullptr;
}

void PromptGathering::add(PromptIcon icon, const QString& text)
{
    if (!outermost) {
        if (gathering)
            gathering->add(icon, text);
        return;
    }
    texts << text;
    // Information, critical, warning in this order leave critical: an icon replaces the current
    // one just when it ranks higher.
    if (promptGravity(icon) > promptGravity(gravest))
        gravest = icon;
}

// Ends the collecting and shows the texts in one box, separated by blank lines. In a nested
// gathering it does nothing, so its messages wait for the outermost one. With no texts, no box
// appears.
void PromptGathering::show(QWidget* parent, const QString& title)
{
    if (!outermost)
        return;
    // Ended before the box opens, so a message raised while it is open is shown at once and not
    // added to the texts being shown.
    if (gathering == this)
        gathering = nullptr;
    if (!texts.isEmpty())
        activePrompter()->message(
            gravest, parent, title, texts.join(QStringLiteral("\n\n")), QMessageBox::Ok, QMessageBox::NoButton);
    // A second call then doesn't repeat the same messages.
    texts.clear();
}

QMessageBox::StandardButton promptMessage(PromptIcon icon, QWidget* parent, const QString& title, const QString& text,
    QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    // Just a message whose sole answer is OK can wait, because its result is known beforehand.
    // Questions and messages with other buttons need the user's decision now. The caller continues
    // before the text has been seen, and the title is dropped in favour of the one given to
    // show().
    if (gathering && buttons == QMessageBox::Ok && icon != PromptIcon::Question) {
        gathering->add(icon, text);
        return QMessageBox::Ok;
    }
    return activePrompter()->message(icon, parent, title, text, buttons, defaultButton);
}

// Returns the previous prompter so that a caller can put it back afterwards; null brings back the
// toolkit's dialogs.
Prompter* setPrompter(Prompter* prompter)
{
    Prompter* before = current;
    current = prompter;
    return before;
}

QStringList Prompter::openFileNames(QWidget*, const QString&, const QString&, const QString&)
{
    return QStringList();
}

// Falls back to the plain save request, so the caller's selected filter stays unchanged.
QString Prompter::saveFileNameAndFilter(
    QWidget* parent, const QString& caption, const QString& path, const QString& filter, QString*)
{
    return saveFileName(parent, caption, path, filter);
}

// Counts as a cancel and leaves the caller's text alone.
bool Prompter::textInput(QWidget*, const QString&, const QString&, QString&)
{
    return false;
}

QStringList promptOpenFileNames(QWidget* parent, const QString& caption, const QString& folder, const QString& filter)
{
    return activePrompter()->openFileNames(parent, caption, dialogPath(folder), filter);
}

QString promptSaveFileNameAndFilter(
    QWidget* parent, const QString& caption, const QString& path, const QString& filter, QString* selectedFilter)
{
    return activePrompter()->saveFileNameAndFilter(parent, caption, dialogPath(path), filter, selectedFilter);
}

bool promptTextInput(QWidget* parent, const QString& title, const QString& label, QString& text)
{
    return activePrompter()->textInput(parent, title, label, text);
}
