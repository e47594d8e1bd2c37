#pragma once

#include "geometry/base/P2D.h"
#include "mapdata/features/FeatureText8.h"

#include <cstdint>

// The details of a POI (the search engine fills them, column for column, from its detail query)
// or of a place (only identifier, name and administrative level). A plain value holder; copies
// own their own texts.
class FeaturePOIData {
public:
    virtual ~FeaturePOIData() = default;

    std::int32_t getFeatureId() const { return featureId; }
    void setFeatureId(std::int32_t value) { featureId = value; }
    const char* getName() const { return name.get(); }
    void setName(const char* text) { name.set(text); }
    std::int32_t getPoiSubType() const { return poiSubType; }
    void setPoiSubType(std::int32_t value) { poiSubType = value; }
    const char* getStreetName() const { return streetName.get(); }
    void setStreetName(const char* text) { streetName.set(text); }
    const char* getStreetNumber() const { return streetNumber.get(); }
    void setStreetNumber(const char* text) { streetNumber.set(text); }
    // 0 left, 1 right, 2 unknown.
    std::int32_t getStreetSide() const { return streetSide; }
    void setStreetSide(std::int32_t value) { streetSide = value; }
    // A text beginning with "L" gives 0, one with "R" 1; anything else leaves the value.
    void setStreetSideFromText(const char* text);
    const char* getVanityCity() const { return vanityCity.get(); }
    void setVanityCity(const char* text) { vanityCity.set(text); }
    const char* getActualAddress() const { return actualAddress.get(); }
    void setActualAddress(const char* text) { actualAddress.set(text); }
    const char* getPhone() const { return phone.get(); }
    void setPhone(const char* text) { phone.set(text); }
    const char* getZusatz1() const { return zusatz1.get(); }
    void setZusatz1(const char* text) { zusatz1.set(text); }
    const char* getZusatz2() const { return zusatz2.get(); }
    void setZusatz2(const char* text) { zusatz2.set(text); }
    std::int32_t getPopulation() const { return population; }
    void setPopulation(std::int32_t value) { population = value; }
    std::int32_t getAdminLevel() const { return adminLevel; }
    void setAdminLevel(std::int32_t value) { adminLevel = value; }
    double getX() const { return x; }
    void setX(double value) { x = value; }
    double getY() const { return y; }
    void setY(double value) { y = value; }
    P2D getPosition() const { return P2D(x, y); }
    void setPosition(double newX, double newY)
    {
        x = newX;
        y = newY;
    }

private:
    std::int32_t featureId = 0;
    FeatureText8 name;
    std::int32_t poiSubType = 0;
    FeatureText8 streetName;
    FeatureText8 streetNumber;
    std::int32_t streetSide = 2;
    FeatureText8 vanityCity;
    FeatureText8 actualAddress;
    FeatureText8 phone;
    FeatureText8 zusatz1;
    FeatureText8 zusatz2;
    std::int32_t population = 0;
    std::int32_t adminLevel = 0;
    double x = 0.0;
    double y = 0.0;
};
