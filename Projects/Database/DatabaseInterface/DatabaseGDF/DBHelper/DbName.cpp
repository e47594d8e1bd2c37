/*
 * Describes the fields of DbName to the database and registers its table.
 */
#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbName.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbSegmentedAttribute.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbTranscription.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbTransliteration.h"

// Only m_combinedNameId carries an index flag, so a search by m_text or m_languageCode has no
// index to use.
DB_DESCRIBE(DbName, DB_KEY(m_combinedNameId, dbIndexed), DB_FIELD(m_languageCode), DB_FIELD(m_text),
    DB_FIELD(m_transliteration), DB_FIELD(m_transcriptionList), DB_FIELD(m_segAttributeList),
    DB_FIELD(m_segAttributeIdList))
DB_REGISTER_TABLE(DbName)
