// The hotel supplier's XML file and the store-branch list.
#include "Projects/QVXCreator/Import/tests/POITestSupport.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/POI/DbPOIExtensionHotel.h"
#include "Projects/QVXCreator/Import/POIFI/CustomPOIs/ALDIPOIHandler.h"
#include "Projects/QVXCreator/Import/POIFI/CustomPOIs/HotelDePOIHandler.h"

#include <gtest/gtest.h>

namespace poi_supplier_files_test {

using namespace POITest;

namespace {

// The number is fixed at 77, which is why the expected messages contain "(77)". The arguments go
// into the XML unescaped, so they must already be valid markup or plain text without special
// characters.
std::string Hotel(const std::string& name, const std::string& address, const std::string& rest)
{
    return "<Property><PropertyName>" + name + "</PropertyName><PropertyNumber>77</PropertyNumber><Address>" + address
        + "</Address>" + rest + "</Property>\n";
}

} // namespace

TEST(POIHotelFile, HotelsWithTheirExtension)
{
    ClusterDb db;
    AssertionRecorder assertions;
    LogCapture log;
    const std::string address
        = "<Street>Ring 1</Street><PostalCode>80331</PostalCode><City>Muenchen</City><Country_Code>DEU</Country_Code>"
          "<Latitude>48.1</Latitude><Longitude>11.5</Longitude>";
    // Used by all three hotels. The local type occurs twice on purpose, to fix that the later
    // number wins, while the international one goes to the alternative number of the extension.
    const std::string phones
        = "<ContactPhoneNumbers><PhoneNumber type=\"HoteldeFreecallLocal\">1</PhoneNumber>"
          "<PhoneNumber type=\"HoteldeFreecallLocal\">2</PhoneNumber>"
          "<PhoneNumber type=\"HoteldeFallbackInternational\">+49 3</PhoneNumber></ContactPhoneNumbers>";
    // The second hotel lacks street and city and is still created, with warnings. The third has a
    // longitude but an empty latitude and is rejected, so one missing coordinate is enough.
    const std::string path = WriteFile(db, "hotels.xml",
        "<Properties>"
            + Hotel("Hotel Eins", address,
                phones
                    + "<HoteldeRating>3.5</HoteldeRating>"
                      "<HotelDescription><Language>de</Language><Text>Zeile\nzwei\r\ndrei</Text></HotelDescription>"
                      "<Amenity><Value>Wlan</Value><Value>OutsidePool</Value><Value>Sauna</Value></Amenity>")
            + Hotel("Hotel Zwei", "<Country_Code>ROM</Country_Code><Latitude>45</Latitude><Longitude>26</Longitude>",
                phones + "<HoteldeRating>0</HoteldeRating>")
            + Hotel(
                "Ohne Lage", "<Country_Code>DEU</Country_Code><Latitude></Latitude><Longitude>11</Longitude>", phones)
            + "</Properties>");
    HotelDePOIHandler handler;
    handler.ImportFile(ZtString::FromUtf8(path.c_str()));
    EXPECT_EQ(handler.GetCreatedCount(), 2u);

    const std::vector<StoredPOI> pois = StoredPOIs();
    ASSERT_EQ(pois.size(), 2u);
    EXPECT_EQ(pois[0].record.m_type, 55);
    EXPECT_EQ(pois[0].names, std::vector<std::string> { "Hotel Eins" });
    EXPECT_EQ(pois[0].street, "Ring 1");
    EXPECT_EQ(pois[0].telephone, "2"); // the second local number replaces the first
    EXPECT_EQ(pois[0].record.m_countryCode, 49);
    EXPECT_EQ(pois[1].record.m_countryCode, 40); // ROM without a lookup
    EXPECT_EQ(pois[1].street, "");
    {
        dbCursor<DbPOIExtensionHotel> extensions;
        const DbPOIExtensionHotel* hotel = extensions.at(pois[0].record.m_hotelExtension);
        // The stored ratings fit twice the value plus one: 3.5 gives 8, and 0 gives 1 for the
        // second hotel.
        EXPECT_EQ(hotel->m_rating, 8);
        EXPECT_EQ(Text(hotel->m_altTelephoneNumber), "+49 3");
        // "OutsidePool" is enough to set the pool flag. "Sauna" sets none of the flags tested
        // here.
        EXPECT_TRUE(hotel->m_wlan && hotel->m_pool);
        EXPECT_FALSE(hotel->m_tv || hotel->m_gym || hotel->m_cableTV);
        ASSERT_EQ(hotel->m_descriptions.size(), 1u);
        // The line breaks come out uniform: the single \n becomes \r\n, and the \r\n already there
        // is not doubled.
        EXPECT_EQ(Text(hotel->m_descriptions[0].m_text), "Zeile\r\nzwei\r\ndrei");
        EXPECT_NE(hotel->m_descriptions[0].m_languageCode, 0);
        EXPECT_EQ(extensions.at(pois[1].record.m_hotelExtension)->m_rating, 1);
    }
    for (const char* line : { "Warning: Hotel Zwei (77) has no street name!",
             "Warning: Hotel Zwei (77) has no city name!", "Error: Ohne Lage (77) has invalid coordinates!" })
        EXPECT_TRUE(log.Has(line)) << line;
}

TEST(POIStoreBranches, BrandsByCountry)
{
    ClusterDb db;
    AssertionRecorder assertions;
    LogCapture log;
    db->AddCountry(43, u"AT", u"AUT", u"Austria");
    GeocodingTest::Change(
        db->AddCountry(30, u"GR", u"GRC", u"Greece"), [&](DbCountryCode& c) { c.m_licensePlate = db->Keep(u"GR"); });
    {
        // The file names countries by licence plate, so the plates must be stored before the
        // import: "D" then leads to 49 and "A" to 43. The do loop needs at least one record, which
        // the two countries added above guarantee, and Greece passes through it with its plate
        // unchanged.
        dbCursor<DbCountryCode> countries(dbCursorForUpdate);
        countries.select();
        do {
            if (countries->m_id == 49)
                countries->m_licensePlate = db->Keep(u"D");
            else if (countries->m_id == 43)
                countries->m_licensePlate = db->Keep(u"A");
            else if (countries->m_id == 100)
                countries->m_licensePlate = db->Keep(u"USA");
            countries.update();
        } while (countries.next() != nullptr);
    }
    const std::string path = WriteFile(db, "aldi.csv",
        "Nr;Brand;X;Plate;Zip;City;Street;Lon;Lat;Brand2\n"
        "1; ALDI S\xDC"
        "D ;x;D;80331;Muenchen;Weg 1;11,5;48,1;\n" // 2: 1801
        "2;ALDI NORD;x;D;20095;Hamburg;Weg 2;10.0;53.5;\n" // 3: 1800
        "3;Markt;x;D;20095;Hamburg;Weg 3;10.0;53.5;ALDI NORD\n" // 4: 1800 by the second field
        "4;Markt;x;A;1010;Wien;Weg 4;16.3;48.2;\n" // 5: 1802, with a report
        "5;ALDI NORD;x;D;20095;Hamburg;Weg 5;10.0;0;\n" // 6: no position
        "6;ALDI NORD;x;D;20095;Hamburg;Weg 6;10.0\n" // 7: 8 fields
        "7;Markt;x;D;20095;Hamburg;Weg 7;10.0;53.5;\n" // 8: German, neither group
        "8;ALDI S\xDC"
        "D;x;D;80331;Muenchen;Weg 8;11.6;48.2;\n"); // 9: shares the name of line 2
    ALDIPOIHandler handler;
    handler.ImportFile(ZtString::FromUtf8(path.c_str()), 1);
    EXPECT_EQ(handler.GetCreatedCount(), 5);
    EXPECT_EQ(handler.GetIgnoredCount(), 3);

    const std::vector<StoredPOI> pois = StoredPOIs();
    ASSERT_EQ(pois.size(), 5u);
    std::vector<uint16_t> types;
    for (const StoredPOI& poi : pois)
        types.push_back(poi.record.m_type);
    EXPECT_EQ(types, (std::vector<uint16_t> { 1801, 1800, 1800, 1802, 1801 }));
    EXPECT_EQ(pois[0].record.m_countryCode, 49);
    EXPECT_EQ(pois[3].record.m_countryCode, 43);
    EXPECT_EQ(pois[0].record.m_officialNames[0], pois[4].record.m_officialNames[0]);
    EXPECT_EQ(pois[0].city, "Muenchen");
    for (const char* line : { "Invalid POI position in line 6", "Wrong format for line 7, this line is ignored.",
             "5 ALDI POIs created", "3 ALDI POIs ignored due to data error" })
        EXPECT_TRUE(log.Has(line)) << line;
}

} // namespace poi_supplier_files_test
