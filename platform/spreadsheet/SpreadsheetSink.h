#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>
#include <vector>

// A spreadsheet file filled by table statements, in place of a database driver for spreadsheets.
// It accepts exactly two statement shapes, with column names in brackets ("]" doubled inside one):
//   CREATE TABLE <table> ([<column>] NUMBER, [<column>] NUMBER, ...)
//   INSERT INTO <table> ([<column>],[<column>],...) VALUES (<number>,<number>,...)
// One table per file: the sheet is named after it, its first row holds the column names, each
// insert adds a row below; a column an insert does not name stays empty in that row. Numbers are
// read in the C locale. The workbook (Office Open XML) is written by close(), to a temporary file
// that then replaces the target, so a failed export never leaves half a file under the name.
//
// Error channel: false from open, execute and close, with lastError() saying why.
class SpreadsheetSink {
public:
    SpreadsheetSink() = default;
    SpreadsheetSink(const SpreadsheetSink&) = delete;
    SpreadsheetSink& operator=(const SpreadsheetSink&) = delete;
    ~SpreadsheetSink() = default;

    // Starts a workbook for the file; false when one is open already or the name is empty.
    bool open(const QString& fileName);
    bool isOpen() const { return opened; }
    // Runs one statement; false (and nothing changed) for a statement of another shape, a second
    // table, an unknown table or column, or a number that does not parse.
    bool execute(const QByteArray& statement);
    // Writes the workbook; false when there is no table or the file cannot be written. The sink is
    // closed afterwards in either case.
    bool close();
    QString lastError() const { return error; }

    // What the statements built, for tests and callers that check before writing.
    QString tableName() const { return table; }
    QStringList columns() const { return columnNames; }
    int rowCount() const { return static_cast<int>(rows.size()); }

private:
    bool fail(const QString& message);

    bool opened = false;
    QString fileName;
    QString table;
    QStringList columnNames;
    std::vector<std::map<int, double>> rows; // column index -> value
    QString error;
};
