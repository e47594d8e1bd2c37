#pragma once

#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFD/RegionalSettingsFDTA/RegionalSettingsFDTA.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFD/RegionalSettingsFDTA/RouteNumberRulesFDTA.h"

// A TeleAtlas-family country object: a country rule class joined with the TeleAtlas supplier part,
// classifying route numbers by the country's rules and loading the country's pictogram set (none for
// a null set name).
template<class Rules> class CountrySettingsFDTA : public Rules, public RegionalSettingsFDTA {
public:
    CountrySettingsFDTA(const RouteNumberRulesFDTA& routeNumbers, const char* pictogramSet)
        : m_routeNumbers(&routeNumbers)
        , m_pictogramSet(pictogramSet)
    {
    }

    int32_t ClassifyRouteNumber(uint32_t type, const ZtString& text) const override
    {
        return ClassifyRouteNumberFDTA(*m_routeNumbers, type, text);
    }

    void LoadSignpostPictograms(ZtString folder) override
    {
        if (m_pictogramSet != nullptr)
            LoadPictogramFiles(folder, ZtString(m_pictogramSet));
    }

private:
    const RouteNumberRulesFDTA* m_routeNumbers; // static tables
    const char* m_pictogramSet;
};
