/*
 * Maps a GDF feature class code to the one resolver that turns a point feature's attributes into
 * POI types. Construction fills the map from a table of fixed pairs, and subclasses add theirs
 * through the same protected calls. Resolve then only looks up the class and passes the query on.
 */
#include "Projects/QVXCreator/Import/POIFI/POITypeResolverManager.h"

#include "Projects/QVXCreator/Import/POIFI/SimplePOITypeResolver.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

namespace {

const int32_t kCommonSimple[][2] = {
    { 7313, 26 },
    { 7316, 25 },
    { 7317, 10 },
    { 7318, 20 },
    { 7321, 33 },
    { 7322, 52 },
    { 7323, 14 },
    { 7324, 69 },
    { 7326, 51 },
    { 7327, 125 },
    { 7329, 79 },
    { 7334, 17 },
    { 7352, 3 },
    { 7360, 59 },
    { 7363, 11 },
    { 7365, 42 },
    { 7366, 38 },
    { 7368, 37 },
    { 7369, 27 },
    { 7370, 21 },
    { 7372, 53 },
    { 7373, 32 },
    { 7376, 22 },
    { 7377, 12 },
    { 7378, 40 },
    { 7380, 0 },
    { 7383, 1 },
    { 7384, 39 },
    { 7385, 13 },
    { 10002, 0 },
};

} // namespace

POITypeResolverManager::POITypeResolverManager()
{
    RegisterSimple(kCommonSimple, sizeof(kCommonSimple) / sizeof(kCommonSimple[0]));
}

POITypeResolverManager::~POITypeResolverManager()
{
}

void POITypeResolverManager::Register(POITypeResolver* resolver)
{
    // The resolver must not be null, and the map owns it from here. Registering a class code again
    // destroys the earlier resolver, so a subclass, whose constructor runs after this base's, can
    // replace a common one.
    m_resolvers[resolver->GetFeatureClassCode()].reset(resolver);
}

void POITypeResolverManager::RegisterSimple(const int32_t (*pairs)[2], size_t count)
{
    for (size_t i = 0; i < count; i++)
        Register(new SimplePOITypeResolver(pairs[i][0], pairs[i][1]));
}

bool POITypeResolverManager::HasResolver(int32_t featureClassCode) const
{
    return m_resolvers.count(featureClassCode) != 0;
}

POITypeList POITypeResolverManager::Resolve(int32_t featureClassCode, const POITypeQuery& query) const
{
    const auto found = m_resolvers.find(featureClassCode);
    // HasResolver lets a caller test the class first and avoid this assertion.
    if (found == m_resolvers.end()) {
        WK_ASSERTION_FAILED();
        return POITypeList();
    }
    return found->second->Resolve(query);
}
