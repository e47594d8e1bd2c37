// main() of the application shell's tests: the program's own application object stands in for the
// plain QApplication of the other test executables, on Qt's offscreen platform unless one is set.
#include "app/KtApplication.h"

#include <cstdlib>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    KtApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    // The start-up ends the process through exit(): a forked child would run the parent's static
    // destructors (scratch folders among them). Each death test runs in a fresh process instead.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    return RUN_ALL_TESTS();
}
