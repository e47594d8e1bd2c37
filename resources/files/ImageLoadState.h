#pragma once

#include <condition_variable>
#include <mutex>

// One step of an image resource that other threads wait for: a mutex, a condition bound to it, a
// done flag and an ok flag. Whoever ends the step sets done before it signals, and every waiter
// re-checks done when it wakes.
struct LoadEvent {
    std::mutex mutex;
    std::condition_variable condition;
    bool done = false;
    bool ok = false;

    // Sets ok and done under the mutex and wakes every waiter.
    void finish(bool succeeded)
    {
        {
            std::lock_guard<std::mutex> guard(mutex);
            ok = succeeded;
            done = true;
        }
        condition.notify_all();
    }
    void waitDone()
    {
        std::unique_lock<std::mutex> guard(mutex);
        condition.wait(guard, [this] { return done; });
    }
    bool isOk()
    {
        std::lock_guard<std::mutex> guard(mutex);
        return ok;
    }
};

// The events of one opened image resource.
struct ImageLoadState {
    // Done when readHeader has finished, ok when it succeeded.
    LoadEvent header;
    // Its mutex guards the installing of a decoded image; done when a full decode finished, ok when
    // it produced pixels.
    LoadEvent pixels;
    // Its mutex is held for the whole of one copyPixels call, so that the copies of one resource
    // never overlap; ok holds the result of the last copy.
    LoadEvent copy;
};
