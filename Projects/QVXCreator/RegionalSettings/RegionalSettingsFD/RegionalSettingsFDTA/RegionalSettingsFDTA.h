#pragma once

#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFD/RegionalSettingsFD.h"
#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

#include "ZtString/ZtString.h"
#include "ZtString/ZtStringArray.h"

#include <cstdint>

// The TeleAtlas supplier part of a country settings object: route number classes, populations,
// signpost pictograms and the repair of signpost route numbers. Failed checks go to the assertion
// handler and every operation still returns its documented result.
class RegionalSettingsFDTA : public RegionalSettingsFD {
public:
    RegionalSettingsFDTA();
    ~RegionalSettingsFDTA() override;

    // The route number class (1 to 6 in the country tables, 0 not classified) of a route number type
    // and its text, for the map release of the cluster database.
    virtual int32_t ClassifyRouteNumber(uint32_t type, const ZtString& text) const = 0;
    // The population of a population class (0..12); the smallest importance below 99 places it
    // within the class's range. Classes 1, 3, 6, 9 and out-of-range classes are reported and give 0.
    virtual int32_t GetPopulation(int32_t populationClass, const WkArrayExtL<uint8_t>& importances) const;
    // Pictogram index of the ".trl" list (fromTrl) or the ".uni" list: false and name unchanged for
    // an index beyond the list.
    virtual bool GetPictogramName(uint8_t index, bool fromTrl, ZtString& name) const;
    // Whether a road name is kept.
    virtual bool AcceptsRoadName(const ZtString& name) const;
    // Loads the pictogram names of the country's set from the folder (LoadPictogramFiles).
    virtual void LoadSignpostPictograms(ZtString folder) = 0;
    // Repairs a signpost route number text in place and returns it; the default leaves it.
    virtual ZtString& PostProcessSignpost(ZtString& text, int32_t routeNumberClass) const;
    // Puts the network prefix of a route number class in front of a route number and returns it;
    // the default leaves it.
    virtual ZtString& AddRouteNumberPrefix(ZtString& routeNumber, uint8_t routeNumberClass) const;

protected:
    // Appends the non-empty lines of folder/SignpostIcons/<setName>.uni and .trl (UTF-16 text, byte
    // order by mark, little-endian without one) to the two lists. A ".uni" file that cannot be opened
    // is logged; a missing ".trl" file is not.
    void LoadPictogramFiles(const ZtString& folder, const ZtString& setName);

    ZtStringArray m_pictogramsUni;
    ZtStringArray m_pictogramsTrl;
};
