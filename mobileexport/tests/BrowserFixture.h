/*
 * Gives the directory browser tests a closed world: temporary folders stand for the removable
 * drive and the device, and a scripted prompter answers boxes and dialogs. SetUp points the
 * environment variables at those folders, and TearDown clears the folder settings again. Tests
 * fill the folders with writeFile or setModified, act on a browser, and read the result through
 * child, titles, columnText and the prompter's texts.
 */
#pragma once

#include "app/Prompt.h"
#include "mobileexport/QtDirectoryBrowser.h"
#include "mobileexport/QtDirectoryBrowserItem.h"
#include "testsupport/TempFolder.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include <sys/time.h>
#include <utime.h>

// Answers boxes from a queue (Yes, else Ok, when it is empty), remembers "title: text", and runs
// modal dialogs through a script.
class BrowserPrompter : public Prompter {
public:
    // Installs itself and keeps the prompter it replaced, which the destructor puts back. Nested
    // prompters must therefore be destroyed in reverse order.
    BrowserPrompter() { before = setPrompter(this); }
    ~BrowserPrompter() override { setPrompter(before); }
    QMessageBox::StandardButton message(PromptIcon, QWidget*, const QString& title, const QString& text,
        QMessageBox::StandardButtons buttons, QMessageBox::StandardButton) override
    {
        texts << title + ": " + text;
        // A queued answer is returned even if the box does not offer that button, so the queue has
        // to match the order of the boxes.
        if (!answers.empty()) {
            const QMessageBox::StandardButton answer = answers.front();
            answers.pop_front();
            return answer;
        }
        return buttons.testFlag(QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok;
    }
    // Without a script the dialog is never run and counts as cancelled, so a test cannot hang on
    // it.
    int execDialog(QDialog* dialog) override { return dialogScript ? dialogScript(dialog) : QDialog::Rejected; }

    std::deque<QMessageBox::StandardButton> answers;
    QStringList texts;
    std::function<int(QDialog*)> dialogScript;

private:
    Prompter* before = nullptr;
};

// A temporary folder as the only removable drive, another as the Windows CE stand-in's device
// (connected unless disconnect() was called), boxes answered by a prompter.
class BrowserTestBase : public testing::Test {
protected:
    void SetUp() override
    {
        qputenv("VENTORA_CE_LIBRARY", VENTORA_CE_STANDIN);
        qputenv("VENTORA_REMOVABLE_DRIVES", drive().toUtf8());
        connectDevice();
        qunsetenv("VENTORA_CE_STANDIN_PROFILES");
    }
    void TearDown() override
    {
        qunsetenv("VENTORA_CE_STANDIN_ROOT");
        qunsetenv("VENTORA_CE_STANDIN_PROFILES");
        qunsetenv("VENTORA_REMOVABLE_DRIVES");
    }
    void connectDevice()
    {
        qputenv("VENTORA_CE_STANDIN_ROOT", QByteArray::fromStdString(deviceFolder.path().string()));
    }
    void disconnectDevice() { qunsetenv("VENTORA_CE_STANDIN_ROOT"); }

    QString drive() const { return QString::fromStdString(driveFolder.path().string()); }
    // The PC file behind a device path.
    QString onDevice(const QString& devicePath) const
    {
        // "\Docs\a.txt" becomes the device folder plus "/Docs/a.txt". The leading backslash is
        // needed, as no separator is added; the copy is there because replace changes its string
        // in place.
        return QString::fromStdString(deviceFolder.path().string()) + QString(devicePath).replace('\\', '/');
    }
    static bool writeFile(const QString& path, const QByteArray& bytes)
    {
        // Creates missing parent folders; if that fails, open fails too and the result is false.
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }
    static QByteArray readFile(const QString& path)
    {
        QFile file(path);
        // A missing file and an empty one both give an empty array.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Sets a file's modification time (UTC seconds since 1970).
    static void setModified(const QString& path, time_t seconds)
    {
        // The access time is set to the same value, as utime takes both.
        const struct utimbuf times = { seconds, seconds };
        ::utime(path.toLocal8Bit().constData(), &times);
    }
    static QtDirectoryBrowserItem* child(QTreeWidgetItem* item, const QString& title)
    {
        // Looks at direct children only and returns the first match; a null item gives null, so
        // calls can be nested.
        for (int i = 0; item && i < item->childCount(); ++i)
            if (item->child(i)->text(0) == title)
                return static_cast<QtDirectoryBrowserItem*>(item->child(i));
        return nullptr;
    }
    static QStringList titles(QTreeWidgetItem* item)
    {
        QStringList list;
        for (int i = 0; item && i < item->childCount(); ++i)
            list << item->child(i)->text(0);
        return list;
    }
    // The text of a Column of an item, through the browser's view columns.
    static QString columnText(QtDirectoryBrowser& browser, QtDirectoryBrowserItem* item, int column)
    {
        const auto& shown = browser.visibleColumns();
        // Translates a column number into its view position: with columns 0, 3 and 5 shown, column
        // 5 is text(2). The marker returned below tells a hidden column from an empty cell.
        for (size_t i = 0; i < shown.size(); ++i)
            if (shown[i] == column)
                return item->text(int(i));
        return QStringLiteral("<hidden>");
    }
    static void showAllColumns(QtDirectoryBrowser& browser)
    {
        // Starts at 1 because column 0 holds the title that child and titles read.
        for (int column = 1; column <= 8; ++column)
            browser.setColumnHidden(column, false);
    }

    TempFolder driveFolder { "removable" };
    TempFolder deviceFolder { "cedevice" };
    // Declared last, so it is destroyed first and the earlier prompter is back before the folders
    // go.
    BrowserPrompter prompter;
};
