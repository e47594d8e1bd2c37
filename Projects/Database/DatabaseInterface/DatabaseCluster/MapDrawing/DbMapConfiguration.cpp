/*
 * Describes the map configuration and its layer structs to the object database; only the
 * configuration becomes a table.
 */
#include "Projects/Database/DatabaseInterface/DatabaseCluster/MapDrawing/DbMapConfiguration.h"

DB_DESCRIBE(DbMapLayer2D, DB_FIELD(m_resolution), DB_FIELD(m_completeStreetSet), DB_FIELD(m_completePoiSet))
DB_DESCRIBE(DbMapLayer3D, DB_FIELD(m_resolution))
DB_DESCRIBE(DbMapConfiguration, DB_FIELD(m_layers2D), DB_FIELD(m_layers3D))
DB_REGISTER_TABLE(DbMapConfiguration)
