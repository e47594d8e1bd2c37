#pragma once

#include "Projects/Database/ObjectDb/dbTypes.h"
#include "Projects/WkCommon/UtilProcs/WkObject.h"

#include <cstdint>

class DbAdministrative;
class DbStreet;
class PermanentStorage;
class RegionalSettingsFI;

// The street-first records of the geocoding stage: the streets of every country grouped under the
// keys by which a street name is searched before its city (the country settings' street name texts),
// by export zone and, where the country settings say so, by state. Each record gets the store's
// street name id of its key in its low 24 bits and the state's number in the top 8. The step rebuilds
// the records from scratch; the stage runs it once, after the phonemes.
//
// Broken expectations go to the assertion handler (source "StreetFirstHandlerFI") and the step goes
// on; database errors raise dbException, the store's PSTException.
class StreetFirstHandlerFI : public WkObject {
public:
    StreetFirstHandlerFI() = default;
    ~StreetFirstHandlerFI() override;

    // The whole step. False, after an error line, when the store hands out a street name id that does
    // not fit in 24 bits: it would run into the state number, so the step stops there.
    virtual bool Run();

    // Not owned: the store of the run, open while Run runs.
    void SetPermanentStorage(PermanentStorage* store) { m_permanentStore = store; }
    PermanentStorage* GetPermanentStorage() const { return m_permanentStore; }

    // The export zone of the order-8 area above the street's unit (0 without one).
    static uint32_t GetExportZone(dbReference<DbStreet> street);
    // The area below the country that holds the street's unit (null without one).
    static dbReference<DbAdministrative> GetState(dbReference<DbStreet> street);
    // The position of the state among the country's children; a position above 254, and a state the
    // country does not list (which gives 0), are reported.
    static uint8_t GetStateNumber(dbReference<DbAdministrative> country, dbReference<DbAdministrative> state);

protected:
    bool FileStreetsOfCountry(dbReference<DbAdministrative> country, const RegionalSettingsFI& settings);

private:
    PermanentStorage* m_permanentStore = nullptr;
};
