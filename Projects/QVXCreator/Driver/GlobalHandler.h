#pragma once

#include <cstdint>

class ClusterDbConfig;
class DbCountryCode;

// Fills the country table of the cluster database from the country list built into the compiler.
// Every stage identifies countries by the internal country ids of this table.
class GlobalHandler {
public:
    // One row of the built-in country list.
    struct CountryRow {
        uint8_t id;
        const char16_t* name;
        const char16_t* iso2;
        const char16_t* iso3;
        const char16_t* licensePlate;
    };
    static constexpr int32_t kCountryCount = 100;
    // The built-in country list, in insertion order.
    static const CountryRow kCountries[kCountryCount];

    explicit GlobalHandler(ClusterDbConfig* config);
    virtual ~GlobalHandler();

    // Empties the country table and fills it anew.
    void Start();
    // Inserts every row of the country list; true when every insert succeeded.
    bool BuildDbCountryCodeTable();
    // Inserts one record into the open cluster database; false (logged and reported) when the
    // database gives no record back.
    bool InsertCountryCode(const DbCountryCode& record);

private:
    ClusterDbConfig* m_config;
};
