#pragma once

#include <QApplication>

#include <cstdlib>

// The application object of the benchmarks that show widgets: made on first use, on the X server
// of the run (xcb), and kept until the program ends.
inline QApplication& benchApplication()
{
    static int argc = 1;
    static char name[] = "benchmark";
    static char* argv[] = { name, nullptr };
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    static QApplication app(argc, argv);
    return app;
}
