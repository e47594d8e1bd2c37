/*
 * Describes the hotel record and its nested description struct, registers a table for the record
 * alone, and computes the record's output size.
 */
#include "Projects/Database/DatabaseInterface/DatabaseCluster/POI/DbPOIExtensionHotel.h"

#include "Projects/Database/DatabaseInterface/DatabaseShared/DbText.h"

DB_DESCRIBE(DbHotelDescription, DB_FIELD(m_languageCode), DB_FIELD(m_text))
DB_DESCRIBE(DbPOIExtensionHotel, DB_FIELD(m_rating), DB_FIELD(m_priceCategory), DB_FIELD(m_altTelephoneNumber),
    DB_FIELD(m_internet), DB_FIELD(m_wlan), DB_FIELD(m_tv), DB_FIELD(m_payTV), DB_FIELD(m_cableTV),
    DB_FIELD(m_satTV), DB_FIELD(m_parkingPlace), DB_FIELD(m_nonSmokingRooms), DB_FIELD(m_miniBar), DB_FIELD(m_pool),
    DB_FIELD(m_gym), DB_FIELD(m_descriptions))
DB_REGISTER_TABLE(DbPOIExtensionHotel)

uint32_t DbPOIExtensionHotel::GetStorageSize() const
{
    // With a telephone number of length 10 and one description of length 20, the sum is 27 + 42 =
    // 69.
    uint32_t size = 2 * DbTextLength(m_altTelephoneNumber) + 7;
    for (const DbHotelDescription& description : m_descriptions)
        size += 2 * DbTextLength(description.m_text) + 2;
    return size;
}
