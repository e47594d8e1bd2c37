#pragma once

#include <QApplication>

#include <cstdlib>

// The application object of the benchmarks that use widgets: made on first use, on the X server of
// the run (xcb) unless another platform is asked for (offscreen for those that show nothing), and
// kept until the program ends.
inline QApplication& benchApplication(const char* platform = "xcb")
{
    static int argc = 1;
    static char name[] = "benchmark";
    static char* argv[] = { name, nullptr };
    setenv("QT_QPA_PLATFORM", platform, 1);
    static QApplication app(argc, argv);
    return app;
}
