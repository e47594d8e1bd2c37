/*
 * Runs queued requests one after another on a single thread, started by open and ended by a
 * request whose call answers -1. The destructor sends such a request through the same queue, so
 * earlier ones are served first.
 */
#include "engine3d/terrain/Manager.h"

#include <ace/Log_Msg.h>

#include <memory>

namespace {

// The request that ends the service loop.
class EndRequest : public ACE_Method_Request {
public:
    int call() override { return -1; }
};

} // namespace

Manager::~Manager()
{
    if (thr_count() > 0)
        activationQueue.enqueue(new EndRequest);
    // The thread must be gone before the queue it reads is destroyed with this object.
    wait();
    // Whatever is left was never served.
    while (!activationQueue.is_empty())
        delete activationQueue.dequeue();
}

int Manager::open(void*)
{
    if (thr_count() > 0)
        return -1;
    return activate(THR_NEW_LWP | THR_JOINABLE, 1) == 0 ? 0 : -1;
}

int Manager::enqueue(ACE_Method_Request* request)
{
    return activationQueue.enqueue(request) == -1 ? -1 : 0;
}

int Manager::svc()
{
    for (;;) {
        std::unique_ptr<ACE_Method_Request> request(activationQueue.dequeue());
        if (!request)
            return -1;
        ACE_DEBUG((LM_DEBUG, "(%t) calling method object\n"));
        if (request->call() == -1)
            return 0;
    }
}
