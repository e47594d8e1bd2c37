#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbRoadName.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/GDFName.h"
#include "Projects/QVXCreator/Import/GeocodingFI/SignPostHandlerFI.h"

#include "ZtString/ZtString.h"

#include <cstdint>

// One text of a TeleAtlas sign while its relationship is read: the sort key (first order number in
// the high byte, second order number in the low byte), the text and its signpost attribute.
struct SignPostItemFDTA {
    uint16_t m_key = 0;
    GDFName m_name;
    DbSignpostAttribute m_attribute;
};

// The signpost handler of the TeleAtlas family; it keeps the folder of the supplier data that it was
// made for.
class SignPostHandlerFDTA : public SignPostHandlerFI {
public:
    explicit SignPostHandlerFDTA(const ZtString& folder);
    ~SignPostHandlerFDTA() override;

    const ZtString& GetFolder() const { return m_folder; }

    // Orders sign items by their key: -1, 0 or 1.
    static int CompareByKey16(const SignPostItemFDTA* first, const SignPostItemFDTA* second);

private:
    ZtString m_folder;
};
