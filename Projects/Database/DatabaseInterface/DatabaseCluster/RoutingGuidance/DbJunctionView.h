#pragma once

#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTableDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

class DbRoutingEdge;

// A multimedia attachment of a junction view.
struct DbJunctionViewAttachment {
    const char16_t* m_attachmentName = nullptr; // name of the attachment
    uint8_t m_attachmentDescription = 0; // multimedia description code

    DB_STRUCT_CLASS();
};

// A junction view: multimedia attachments of a junction and the edges for which they apply.
class DbJunctionView {
public:
    dbArray<DbJunctionViewAttachment> m_mmAttachments; // the multimedia attachments
    dbArray<dbReference<DbRoutingEdge>> m_successors; // the routing edges for which the view applies

    DB_RECORD_CLASS();
};
