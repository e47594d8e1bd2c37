/*
 * Registers the table of transliterations, indexed by their own combined id, not by
 * m_combinedNameId.
 */
#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbTransliteration.h"

DB_DESCRIBE(DbTransliteration, DB_KEY(m_combinedTransliterationId, dbIndexed), DB_FIELD(m_combinedNameId),
    DB_FIELD(m_languageCode), DB_FIELD(m_text))
DB_REGISTER_TABLE(DbTransliteration)
