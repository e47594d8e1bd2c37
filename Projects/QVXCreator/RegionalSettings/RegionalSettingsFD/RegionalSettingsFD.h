#pragma once

// The supplier part of a country settings object, common to both families: the three flags of the
// administrative hierarchy that the administrative handlers store with each area.
class RegionalSettingsFD {
public:
    virtual ~RegionalSettingsFD();
    virtual bool GetAdminHierarchyFlag1() const; // false
    virtual bool GetAdminHierarchyFlag2() const; // true
    virtual bool GetAdminHierarchyFlag3() const; // false
};
