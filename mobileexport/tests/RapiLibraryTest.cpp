// The Windows CE connection against the stand-in library, whose initialisation answers at once, late
// or never: the wait for it is bounded.
#include "mobileexport/RapiLibrary.h"
#include "mobileexport/RapiHelper.h"

#include "testsupport/TempFolder.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

namespace rapi_library_test {

namespace {

// Milliseconds the call took, and its answer.
long long timed(const std::function<bool()>& call, bool& answer)
{
    const auto start = std::chrono::steady_clock::now();
    answer = call();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

// The library is loaded once a process: this suite runs in a process of its own, as the
// initialisation that never answers stays pending there.
TEST(RapiLibraryTest, TheDeviceIsWaitedForAtMostTwoSeconds)
{
    TempFolder device("rapi");
    qputenv("VENTORA_CE_LIBRARY", VENTORA_CE_STANDIN);
    qputenv("VENTORA_CE_STANDIN_ROOT", QByteArray::fromStdString(device.path().string()));
    RapiLibrary* rapi = RapiLibrary::instance();
    const auto connect = [&] { return rapi->connect(); };

    struct Case {
        const char* delay; // of the initialisation's answer
        bool connects;
        long long atLeastMs, atMostMs;
    };
    const Case cases[] = {
        { "", true, 0, 1000 },
        { "300", true, 250, 2000 },
        { "2600", false, 1900, 3500 },
    };
    for (const Case& c : cases) {
        qputenv("VENTORA_CE_STANDIN_INIT_DELAY_MS", c.delay);
        bool connected = false;
        const long long ms = timed(connect, connected);
        EXPECT_EQ(connected, c.connects) << c.delay;
        EXPECT_GE(ms, c.atLeastMs) << c.delay;
        EXPECT_LE(ms, c.atMostMs) << c.delay;
        if (connected)
            rapi->disconnect();
    }

    // The late answer of the last case is taken by the next connection, without a second
    // initialisation.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    qputenv("VENTORA_CE_STANDIN_INIT_DELAY_MS", "600000");
    bool connected = false;
    EXPECT_LE(timed(connect, connected), 500);
    EXPECT_TRUE(connected);
    rapi->disconnect();

    // A device that never answers: every user gets its answer after about two seconds.
    const std::function<bool()> users[] = {
        connect,
        [&] { return rapi->isConnected(); },
        [] { return RapiHelper::deviceFileExists("\\file.txt"); },
        [] { return !RapiHelper::storageCardFolders().isEmpty(); },
    };
    for (const auto& user : users) {
        bool answer = true;
        const long long ms = timed(user, answer);
        EXPECT_FALSE(answer);
        EXPECT_GE(ms, 1900);
        EXPECT_LE(ms, 3500);
    }
}

} // namespace rapi_library_test
