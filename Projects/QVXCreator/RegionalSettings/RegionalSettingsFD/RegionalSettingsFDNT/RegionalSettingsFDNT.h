#pragma once

#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFD/RegionalSettingsFD.h"

#include <cstdint>

// The NAVTEQ supplier part of a country settings object.
class RegionalSettingsFDNT : public RegionalSettingsFD {
public:
    ~RegionalSettingsFDNT() override;
    virtual bool GetFlag4() const; // true
    virtual int32_t GetPopulation(int32_t populationClass) const; // 0
    // Whether area features of type "GC" are read.
    virtual bool AcceptsGCAreas() const; // true
};
