/*
 * Sets up which resolver serves which feature class of this supplier format, and decides whether a
 * feature belongs to the POI data being imported. The constructor fills the resolver registry and
 * the set of Multinet classes; AcceptsFeature later only reads that set.
 */
#include "Projects/QVXCreator/ImportFD/ImportFDTA/POIFDTA/POITypeResolverManagerFDTA.h"

#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/PointFeatureProxyFDTA.h"
#include "Projects/QVXCreator/ImportFD/ImportFDTA/POIFDTA/POITypeResolverFDTA/POITypeResolversFDTA.h"

namespace {

// Pairs of feature class and POI type code. Classes may share a code, as 9352 and 9382 do with 40.
const int32_t kSimpleFDTA[][2] = {
    { 9911, 2 },
    { 9379, 7 },
    { 7341, 8 },
    { 7342, 9 },
    { 9360, 19 },
    { 9902, 23 },
    { 7349, 45 },
    { 7397, 47 },
    { 9363, 49 },
    { 9913, 50 },
    { 7356, 57 },
    { 9357, 58 },
    { 9390, 60 },
    { 9352, 40 },
    { 9367, 61 },
    { 9377, 13 },
    { 7319, 85 },
    { 9374, 62 },
    { 9373, 284 },
    { 9387, 63 },
    { 7367, 100 },
    { 9382, 40 },
    { 9388, 64 },
    { 9935, 65 },
    { 9364, 66 },
    { 9372, 61 },
    { 9381, 132 },
    { 9383, 130 },
    { 9389, 67 },
    { 9365, 20 },
    { 9362, 21 },
    { 7328, 78 },
    { 9359, 71 },
    { 7337, 285 },
    { 9361, 286 },
    { 7320, 16 },
    { 7374, 15 },
    { 7338, 72 },
    { 9369, 73 },
    { 7375, 83 },
    { 9375, 74 },
    { 9371, 75 },
    { 9380, 4 },
    { 9927, 76 },
    { 9930, 254 },
    { 9900, 7 },
};

} // namespace

POITypeResolverManagerFDTA::POITypeResolverManagerFDTA()
{
    // The element count comes from sizeof, which works only while kSimpleFDTA is a true array and
    // not a pointer.
    RegisterSimple(kSimpleFDTA, sizeof(kSimpleFDTA) / sizeof(kSimpleFDTA[0]));
    Register(new HotelPOITypeResolverFDTA());
    Register(new RestaurantPOITypeResolverFDTA());
    Register(new AutoDealershipPOITypeResolverFDTA());
    Register(new PetrolStationPOITypeResolverFDTA());
    Register(new RentACarPOITypeResolverFDTA());
    Register(new CarRepairFacilityPOITypeResolverFDTA());
    Register(new RestAreaPOITypeResolverFDTA());
    Register(new PublicTransportStopTypeResolverFDTA());
    Register(new PlaceOfWorshipPOITypeResolverFDTA());
    // 7397 also has a row in kSimpleFDTA, which gives it type 47; this set only steers acceptance.
    m_multinetClasses.insert(7397);
}

POITypeResolverManagerFDTA::~POITypeResolverManagerFDTA()
{
}

bool POITypeResolverManagerFDTA::AcceptsFeature(
    PointFeatureProxyFDTA& proxy, bool datasetSectionFlag, bool& multinetFlag) const
{
    if (!datasetSectionFlag)
        return true;
    proxy.Load();
    const DbPointFeature* record = proxy.m_cursor.get();
    const uint16_t featureClass = record != nullptr ? static_cast<uint16_t>(record->m_featureClassCode) : 0;
    // Without a record the class is 0, which is not in the set. An "NG" name with class 7397 is
    // accepted and with 7315 rejected; without the name it is the other way round. multinetFlag is
    // written even for a rejected feature.
    const bool inSet = m_multinetClasses.count(featureClass) != 0;
    multinetFlag = proxy.m_nameNG.IsValid();
    return multinetFlag ? inSet : !inSet;
}
