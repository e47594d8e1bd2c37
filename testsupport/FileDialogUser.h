#pragma once

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <functional>
#include <utility>

// Answers the program's file dialogs as the user does, for tests that run the toolkit's own dialogs
// (no prompter installed). A dialog is answered once it shows (when `listed` is set, once its
// folder's list holds that name): `look` sees it first, then a click into the name field, the
// name typed over what the field holds, and Return. A message box that shows up instead is noted
// and closed. A dialog whose folder never lists the name, or one still open after its answer, is
// cancelled after a bound, so that a fault ends the test rather than waiting.
class FileDialogUser {
public:
    explicit FileDialogUser(QString typed)
        : typed(std::move(typed))
    {
        timer.setInterval(30);
        QObject::connect(&timer, &QTimer::timeout, [this] { step(); });
        timer.start();
    }

    // Picks the file type in the dialog's type list with the keyboard, as a user with the list in
    // focus does; false when the list has no such type.
    static bool pickType(QFileDialog* dialog, const QString& type)
    {
        auto* list = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        if (list == nullptr)
            return false;
        list->setFocus(Qt::TabFocusReason);
        QTest::keyClick(list, Qt::Key_Home);
        for (int i = 0; i < list->count() && list->currentText() != type; ++i)
            QTest::keyClick(list, Qt::Key_Down);
        return list->currentText() == type;
    }

    // Called with the dialog before the name is typed.
    std::function<void(QFileDialog*)> look;
    QString listed;
    QStringList boxes;
    int dialogs = 0;

private:
    static constexpr int bound = 300; // steps of 30 ms

    void step()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            boxes << box->text();
            box->reject();
            return;
        }
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog)
            return;
        if (dialog == answered) {
            if (++open > bound)
                dialog->reject();
            return;
        }
        auto* model = dialog->findChild<QFileSystemModel*>();
        auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        if (!listed.isEmpty() && !(model && view && listsName(model, view) && ++settled > 10)) {
            // The folder's listing and its columns come in turn; a name never listed ends the dialog.
            if (++waited > bound)
                dialog->reject();
            return;
        }
        answered = dialog;
        open = 0;
        ++dialogs;
        if (look)
            look(dialog);
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!name) {
            dialog->reject();
            return;
        }
        QTest::mouseClick(name, Qt::LeftButton);
        QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(name, typed);
        QTest::keyClick(name, Qt::Key_Return);
    }
    bool listsName(QFileSystemModel* model, QTreeView* view) const
    {
        for (int row = 0; row < model->rowCount(view->rootIndex()); ++row)
            if (model->index(row, 0, view->rootIndex()).data().toString() == listed)
                return true;
        return false;
    }

    QString typed;
    QTimer timer;
    QPointer<QFileDialog> answered; // null again once that dialog is gone
    int settled = 0;
    int waited = 0;
    int open = 0;
};
