#pragma once

#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFD/RegionalSettingsFDNT/RegionalSettingsFDNT.h"

// A NAVTEQ-family country object: a country rule class joined with the NAVTEQ supplier part.
template<class Rules> class CountrySettingsFDNT : public Rules, public RegionalSettingsFDNT {
};

// The supplier answers of the USA and its territories: hierarchy flags true, false, true and no
// "GC" areas.
template<class Rules> class USTerritorySettingsFDNT : public CountrySettingsFDNT<Rules> {
public:
    bool GetAdminHierarchyFlag1() const override { return true; }
    bool GetAdminHierarchyFlag2() const override { return false; }
    bool GetAdminHierarchyFlag3() const override { return true; }
    bool AcceptsGCAreas() const override { return false; }
};
