/*
 * Takes a small set of SQL-like statements and turns them into a workbook with one sheet. open()
 * just notes the file name, execute() parses CREATE TABLE and INSERT with a Scanner and gathers
 * columns and rows in memory, and close() writes everything at once. The calls must come in that
 * order, with CREATE before the first INSERT. A statement that fails leaves the table and the rows
 * gathered so far as they were.
 */
#include "platform/spreadsheet/SpreadsheetSink.h"

#include "platform/files/FileReplacement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <xlsxwriter.h>

namespace {

// A cursor over one statement.
class Scanner {
public:
    explicit Scanner(const QByteArray& text)
        : s(QString::fromUtf8(text))
    {
    }

    void skipBlanks()
    {
        while (i < s.size() && s[i].isSpace())
            ++i;
    }
    bool atEnd()
    {
        skipBlanks();
        return i >= s.size();
    }
    // The keyword (any letter case) followed by a blank, bracket or the end.
    bool keyword(const char* word)
    {
        // Blanks are skipped even when the word does not match, but the word itself is then left
        // in place. This lets execute() try CREATE and then INSERT at the same spot.
        skipBlanks();
        const QString w = QString::fromLatin1(word);
        if (s.mid(i, w.size()).compare(w, Qt::CaseInsensitive) != 0)
            return false;
        const int after = i + w.size();
        // The word must end here, so CREATED is not taken for CREATE.
        if (after < s.size() && (s[after].isLetterOrNumber() || s[after] == QLatin1Char('_')))
            return false;
        i = after;
        return true;
    }
    bool symbol(char c)
    {
        skipBlanks();
        if (i < s.size() && s[i] == QLatin1Char(c)) {
            ++i;
            return true;
        }
        return false;
    }
    // A plain name (letters, digits, "_") or a bracketed one.
    bool name(QString& out)
    {
        skipBlanks();
        // symbol() has already stepped over the bracket when bracketed() starts.
        if (symbol('['))
            return bracketed(out);
        const int start = i;
        while (i < s.size() && (s[i].isLetterOrNumber() || s[i] == QLatin1Char('_')))
            ++i;
        out = s.mid(start, i - start);
        return !out.isEmpty();
    }
    bool number(double& out)
    {
        skipBlanks();
        const int start = i;
        while (i < s.size()
            && (s[i].isDigit() || s[i] == QLatin1Char('.') || s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+')
                || s[i] == QLatin1Char('e') || s[i] == QLatin1Char('E')))
            ++i;
        bool ok = false;
        // The C locale keeps the point as decimal sign whatever the user's settings are. Empty
        // text, as before a stray comma, also fails here.
        out = QLocale::c().toDouble(s.mid(start, i - start), &ok);
        return ok;
    }

private:
    // After "[": up to the closing "]", where "]]" stands for one "]".
    bool bracketed(QString& out)
    {
        out.clear();
        while (i < s.size()) {
            if (s[i] == QLatin1Char(']')) {
                // The doubled bracket must be looked for before the closing one: [a]]b] gives a]b.
                // Text that ends without a closing bracket fails.
                if (i + 1 < s.size() && s[i + 1] == QLatin1Char(']')) {
                    out += QLatin1Char(']');
                    i += 2;
                    continue;
                }
                ++i;
                return true;
            }
            out += s[i++];
        }
        return false;
    }

    QString s;
    int i = 0;
};

} // namespace

// Always answers false, so a caller can note the reason and leave in one statement.
bool SpreadsheetSink::fail(const QString& message)
{
    error = message;
    return false;
}

bool SpreadsheetSink::open(const QString& name)
{
    // A second open is refused before anything is cleared, so the rows of the open file survive
    // it.
    if (opened)
        return fail(QStringLiteral("already open"));
    if (name.isEmpty())
        return fail(QStringLiteral("no file name"));
    // Nothing is created on disk yet; a path that cannot be written shows up in close().
    opened = true;
    fileName = name;
    table.clear();
    columnNames.clear();
    rows.clear();
    error.clear();
    return true;
}

bool SpreadsheetSink::execute(const QByteArray& statement)
{
    if (!opened)
        return fail(QStringLiteral("not open"));
    Scanner in(statement);
    QString name;
    if (in.keyword("CREATE")) {
        if (!table.isEmpty())
            return fail(QStringLiteral("one table per file"));
        if (!in.keyword("TABLE") || !in.name(name) || !in.symbol('('))
            return fail(QStringLiteral("malformed CREATE TABLE"));
        QStringList names;
        // The loop runs at least once and again after each comma, so an empty list and a trailing
        // comma are both malformed.
        do {
            QString column;
            if (!in.name(column) || !in.keyword("NUMBER"))
                return fail(QStringLiteral("malformed column"));
            // INSERT finds a column by its name, so a name must be unique. Names are compared
            // letter for letter, unlike keywords.
            if (names.contains(column))
                return fail(QStringLiteral("column %1 given twice").arg(column));
            names << column;
        } while (in.symbol(','));
        if (!in.symbol(')') || !in.atEnd())
            return fail(QStringLiteral("malformed CREATE TABLE"));
        // The table is taken over after the last check, so a malformed CREATE can be followed by a
        // correct one.
        table = name;
        columnNames = names;
        return true;
    }
    if (in.keyword("INSERT")) {
        if (!in.keyword("INTO") || !in.name(name) || !in.symbol('('))
            return fail(QStringLiteral("malformed INSERT"));
        if (table.isEmpty() || name != table)
            return fail(QStringLiteral("no table %1").arg(name));
        // Holds the column index for each name in the INSERT's own order. With columns a and b,
        // INSERT INTO t (b, a) VALUES (1, 2) gives targets 1, 0 and the row a = 2, b = 1.
        std::vector<int> targets;
        do {
            QString column;
            if (!in.name(column))
                return fail(QStringLiteral("malformed column"));
            const int index = columnNames.indexOf(column);
            if (index < 0)
                return fail(QStringLiteral("no column %1").arg(column));
            targets.push_back(index);
        } while (in.symbol(','));
        if (!in.symbol(')') || !in.keyword("VALUES") || !in.symbol('('))
            return fail(QStringLiteral("malformed INSERT"));
        // Columns the statement does not list get no entry, and close() then leaves their cells
        // empty instead of writing 0.
        std::map<int, double> row;
        std::size_t k = 0;
        do {
            double value = 0;
            // The count is tested first, so a surplus value cannot index past targets. Too few
            // values are caught after the loop.
            if (k >= targets.size() || !in.number(value))
                return fail(QStringLiteral("malformed value"));
            row[targets[k++]] = value;
        } while (in.symbol(','));
        if (k != targets.size() || !in.symbol(')') || !in.atEnd())
            return fail(QStringLiteral("malformed INSERT"));
        rows.push_back(std::move(row));
        return true;
    }
    return fail(QStringLiteral("unsupported statement"));
}

bool SpreadsheetSink::close()
{
    if (!opened)
        return fail(QStringLiteral("not open"));
    // Set before any check, so that a failed close also ends the session and open() can be called
    // again.
    opened = false;
    if (table.isEmpty())
        return fail(QStringLiteral("no table"));
    // libxlsxwriter writes the workbook by name into a fresh temporary beside the file, which
    // replaces the file (its mode and link kept) only when complete.
    platform::FileReplacement replacement(QFile::encodeName(fileName).toStdString());
    if (!replacement.open())
        return fail(QStringLiteral("cannot create %1").arg(fileName));
    lxw_workbook* book = workbook_new(replacement.temporaryPath().c_str());
    if (!book)
        return fail(QStringLiteral("cannot create %1").arg(QString::fromStdString(replacement.temporaryPath())));
    // Sheet names are limited to 31 characters and some signs; a name the library refuses gets
    // its default name.
    const QByteArray sheetName = table.left(31).toUtf8();
    lxw_worksheet* sheet = workbook_add_worksheet(book, sheetName.constData());
    if (!sheet)
        sheet = workbook_add_worksheet(book, nullptr);
    // The column names take sheet row 0, so the first data row goes to row 1.
    for (int c = 0; c < columnNames.size(); ++c)
        worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(c), columnNames[c].toUtf8().constData(), nullptr);
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (const auto& cell : rows[r])
            worksheet_write_number(
                sheet, static_cast<lxw_row_t>(r + 1), static_cast<lxw_col_t>(cell.first), cell.second, nullptr);
    // This call writes the file and also frees the workbook, so book and sheet must not be used
    // after it, whatever the result.
    const lxw_error result = workbook_close(book);
    if (result != LXW_NO_ERROR)
        return fail(QStringLiteral("cannot write %1: %2").arg(fileName, QString::fromUtf8(lxw_strerror(result))));
    // The commit has to wait until the library has finished the temporary file. The error returns
    // above leave without reaching it.
    if (!platform::commitInPlace(replacement))
        return fail(QStringLiteral("cannot write %1").arg(fileName));
    return true;
}
