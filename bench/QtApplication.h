#pragma once

#include "bench/BenchCheck.h"
#include "testsupport/TempFolder.h"

#include <QApplication>

#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

// The application object of the benchmarks that use Qt's GUI: made on first use, on the X server of
// the run (xcb) unless another platform is asked for (offscreen for those that show nothing), and
// destroyed by benchEndQt, which runCheckedBenchmarks calls as it ends (benchAtEnd), while the
// program's statics still stand: an application object among the statics is destroyed after Qt's
// thread storage, and the exit crashed (status 139); the shared main of bench/BenchMain.cpp serves
// these programs too. Whatever holds widgets, GL contexts or the run's files is kept by benchKept and
// destroyed before the application, the last made first.
// Without XDG_RUNTIME_DIR Qt makes its runtime folder in TMPDIR (runtime-<user>) and leaves it there;
// the run then gives it a folder of its own, removed with the application.
inline void benchEndQt();

namespace benchqt {

struct Session {
    std::unique_ptr<TempFolder> runtime;
    std::unique_ptr<QApplication> application;
    std::vector<std::function<void()>> teardown;
};

inline Session& session()
{
    static Session s;
    static const bool endsWithTheRun = (benchAtEnd(benchEndQt), true);
    static_cast<void>(endsWithTheRun);
    return s;
}

} // namespace benchqt

inline QApplication& benchApplication(const char* platform = "xcb")
{
    benchqt::Session& s = benchqt::session();
    if (!s.application) {
        static int argc = 1;
        static char name[] = "benchmark";
        static char* argv[] = { name, nullptr };
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        if (!runtime || !*runtime) {
            s.runtime = std::make_unique<TempFolder>("bench-runtime");
            setenv("XDG_RUNTIME_DIR", s.runtime->path().c_str(), 1);
        }
        setenv("QT_QPA_PLATFORM", platform, 1);
        s.application = std::make_unique<QApplication>(argc, argv);
    }
    return *s.application;
}

// The one object of type T of the run, made on first use (T's constructor makes the application
// when it needs one) and destroyed by benchEndQt before the application.
template<typename T> T& benchKept()
{
    static T* const kept = [] {
        T* made = new T();
        benchqt::session().teardown.push_back([made] { delete made; });
        return made;
    }();
    return *kept;
}

// Destroys the kept objects (the last made first), then the application and the runtime folder.
inline void benchEndQt()
{
    benchqt::Session& s = benchqt::session();
    while (!s.teardown.empty()) {
        const std::function<void()> destroy = std::move(s.teardown.back());
        s.teardown.pop_back();
        destroy();
    }
    s.application.reset();
    s.runtime.reset();
}

// The main of the Qt benchmarks that have one of their own: runCheckedBenchmarks (which ends the
// application), and benchEndQt for one made after it; 1 when an answer disagreed.
inline int runQtBenchmarks(int argc, char** argv)
{
    const int status = runCheckedBenchmarks(argc, argv);
    benchEndQt();
    return status;
}
