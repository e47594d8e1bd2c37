#pragma once

#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTableDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

// A description of a hotel in one language.
struct DbHotelDescription {
    uint8_t m_languageCode = 0; // language code
    const char16_t* m_text = nullptr; // the description

    DbHotelDescription() = default;
    DbHotelDescription(uint8_t languageCode, const char16_t* text) : m_languageCode(languageCode), m_text(text) {}

    DB_STRUCT_CLASS();
};

// Hotel details of a POI.
class DbPOIExtensionHotel {
public:
    uint8_t m_rating = 0; // rating
    uint8_t m_priceCategory = 0; // price category
    const char16_t* m_altTelephoneNumber = nullptr; // alternative telephone number
    bool m_internet = false; // internet
    bool m_wlan = false; // wireless network
    bool m_tv = false; // television
    bool m_payTV = false; // pay television
    bool m_cableTV = false; // cable television
    bool m_satTV = false; // satellite television
    bool m_parkingPlace = false; // parking
    bool m_nonSmokingRooms = false; // non-smoking rooms
    bool m_miniBar = false; // minibar
    bool m_pool = false; // pool
    bool m_gym = false; // gym
    dbArray<DbHotelDescription> m_descriptions; // descriptions by language

    // Bytes in the output file: 2 x length of m_altTelephoneNumber + 7, and 2 x length + 2 for each
    // description text.
    uint32_t GetStorageSize() const;

    DB_RECORD_CLASS();
};
