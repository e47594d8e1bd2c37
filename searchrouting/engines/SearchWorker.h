#pragma once

#include <atomic>
#include <functional>
#include <thread>

// The worker thread of a search engine: it runs the engine's step (one queued request) over and
// over, sleeping 1 ms whenever the step found nothing to do. Without a step it only waits. stop
// asks the worker to end and waits in 1 ms steps until it has acknowledged, then joins it.
class SearchWorker {
public:
    SearchWorker() = default;
    ~SearchWorker() { stop(); }
    SearchWorker(const SearchWorker&) = delete;
    SearchWorker& operator=(const SearchWorker&) = delete;

    // step answers whether it did any work; set before start.
    void setStep(std::function<bool()> work) { step = std::move(work); }
    void start();
    void stop();
    bool isRunning() const { return thread.joinable(); }

private:
    void run();

    std::atomic<bool> stopRequested { false };
    std::atomic<bool> stopped { false };
    std::thread thread;
    std::function<bool()> step;
};
