#pragma once

#include <QString>

#include <cstdint>

class ConfigManager;
class QTranslator;

// The program's start-up sequence and the values it leaves behind.

// The command line after the program path: "/torvik" and "/torvik2" set the edition switches
// (compared byte for byte, whole); "/open" makes the next argument the file (a trailing "/open"
// does nothing); any other argument is the file, a later one replacing an earlier one.
struct CommandLine {
    bool firstEdition = false; // "/torvik"
    bool secondEdition = false; // "/torvik2"
    QString file;
};
CommandLine parseCommandLine(int argc, char** argv);

// The machine's physical memory in bytes, at most 2^32 - 1 (the design's 32-bit count).
std::uint32_t totalPhysicalMemory();
// 60 % of the byte count, truncated.
std::uint32_t textureMemoryBudgetFor(std::uint32_t physicalBytes);
// The ECW decoder's cache in bytes from TEXTURECACHE: N x 1024 for N of 0 or more, else 102400.
// There is no ECW decoder here; the value is only kept (ecwCacheSize).
int ecwCacheSizeFor(int textureCache);
// The translation file: base + "_" + language code + ".qm" when the product has more than one
// language, else base + ".qm".
QString translationFileName(const QString& base, int languageCount, const QString& languageCode);
// The product's languages as the start-up names them when the set one is none of them:
// "Deutsch 1031, English 1033" (names and identifiers in table order).
QString knownLanguagesText(const ConfigManager& config);
// The splash picture: "titel_" + language code + ".f3d" with more than one language, else
// "titel_de.f3d".
QString splashImageName(int languageCount, const QString& languageCode);

// Values the sequence sets, read by other parts of the program.
extern QTranslator* appTranslator; // the installed translation; the training link swaps it
extern QString translationBaseName; // QMFILE of the product
extern std::uint32_t textureMemoryBudget;
extern int ecwCacheSize;

// The whole life of the program in the GUI thread: reads the command line, the product list and
// the user settings, installs the translation, asks for the data medium, shows the splash, builds
// the engines and the main window through the installed ShellServices, starts the frame driver,
// checks OpenGL, opens a file from the command line, offers an update and runs the event loop.
// Never returns: the process ends with exit code 1 when the product list can't be read, when the
// data medium prompt is cancelled or when the frame driver can't start (IdleLoop), and with 0
// (_exit, without static destructors) after the event loop. Message boxes and the file dialog go
// through the prompt layer. An application object made before (the tests make one) is used as it
// is.
[[noreturn]] void runVentora(int argc, char** argv);
