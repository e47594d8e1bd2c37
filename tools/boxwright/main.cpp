// Boxwright: "-i <POI document> -o <box set file>" converts in batch; any other command line opens
// the window.
#include "tools/boxwright/BoxSetWriter.h"
#include "tools/boxwright/BoxwrightWindow.h"

#include <QApplication>
#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

QtMessageHandler boxwrightQtHandler = nullptr;
QStringList boxwrightHeldMessages;

// While the application object is made, a fatal message means that no window system could be
// reached: Qt would abort with its plugin message. Say what Boxwright needs instead, and end.
void boxwrightStartHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtFatalMsg) {
        // The platform plugin's own complaints lead up to the fatal message, which becomes ours:
        // they are held back until the application stands.
        if (context.category && std::strncmp(context.category, "qt.qpa", 6) == 0)
            boxwrightHeldMessages << QString::fromLatin1(context.category) + ": " + message;
        else
            boxwrightQtHandler(type, context, message);
        return;
    }
    const char* display = std::getenv("DISPLAY");
    std::fprintf(stderr,
        "Boxwright: the window needs a display, and none could be opened (DISPLAY %s%s%s).\n"
        "Without a display, convert in batch: Boxwright -i <POI document> -o <box set file>\n",
        display && *display ? "is \"" : "is not set", display && *display ? display : "",
        display && *display ? "\"" : "");
    std::fflush(stderr);
    std::_Exit(1);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 5 && std::strcmp(argv[1], "-i") == 0 && std::strcmp(argv[3], "-o") == 0) {
        QCoreApplication application(argc, argv);
        QString error;
        if (BoxSetWriter().convert(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[4]), error))
            return 0;
        std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
        return 1;
    }
    boxwrightQtHandler = qInstallMessageHandler(boxwrightStartHandler);
    QApplication application(argc, argv);
    qInstallMessageHandler(boxwrightQtHandler);
    for (const QString& held : boxwrightHeldMessages)
        std::fprintf(stderr, "%s\n", held.toLocal8Bit().constData());
    BoxwrightWindow window;
    window.show();
    return application.exec();
}
