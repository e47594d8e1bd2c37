/*
 * Fills a registry that maps supplier feature classes to POI types, entirely in the constructor.
 * Classes with one fixed type come from a table of pairs, while classes whose type depends on
 * chains, names or sub-categories get a resolver object that reports its own feature class code.
 */
#include "Projects/QVXCreator/ImportFD/ImportFDNT/POIFDNT/POITypeResolverManagerFDNT.h"

#include "Projects/QVXCreator/ImportFD/ImportFDNT/POIFDNT/POITypeResolverFDNT/POITypeResolversFDNT.h"

namespace {

// Each row is a feature class code followed by its POI type. The rows are not in code order (9500
// comes after 9995), so nothing may search them as a sorted list. None of the classes served by
// the resolver objects below has a row here.
const int32_t kSimpleFDNT[][2] = {
    { 5132, 121 },
    { 5183, 54 },
    { 7320, 15 },
    { 7387, 28 },
    { 9101, 2 },
    { 9102, 47 },
    { 9107, 50 },
    { 9108, 4 },
    { 9110, 41 },
    { 9111, 49 },
    { 9112, 23 },
    { 9113, 24 },
    { 9118, 18 },
    { 9119, 8 },
    { 9120, 9 },
    { 9121, 19 },
    { 9122, 7 },
    { 9123, 44 },
    { 9124, 16 },
    { 9125, 45 },
    { 9137, 30 },
    { 9138, 43 },
    { 9139, 130 },
    { 9140, 120 },
    { 9141, 127 },
    { 9525, 100 },
    { 9535, 124 },
    { 9537, 122 },
    { 9560, 129 },
    { 9567, 133 },
    { 9568, 134 },
    { 9589, 148 },
    { 9590, 132 },
    { 9591, 60 },
    { 9592, 252 },
    { 9593, 168 },
    { 9986, 128 },
    { 9987, 123 },
    { 9988, 131 },
    { 9994, 101 },
    { 9995, 48 },
    { 9500, 136 },
    { 9503, 137 },
    { 9504, 144 },
    { 9507, 147 },
    { 9513, 149 },
    { 9529, 141 },
    { 9536, 150 },
    { 9558, 142 },
    { 9561, 138 },
    { 9562, 140 },
    { 9563, 143 },
    { 9564, 146 },
    { 9572, 145 },
    { 9585, 74 },
    { 9587, 135 },
    { 9594, 253 },
    { 9715, 64 },
};

} // namespace

POITypeResolverManagerFDNT::POITypeResolverManagerFDNT()
{
    // The row count comes from the array itself, so a new row needs no second change.
    RegisterSimple(kSimpleFDNT, sizeof(kSimpleFDNT) / sizeof(kSimpleFDNT[0]));
    Register(new AnimalParkPOITypeResolver());
    Register(new PlaceOfWorshipPOITypeResolver());
    Register(new SingleChainPOITypeResolver());
    Register(new ConsumerElectronicsPOITypeResolver());
    Register(new SupermarketPOITypeResolver());
    Register(new BrandChainPOITypeResolver());
    Register(new CarRepairFacilityPOITypeResolver());
    Register(new RestAreaPOITypeResolver());
    Register(new RentACarPOITypeResolver());
    Register(new PetrolStationPOITypeResolver());
    Register(new RestaurantPOITypeResolver());
    Register(new HotelPOITypeResolver());
    Register(new AutoDealershipPOITypeResolver());
}
