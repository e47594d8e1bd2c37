#pragma once

// What the main window's tests share: the settings database in a scratch folder, a product code
// of the run, and a prompter that answers from scripts and records what it was asked.
#include "OrbelGUI/mainwindow/GUI_Orbel.h"
#include "OrbelGUI/mainwindow/OrbelResources.h"
#include "app/Prompt.h"
#include "app/SpecialFolders.h"
#include "app/UserDatabase.h"
#include "mapdata/db/SingleFileLayer.h"
#include "testsupport/TempFolder.h"

#include <QDateTime>
#include <QMainWindow>
#include <QStringList>

#include <cstdlib>
#include <deque>

namespace mainwindowtest {

// The main window's form on a plain main window.
struct FormWindow : QMainWindow, Ui::GUI_Orbel {
    FormWindow()
    {
        registerOrbelResources();
        setupUi(this);
    }
};

// The process's settings database, made once in a scratch folder.
inline UserDatabase* database()
{
    static TempFolder folder("userdb");
    static UserDatabase* db = [] {
        ::setenv("VENTORA_APPDATA_DIR", folder.file("appdata").c_str(), 1);
        initSpecialFolders();
        registerSingleFileLayer();
        return UserDatabase::instance();
    }();
    return db;
}

// A product code of this run and case: its rows are the case's alone.
inline QString product(const char* name)
{
    static const QString run = QString::number(QDateTime::currentMSecsSinceEpoch());
    return QString::fromLatin1(name) + run;
}

struct SaveAnswer {
    QString fileName; // null: cancelled
    QString filter;
};

// Answers boxes, file dialogs and text inputs from queues; an empty queue answers as a cancel.
class ScriptedPrompter : public Prompter {
public:
    ScriptedPrompter() { before = setPrompter(this); }
    ~ScriptedPrompter() override { setPrompter(before); }

    QMessageBox::StandardButton message(PromptIcon, QWidget*, const QString& title, const QString& text,
        QMessageBox::StandardButtons buttons, QMessageBox::StandardButton) override
    {
        titles << title;
        texts << text;
        if (buttons == QMessageBox::Ok)
            return QMessageBox::Ok;
        return take(answers, QMessageBox::Cancel);
    }
    QString openFileName(QWidget*, const QString& caption, const QString& folder, const QString& filter) override
    {
        captions << caption;
        folders << folder;
        filters << filter;
        return take(openNames, QString());
    }
    QStringList openFileNames(QWidget*, const QString& caption, const QString& folder, const QString& filter) override
    {
        captions << caption;
        folders << folder;
        filters << filter;
        return take(openLists, QStringList());
    }
    QString saveFileNameAndFilter(
        QWidget*, const QString& caption, const QString& path, const QString& filter, QString* selected) override
    {
        captions << caption;
        folders << path;
        filters << filter;
        const SaveAnswer answer = take(saveNames, SaveAnswer());
        if (selected)
            *selected = answer.filter;
        return answer.fileName;
    }
    bool textInput(QWidget*, const QString& title, const QString& label, QString& text) override
    {
        titles << title;
        texts << label;
        proposals << text;
        if (inputs.empty())
            return false;
        text = take(inputs, QString());
        return true;
    }

    std::deque<QMessageBox::StandardButton> answers;
    std::deque<QString> openNames;
    std::deque<QStringList> openLists;
    std::deque<SaveAnswer> saveNames;
    std::deque<QString> inputs;
    QStringList titles, texts, captions, folders, filters, proposals;

private:
    template<class T> static T take(std::deque<T>& queue, T fallback)
    {
        if (queue.empty())
            return fallback;
        T value = queue.front();
        queue.pop_front();
        return value;
    }
    Prompter* before = nullptr;
};

} // namespace mainwindowtest
