#pragma once

#include <ace/Activation_Queue.h>
#include <ace/Method_Request.h>
#include <ace/Task.h>

// An active object: a task with a queue of method requests, served in order by one thread of its
// own once open has run. The thread writes "(%t) calling method object" through ACE's logger before
// each call, deletes each request after its call, and ends when a call answers -1.
//
// Threads: requests may be queued from any thread. The destructor asks a running thread to end
// (after the requests already queued) and waits for it, so that it never outlives the object.
class Manager : public ACE_Task<ACE_MT_SYNCH> {
public:
    Manager() = default;
    // Ends the thread when it runs; requests still queued are deleted unserved.
    ~Manager() override;

    // Starts the thread; 0 on success, -1 when it cannot start or runs already.
    int open(void* arguments = nullptr) override;
    // Queues the request (the queue owns it from here); -1 when it cannot be queued.
    int enqueue(ACE_Method_Request* request);
    // The service loop of the thread.
    int svc() override;
    bool isRunning() { return thr_count() > 0; }

private:
    ACE_Activation_Queue activationQueue;
};
