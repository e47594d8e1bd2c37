/*
 * Matches two reference lists by value, not by pointer: if first holds A twice and second holds A
 * once, out gains second's object twice.
 */
#include "Projects/QVXCreator/DbAccess/DbGeneral/AdminUnitRef.h"

void IntersectAdminUnitRefs(const AdminUnitRefList& first, const AdminUnitRefList& second, AdminUnitRefList& out)
{
    for (int32_t i = 0; i < first.GetSize(); i++) {
        const AdminUnitRef* a = first[i].Get();
        if (a == nullptr)
            continue;
        for (int32_t j = 0; j < second.GetSize(); j++) {
            const AdminUnitRef* b = second[j].Get();
            if (b != nullptr && *a == *b)
                out.Add(second[j]);
        }
    }
}
