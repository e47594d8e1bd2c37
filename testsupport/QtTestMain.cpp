// main() of the test executables that need a QApplication (widgets, undo stacks, signals).
// Without a display setting the tests run on Qt's offscreen platform, so that listing and running
// them works the same from CTest, a terminal or CI.
#include <QApplication>

#include <cstdlib>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // A phone link window that searches sends its datagrams to this machine only.
    setenv("VENTORA_PHONELINK_BROADCAST", "127.0.0.1", 1);
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
