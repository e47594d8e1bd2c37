/*
 * Registers the table of transcriptions, indexed by their own combined id; m_combinedNameId is a
 * plain field without an index.
 */
#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbTranscription.h"

DB_DESCRIBE(DbTranscription, DB_KEY(m_combinedTranscriptionId, dbIndexed), DB_FIELD(m_combinedNameId),
    DB_FIELD(m_languageCode), DB_FIELD(m_transcriptionMethod), DB_FIELD(m_preferred), DB_FIELD(m_geoIds),
    DB_FIELD(m_text))
DB_REGISTER_TABLE(DbTranscription)
