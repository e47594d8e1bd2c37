/*
 * Runs the step in a thread until stop() raises one flag and run() answers with the other.
 */
#include "searchrouting/engines/SearchWorker.h"

#include <chrono>

void SearchWorker::start()
{
    if (thread.joinable())
        return;
    // Both flags are cleared before the thread starts, so a stopped worker can be started again.
    stopRequested = false;
    stopped = false;
    thread = std::thread([this] { run(); });
}

void SearchWorker::run()
{
    while (!stopRequested)
        if (!step || !step())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    stopped = true;
}

void SearchWorker::stop()
{
    if (!thread.joinable())
        return;
    stopRequested = true;
    while (!stopped)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    thread.join();
}
