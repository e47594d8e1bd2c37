#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbLineFeature.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbRelationship.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/OptionalInt.h"

#include <memory>

// Whether the line lies in a relationship 2200 with a line of class 7500 (a crossing structure)
// whose "BT" is 4 (a tunnel). LineProxy is the family's line proxy, through which the structure's
// "BT" is read.
template<class LineProxy> bool LiesInTunnel(const DbLineFeature& line)
{
    const dbArray<DbRelationshipUsage> usages = line.m_usedInRelationship;
    dbCursor<DbRelationship> relationships(dbCursorViewOnly);
    std::unique_ptr<LineProxy> structure;
    for (const DbRelationshipUsage& usage : usages) {
        if (usage.m_relationshipCode != 2200)
            continue;
        if (!structure)
            structure.reset(new LineProxy());
        const dbArray<DbFeaturePart> parts = relationships.at(usage.m_relationship)->m_partList;
        for (const DbFeaturePart& part : parts) {
            if (part.m_featureCategory != 2)
                continue;
            const DbLineFeature* other = structure->MoveTo(part.m_line);
            if (other == nullptr || other->m_featureClassCode != 7500)
                continue;
            const OptionalInt* bt = structure->GetValueBT();
            if (bt->m_present && bt->m_value == 4)
                return true;
        }
    }
    return false;
}
