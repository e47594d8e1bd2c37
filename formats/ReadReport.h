#pragma once

#include <QList>
#include <QString>

// What an import left unread of a file: the lines it could not read, each with its reason (the
// first few kept, every one counted), and what it did read, so that a file read in part or not at
// all says where and why.
class ReadReport {
public:
    // One line (counted from 1) left out; a line given again right after itself counts once.
    void skipped(int line, const QString& reason);
    // Lines first to last left out for one reason.
    void skippedLines(int first, int last, const QString& reason);
    // What was read, as the text after "Gelesen: ".
    void setRead(const QString& what) { readText = what; }

    bool isEmpty() const { return count == 0; }
    int skippedCount() const { return count; }
    // "Gelesen: <what>.", "Nicht gelesen:" and a line "Zeile <n>: <reason>" for each kept entry,
    // then how many more there were; empty when nothing was left out.
    QString text() const;

    static constexpr int keptEntries = 5;

private:
    struct Entry {
        int first;
        int last;
        QString reason;
    };
    QList<Entry> kept;
    int count = 0;
    int lastLine = 0;
    QString readText;
};
