#pragma once

#include "Projects/QVXCreator/Import/POIFI/POITypeResolver.h"

// The resolvers of the first supplier format whose type depends on more than the feature class. Each
// serves one feature class; failed checks go to the assertion handler and the resolver goes on.

// Feature class 7336: sub-category: 55, 56, 57, 58.
class AnimalParkPOITypeResolver : public POITypeResolver {
public:
    POITypeList Resolve(const POITypeQuery& query) const override;
    int32_t GetFeatureClassCode() const override { return 7336; }
};

// Feature class 7339: sub-category: 1 to 4.
class PlaceOfWorshipPOITypeResolver : public POITypeResolver {
public:
    POITypeList Resolve(const POITypeQuery& query) const override;
    int32_t GetFeatureClassCode() const override { return 7339; }
};

// Feature class 9996: chain 1396.
class SingleChainPOITypeResolver : public POITypeResolver {
public:
    POITypeList Resolve(const POITypeQuery& query) const override;
    int32_t GetFeatureClassCode() const override { return 9996; }
};

// Feature class 9556: chains of supplier 4.
class ConsumerElectronicsPOITypeResolver : public POITypeResolver {
public:
    POITypeList Resolve(const POITypeQuery& query) const override;
    int32_t GetFeatureClassCode() const override { return 9556; }
};

// Feature class 9105: chains of supplier 4.
class SupermarketPOITypeResolver : public POITypeResolver {
public:
    POITypeList Resolve(const POITypeQuery& query) const override;
    int32_t GetFeatureClassCode() const override { return 9105; }
};

// Feature class 7328: chains.
class BrandChainPOITypeResolver : public POITypeResolver {
public:
    POITypeList Resolve(const POITypeQuery& query) const override;
    int32_t GetFeatureClassCode() const override { return 7328; }
};

// Feature class 7310: chains, else the sub-category.
class CarRepairFacilityPOITypeResolver : public POITypeResolver {
public:
    POITypeList Resolve(const POITypeQuery& query) const override;
    int32_t GetFeatureClassCode() const override { return 7310; }
};

// Feature class 7395: sub-category.
class RestAreaPOITypeResolver : public POITypeResolver {
public:
    POITypeList Resolve(const POITypeQuery& query) const override;
    int32_t GetFeatureClassCode() const override { return 7395; }
};

// Feature class 7312: chains, else the whole main name.
class RentACarPOITypeResolver : public POITypeResolver {
public:
    POITypeList Resolve(const POITypeQuery& query) const override;
    int32_t GetFeatureClassCode() const override { return 7312; }
};

// Feature class 7311: chains and fuel kinds; ST1 in Finland.
class PetrolStationPOITypeResolver : public POITypeResolver {
public:
    POITypeList Resolve(const POITypeQuery& query) const override;
    int32_t GetFeatureClassCode() const override { return 7311; }
};

// Feature class 7315: chains, brand words in the main name, food types.
class RestaurantPOITypeResolver : public POITypeResolver {
public:
    POITypeList Resolve(const POITypeQuery& query) const override;
    int32_t GetFeatureClassCode() const override { return 7315; }
};

// Feature class 7314: hotel kinds by sub-category, else chains.
class HotelPOITypeResolver : public POITypeResolver {
public:
    POITypeList Resolve(const POITypeQuery& query) const override;
    int32_t GetFeatureClassCode() const override { return 7314; }
};

// Feature class 9126: chains.
class AutoDealershipPOITypeResolver : public POITypeResolver {
public:
    POITypeList Resolve(const POITypeQuery& query) const override;
    int32_t GetFeatureClassCode() const override { return 9126; }
};
