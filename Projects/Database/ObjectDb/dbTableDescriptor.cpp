/*
 * Each descriptor adds itself to one shared list as it is constructed.
 */
#include "Projects/Database/ObjectDb/dbTableDescriptor.h"

namespace {
std::vector<dbTableDescriptor*>& registry()
{
    // Built on first use, so the list exists even when a descriptor is constructed during static
    // initialization.
    static std::vector<dbTableDescriptor*> tables;
    return tables;
}
} // namespace

dbTableDescriptor::dbTableDescriptor(const char* name, const dbClassDescriptor* (*describe)())
    : m_name(name)
    , m_describe(describe)
    , m_position(registry().size())
{
    registry().push_back(this);
}

const dbClassDescriptor& dbTableDescriptor::getClass() const
{
    return *m_describe();
}

const std::vector<dbTableDescriptor*>& dbTableDescriptor::all()
{
    return registry();
}
