/*
 * Describes the junction view record and its attachment struct to the object database; only the
 * view gets a table.
 */
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbJunctionView.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"

DB_DESCRIBE(DbJunctionViewAttachment, DB_FIELD(m_attachmentName), DB_FIELD(m_attachmentDescription))
DB_DESCRIBE(DbJunctionView, DB_FIELD(m_mmAttachments), DB_FIELD(m_successors))
DB_REGISTER_TABLE(DbJunctionView)
