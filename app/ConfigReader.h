#pragma once

#include <QFile>
#include <QString>

#include <string>

class P3D;
struct RGBAColor;

// Reads a keyword text file (the 3D view's settings file) one line at a time and converts the
// parameters of the current line on request. A line is a keyword, then after the first blank its
// parameters (at most 200 characters); "#" starts a comment line, blank lines are skipped, and every
// physical line counts for the line numbers of the messages. Keywords compare in upper case;
// parameters keep their case. The file is opened by the first nextLine and read front to back once;
// its bytes are UTF-8 or else Windows-1252 (EightBitText.h).
//
// Errors: strict. A file that does not open, a parameter that does not convert and a wrong number of
// parameters are shown in a critical box titled "VentoraQT - ReadConfig" (through the prompt layer)
// that names the line and the keyword. A fatal reader (the default: the program's start) then ends
// the process with exit status -1. A reader made non-fatal (a scene rebuild, which must not end the
// running program) stops instead: failed() is set, every later nextLine answers 0 and the getters
// answer their zero value; the caller drops what it read.
//
// GUI thread only (the box); one reader per file.
class ConfigReader {
public:
    // Stores the name; nothing is opened yet.
    explicit ConfigReader(const char* fileName);
    ~ConfigReader();
    ConfigReader(const ConfigReader&) = delete;
    ConfigReader& operator=(const ConfigReader&) = delete;

    // 1 when a keyword line was found, 0 at the end (the file is then closed, and line, keyword and
    // parameters are empty).
    int nextLine();
    // The current keyword equals k exactly; callers pass upper-case names.
    bool isKeyword(const QString& k) const { return currentKeyword == k; }

    // The parameter text as it stands (trimmed; may be empty).
    QString getString();
    // Exactly one decimal integer; 0 is false, any other value true.
    bool getBool();
    // Exactly one decimal integer of 32 bits with an optional sign.
    int getInt();
    // Exactly one number, converted at single precision.
    float getFloat();
    // Exactly three numbers x y z, each read at single precision.
    P3D getP3D();
    // Exactly three numbers red green blue; alpha 1.
    RGBAColor getColor();
    // The first three numbers red green blue (alpha 1); what follows the third is not read.
    RGBAColor getColorVar();
    // Exactly four numbers red green blue alpha.
    RGBAColor getRGBAColor();

    // See the class comment; true from construction.
    void setFatal(bool fatal) { fatalFailures = fatal; }
    bool failed() const { return failure; }
    // The text of the failure's box; empty while none happened.
    const QString& failureText() const { return failureMessage; }

    int lineNumber() const { return currentLineNumber; }
    const QString& line() const { return currentLine; }
    const QString& keyword() const { return currentKeyword; }
    const QString& parameters() const { return currentParameters; }

private:
    enum State { notOpened = 0, reading = 1, finished = 2 };
    enum class Kind { Bool, Int, Float };

    // The box; then the end of the process, or the stop of the reader.
    void fail(const QString& text);
    // False (after the box) when no line was read yet.
    bool checkOpened(const char* getter);
    QString lineAndKeyword() const;
    bool readOne(Kind kind, double& value);
    // Converts the first n values; false after a failure. With exact, text after the n-th value is a
    // count failure (it counts as one more value found).
    bool readSeveral(int n, bool exact, const char* countPiece, double values[4]);
    // A colour of n values (alpha 1 for three); black after a failure.
    RGBAColor readColour(const char* getter, int n, bool exact, const char* countPiece);

    std::string fileName;
    State state = notOpened;
    int currentLineNumber = 0;
    QString currentLine;
    QString currentKeyword;
    QString currentParameters;
    QFile file;
    bool fatalFailures = true;
    bool failure = false;
    QString failureMessage;
};
