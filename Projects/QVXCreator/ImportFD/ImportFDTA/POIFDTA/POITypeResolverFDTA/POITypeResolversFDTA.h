#pragma once

#include "Projects/QVXCreator/Import/POIFI/POITypeResolver.h"

// The resolvers of the second supplier format whose type depends on more than the feature class:
// brands by the "BN" names (a whole name, letter case ignored), food types, kinds. Failed checks go
// to the assertion handler and the resolver goes on.

// Feature class 7314: hotel brands.
class HotelPOITypeResolverFDTA : public POITypeResolver {
public:
    POITypeList Resolve(const POITypeQuery& query) const override;
    int32_t GetFeatureClassCode() const override { return 7314; }
};

// Feature class 7315: restaurant brands, then food types.
class RestaurantPOITypeResolverFDTA : public POITypeResolver {
public:
    POITypeList Resolve(const POITypeQuery& query) const override;
    int32_t GetFeatureClassCode() const override { return 7315; }
};

// Feature class 9910: car dealer brands.
class AutoDealershipPOITypeResolverFDTA : public POITypeResolver {
public:
    POITypeList Resolve(const POITypeQuery& query) const override;
    int32_t GetFeatureClassCode() const override { return 9910; }
};

// Feature class 7311: petrol brands and fuel kinds.
class PetrolStationPOITypeResolverFDTA : public POITypeResolver {
public:
    POITypeList Resolve(const POITypeQuery& query) const override;
    int32_t GetFeatureClassCode() const override { return 7311; }
};

// Feature class 7312: rent-a-car brands.
class RentACarPOITypeResolverFDTA : public POITypeResolver {
public:
    POITypeList Resolve(const POITypeQuery& query) const override;
    int32_t GetFeatureClassCode() const override { return 7312; }
};

// Feature class 7310: car repair brands.
class CarRepairFacilityPOITypeResolverFDTA : public POITypeResolver {
public:
    POITypeList Resolve(const POITypeQuery& query) const override;
    int32_t GetFeatureClassCode() const override { return 7310; }
};

// Feature class 7395: rest area kinds and motorway services.
class RestAreaPOITypeResolverFDTA : public POITypeResolver {
public:
    POITypeList Resolve(const POITypeQuery& query) const override;
    int32_t GetFeatureClassCode() const override { return 7395; }
};

// Feature class 9942: the kind of stop.
class PublicTransportStopTypeResolverFDTA : public POITypeResolver {
public:
    POITypeList Resolve(const POITypeQuery& query) const override;
    int32_t GetFeatureClassCode() const override { return 9942; }
};

// Feature class 7339: the religion.
class PlaceOfWorshipPOITypeResolverFDTA : public POITypeResolver {
public:
    POITypeList Resolve(const POITypeQuery& query) const override;
    int32_t GetFeatureClassCode() const override { return 7339; }
};
