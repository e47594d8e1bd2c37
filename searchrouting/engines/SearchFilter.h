#pragma once

#include "mapdata/search/SearchRecords.h"

#include <QString>

#include <cstdint>

// The filter of one request of the older search engine, made fresh by the search window for every
// request; the engine owns it from then on. The region mode is the area's kind (0 everywhere, 2
// inside the box, 3 within the radius text in kilometres around the box's centre), the box is
// geographic and the category ids are the area's POI sub-types.
class SearchFilter : public SearchArea {
public:
    std::int32_t regionMode() const { return kind; }
    // 0 places and POIs, 1 places only, 2 POIs only.
    std::int32_t resultKind = 0;

    // The category ids as "7,12,30"; empty for none.
    QString categoryText() const { return poiSubTypeListText(); }
};
