#pragma once

// What the road and dialog tests share: the stand-ins of the companion programs that they put into
// the tool folder, and a prompter that answers the boxes.

#include "app/Prompt.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <deque>

inline QByteArray readRoadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeRoadFile(const QString& path, const QByteArray& bytes, bool executable = false)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return false;
    file.close();
    return !executable || file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
}

// The map compiler's stand-in: copies the -i document to the -o path; $ROAD_STUB_MODE makes it
// fail, hang or write nothing.
inline const char* const kCompilerStub = R"(#!/bin/sh
while [ $# -gt 0 ]; do
  case "$1" in -i) in="$2"; shift;; -o) out="$2"; shift;; esac; shift
done
case "$ROAD_STUB_MODE" in
  fail) exit 3;;
  hang) sleep 30;;
  empty) : > "$out"; exit 0;;
esac
cp "$in" "$out"
)";

// Answers the boxes from a queue (Yes when it is empty) and remembers their texts.
class RoadPrompter : public Prompter {
public:
    RoadPrompter() { before = setPrompter(this); }
    ~RoadPrompter() override { setPrompter(before); }
    QMessageBox::StandardButton message(PromptIcon, QWidget*, const QString& title, const QString& text,
        QMessageBox::StandardButtons buttons, QMessageBox::StandardButton) override
    {
        texts << title + ": " + text;
        if (!answers.empty()) {
            const QMessageBox::StandardButton a = answers.front();
            answers.pop_front();
            return a;
        }
        return buttons.testFlag(QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok;
    }
    std::deque<QMessageBox::StandardButton> answers;
    QStringList texts;

private:
    Prompter* before = nullptr;
};
