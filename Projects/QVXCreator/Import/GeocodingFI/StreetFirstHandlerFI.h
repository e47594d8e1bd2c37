#pragma once

#include "Projects/WkCommon/UtilProcs/WkObject.h"

class PermanentStorage;

// The street-first records of the geocoding stage: the streets of every country grouped under the
// keys by which a street name is searched before its city, each group with an id from the permanent
// store. The stage runs it once, after the phonemes.
class StreetFirstHandlerFI : public WkObject {
public:
    StreetFirstHandlerFI() = default;
    ~StreetFirstHandlerFI() override;

    // The base writes nothing.
    virtual void Run();

    // Not owned: the store of the run, open while Run runs.
    void SetPermanentStorage(PermanentStorage* store) { m_permanentStore = store; }
    PermanentStorage* GetPermanentStorage() const { return m_permanentStore; }

private:
    PermanentStorage* m_permanentStore = nullptr;
};
