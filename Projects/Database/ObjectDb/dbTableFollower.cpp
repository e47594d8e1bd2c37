/*
 * Defaults for followers that keep every field of their tables.
 */
#include "Projects/Database/ObjectDb/dbTableFollower.h"

dbTableFollower::~dbTableFollower() = default;

std::string dbTableFollower::keptFields(const dbTable&) const
{
    return std::string();
}
