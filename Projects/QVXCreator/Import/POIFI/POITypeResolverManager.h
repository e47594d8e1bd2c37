#pragma once

#include "Projects/QVXCreator/Import/POIFI/POITypeResolver.h"

#include <cstdint>
#include <map>
#include <memory>

// The POI type resolvers of one supplier format by GDF feature class; the base registers the simple
// resolvers that both formats share. Owns its resolvers. Asking Resolve for a class without resolver
// is reported to the assertion handler and gives an empty list.
class POITypeResolverManager {
public:
    POITypeResolverManager();
    virtual ~POITypeResolverManager();

    bool HasResolver(int32_t featureClassCode) const;
    POITypeList Resolve(int32_t featureClassCode, const POITypeQuery& query) const;

protected:
    // Takes the resolver under its own feature class code.
    void Register(POITypeResolver* resolver);
    void RegisterSimple(const int32_t (*pairs)[2], size_t count);

private:
    std::map<int32_t, std::unique_ptr<POITypeResolver>> m_resolvers;
};
