#pragma once

// What the tests of the property panels share: a prompter that answers the boxes and records them,
// and a program that records the links it is asked to open.
#include "app/Prompt.h"
#include "testsupport/TempFolder.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QTest>

#include <deque>
#include <filesystem>
#include <fstream>
#include <string>

// Answers boxes from a queue (Ok when it runs dry), text inputs with `input` (none while null) and
// file choices with `chosen`; records titles, texts, proposals and start folders.
class PanelPrompter : public Prompter {
public:
    PanelPrompter() { before = setPrompter(this); }
    ~PanelPrompter() override { setPrompter(before); }
    QMessageBox::StandardButton message(PromptIcon, QWidget*, const QString& title, const QString& text,
        QMessageBox::StandardButtons, QMessageBox::StandardButton) override
    {
        titles << title;
        texts << text;
        if (answers.empty())
            return QMessageBox::Ok;
        const QMessageBox::StandardButton answer = answers.front();
        answers.pop_front();
        return answer;
    }
    bool textInput(QWidget*, const QString& title, const QString& label, QString& text) override
    {
        titles << title;
        texts << label;
        proposals << text;
        if (input.isNull())
            return false;
        text = input;
        return true;
    }
    QString openFileName(QWidget*, const QString&, const QString& folder, const QString&) override
    {
        folders << folder;
        return chosen;
    }
    QStringList titles;
    QStringList texts;
    QStringList proposals;
    QStringList folders;
    std::deque<QMessageBox::StandardButton> answers;
    QString input;
    QString chosen;

private:
    Prompter* before = nullptr;
};

// A program that writes its arguments, one a line, to the file "args.txt" beside it.
inline std::string linkRecorder(const TempFolder& folder)
{
    const std::string script = folder.file("record.sh");
    std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > \"" << folder.file("args.txt")
                          << ".part\"\nmv \"" << folder.file("args.txt") << ".part\" \"" << folder.file("args.txt")
                          << "\"\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    return script;
}

// What the recorder wrote (waiting up to 10 s for the detached program), then forgotten.
inline QString recordedLink(const TempFolder& folder)
{
    QFile file(QString::fromStdString(folder.file("args.txt")));
    QElapsedTimer timer;
    timer.start();
    while (!file.exists() && timer.elapsed() < 10000)
        QTest::qWait(20);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QString text = QString::fromUtf8(file.readAll()).trimmed();
    file.close();
    file.remove();
    return text;
}
