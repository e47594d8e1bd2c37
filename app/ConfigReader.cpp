/*
 * Turns a text file into a series of current lines: nextLine advances, and the getters convert the
 * parameters without consuming them, so one line can be read more than once. The state moves one
 * way, from notOpened through reading to finished. Every getter passes checkOpened first; the
 * numeric ones then go through readOne or readSeveral, which split the text and hand the tokens to
 * convert. Errors end in fail, which exits or leaves the reader finished and empty, so callers of
 * a non-fatal reader need failed() to tell an error from a real zero.
 */
#include "app/ConfigReader.h"

#include "app/EightBitText.h"
#include "app/Prompt.h"
#include "geometry/base/P3D.h"
#include "geometry/meshes/RGBAColor.h"
#include "platform/paths/FilePath.h"

#include <QLocale>
#include <QStringList>

#include <cmath>
#include <cstdlib>

namespace {

constexpr int maxParameterLength = 200;

// The value converts as the getter wants it.
bool convert(const QString& token, bool integer, double& value)
{
    bool ok = false;
    if (integer) {
        const int v = token.toInt(&ok, 10);
        // A double holds every 32-bit integer exactly, so the cast back in getInt loses nothing.
        value = v;
        return ok;
    }
    // The C locale keeps the point as decimal sign whatever the desktop's language.
    const float v = QLocale::c().toFloat(token, &ok);
    value = v;
    // Texts such as "inf" and "nan" can convert successfully, so they are refused here.
    return ok && std::isfinite(v);
}

} // namespace

ConfigReader::ConfigReader(const char* name)
    : fileName(name ? name : "")
{
}

ConfigReader::~ConfigReader()
{
    file.close();
}

void ConfigReader::fail(const QString& text)
{
    promptMessage(PromptIcon::Critical, nullptr, QStringLiteral("VentoraQT - ReadConfig"), text, QMessageBox::Ok);
    // With a fatal reader nothing below runs; the clearing serves the caller that continues. The
    // line number is kept, so it still tells where reading stopped.
    if (fatalFailures)
        std::exit(-1);
    failure = true;
    failureMessage = text;
    file.close();
    state = finished;
    currentLine.clear();
    currentKeyword.clear();
    currentParameters.clear();
}

int ConfigReader::nextLine()
{
    if (state == finished)
        return 0;
    if (state == notOpened) {
        // The name is resolved at the first nextLine, not in the constructor; the message below
        // shows it as the caller gave it.
        file.setFileName(QString::fromLocal8Bit(platform::resolveFilePath(fileName).c_str()));
        if (!file.open(QIODevice::ReadOnly)) {
            fail(QStringLiteral("Datei ") + QString::fromLocal8Bit(fileName.c_str())
                + QStringLiteral(" konnte nicht geöffnet werden!"));
            return 0;
        }
        state = reading;
    }
    while (!file.atEnd()) {
        QByteArray bytes = file.readLine();
        if (bytes.isNull())
            continue;
        // Counted before comments and blank lines are skipped, so that messages give the line an
        // editor shows.
        ++currentLineNumber;
        if (bytes.endsWith('\n'))
            bytes.chop(1);
        if (bytes.endsWith('\r'))
            bytes.chop(1);
        const QString text = fromEightBit(bytes).trimmed();
        if (text.isEmpty() || text.startsWith(QLatin1Char('#')))
            continue;
        // Only a blank ends the keyword; a tab belongs to it.
        const int blank = text.indexOf(QLatin1Char(' '));
        currentLine = text;
        currentKeyword = (blank < 0 ? text : text.left(blank)).toUpper();
        // The cut comes before the trimming, so extra blanks after the keyword use up part of the
        // 200 characters. "Size  1 2" gives the keyword "SIZE" and the parameters "1 2".
        currentParameters = blank < 0 ? QString() : text.mid(blank + 1, maxParameterLength).trimmed();
        return 1;
    }
    currentLine.clear();
    currentKeyword.clear();
    currentParameters.clear();
    file.close();
    state = finished;
    return 0;
}

bool ConfigReader::checkOpened(const char* getter)
{
    // Tested before the state, so that getters called after a failure stay silent instead of
    // opening a second box. After a normal end of file the check passes, and a numeric getter then
    // fails on the empty parameters.
    if (failure)
        return false;
    if (state != notOpened)
        return true;
    fail(QStringLiteral("Funktion '%1()' aufgerufen, bevor\n").arg(QLatin1String(getter))
        + QStringLiteral("Datei mittels 'nextLine()' geöffnet wurde."));
    return false;
}

QString ConfigReader::lineAndKeyword() const
{
    return QStringLiteral("In Zeile %1\nzu Keyword '%2'\n").arg(currentLineNumber).arg(currentKeyword);
}

bool ConfigReader::readOne(Kind kind, double& value)
{
    // Both tables are indexed by Kind and must keep its order: Bool, Int, Float.
    static const char* const getters[] = { "getBool", "getInt", "getFloat" };
    static const char* const pieces[]
        = { "trat beim Lesen des Bools \n", "trat beim Lesen des Integers \n", "trat beim Lesen des Floats \n" };
    const int k = static_cast<int>(kind);
    if (!checkOpened(getters[k]))
        return false;
    const QString simplified = currentParameters.simplified();
    // Built before any call of fail, which clears the keyword the text quotes.
    const QString countMessage = lineAndKeyword() + QStringLiteral("war 1 Parameter gefordert,\n")
        + QStringLiteral("es wurden jedoch keiner / mehr gefunden.");
    if (simplified.isEmpty()) {
        fail(countMessage);
        return false;
    }
    const int blank = simplified.indexOf(QLatin1Char(' '));
    // The first token is converted before surplus ones are reported: "abc 5" gives the conversion
    // message, "7 5" the count message. Bool takes the integer path, so a word like "true" fails.
    if (!convert(blank < 0 ? simplified : simplified.left(blank), kind != Kind::Float, value)) {
        fail(lineAndKeyword() + QLatin1String(pieces[k]) + QStringLiteral("ein Fehler auf."));
        return false;
    }
    if (blank >= 0) {
        fail(countMessage);
        return false;
    }
    return true;
}

bool ConfigReader::readSeveral(int n, bool exact, const char* countPiece, double values[4])
{
    const QStringList tokens = currentParameters.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    int found = 0;
    for (int k = 0; k < n && k < tokens.size(); ++k) {
        if (!convert(tokens[k], false, values[k])) {
            fail(lineAndKeyword() + QStringLiteral("trat bei Parameter Nr.%1\n").arg(k + 1)
                + QStringLiteral("ein Fehler auf."));
            return false;
        }
        ++found;
    }
    // Surplus tokens add one to the count, however many there are: with n = 3, "1 2 3 4 5" is
    // reported as 4 found, while "1 2" is reported as 2.
    const bool rest = tokens.size() > n;
    if (exact && rest)
        ++found;
    if ((exact && (rest || found != n)) || (!exact && found < n)) {
        fail(lineAndKeyword() + QString::fromUtf8(countPiece)
            + QStringLiteral("es wurden jedoch %1 gefunden.").arg(found));
        return false;
    }
    return true;
}

QString ConfigReader::getString()
{
    if (!checkOpened("getString"))
        return QString();
    return currentParameters;
}

bool ConfigReader::getBool()
{
    double v = 0;
    return readOne(Kind::Bool, v) && v != 0;
}

int ConfigReader::getInt()
{
    double v = 0;
    return readOne(Kind::Int, v) ? static_cast<int>(v) : 0;
}

float ConfigReader::getFloat()
{
    double v = 0;
    return readOne(Kind::Float, v) ? static_cast<float>(v) : 0.0f;
}

P3D ConfigReader::getP3D()
{
    double v[4] = {};
    // The order matters: checkOpened shows its own box and stops the evaluation, so the count
    // check cannot add another.
    if (!checkOpened("getP3D") || !readSeveral(3, true, "waren 3 Parameter (für P3D) gefordert,\n", v))
        return P3D();
    return P3D(v[0], v[1], v[2]);
}

RGBAColor ConfigReader::readColour(const char* getter, int n, bool exact, const char* countPiece)
{
    // Alpha starts at 1 because a call with n = 3 leaves the fourth value untouched.
    double v[4] = { 0, 0, 0, 1 };
    if (!checkOpened(getter) || !readSeveral(n, exact, countPiece, v))
        return RGBAColor(0, 0, 0, 1);
    return RGBAColor(static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]),
        n == 4 ? static_cast<float>(v[3]) : 1.0f);
}

RGBAColor ConfigReader::getColor()
{
    return readColour("getColor", 3, true, "waren 3 Parameter (für Color) gefordert,\n");
}

RGBAColor ConfigReader::getColorVar()
{
    return readColour("getColorVar", 3, false, "waren 3 oder 4 Parameter (für Color) gefordert,\n");
}

RGBAColor ConfigReader::getRGBAColor()
{
    return readColour("getRGBAColor", 4, true, "waren 4 Parameter (für RGBAColor) gefordert,\n");
}
