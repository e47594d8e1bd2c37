// Boxwright: "-i <POI document> -o <box set file>" converts in batch; any other command line opens
// the window.
#include "tools/boxwright/BoxSetWriter.h"
#include "tools/boxwright/BoxwrightWindow.h"

#include <QApplication>
#include <QCoreApplication>

#include <cstdio>
#include <cstring>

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
    QApplication application(argc, argv);
    BoxwrightWindow window;
    window.show();
    return application.exec();
}
