/*
 * Translates attribute codes into ids and kinds by way of a single map. The constructor copies the
 * constant array into the map when GetInstance first runs, and GetAttribute then answers from the
 * map alone. A code that is not there is given a substitute entry with id 0, which is stored too,
 * so a lookup can change the shared map. The codes of the array thus have to be in place before
 * the first lookup, which the construction inside GetInstance ensures.
 */
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/AttributeResolverFDTA.h"

#include "Projects/WkCommon/UtilProcs/Logger.h"

namespace {

// One row of the constant table. The code serves both as the map key and as the code inside the
// stored GDFAttributeType.
struct Entry {
    // Starts at 1, which leaves 0 free to mark a code outside the table. 212, 213 and 221 are
    // skipped, so an id cannot be used as an index into the array or worked out from a row's
    // place.
    int32_t id;
    const char* code;
    // Handed on unchanged as the third argument of GDFAttributeType. The rows use 1 to 8; 0
    // appears only in the substitute entries made by GetAttribute.
    int32_t kind;
};

// In the order of insertion; "VT" comes twice, and its later id (147) holds.
const Entry kEntries[] = { { 1, "AN", 4 }, { 2, "BP", 2 }, { 3, "BN", 4 }, { 4, "BT", 2 }, { 5, "9E", 2 },
    { 6, "2C", 2 }, { 7, "AD", 2 }, { 8, "DF", 2 }, { 9, "NI", 2 }, { 10, "9N", 2 }, { 11, "FT", 2 }, { 12, "LS", 3 },
    { 13, "RS", 3 }, { 14, "FW", 2 }, { 15, "FY", 2 }, { 16, "4F", 2 }, { 17, "FC", 2 }, { 18, "9H", 3 },
    { 19, "HS", 2 }, { 20, "4L", 2 }, { 21, "4R", 2 }, { 22, "LI", 3 }, { 23, "RI", 3 }, { 24, "IT", 2 },
    { 25, "JT", 2 }, { 26, "LE", 3 }, { 27, "RE", 3 }, { 28, "IC", 3 }, { 29, "5L", 3 }, { 30, "ON", 4 },
    { 31, "OP", 6 }, { 32, "9P", 2 }, { 33, "PT", 2 }, { 34, "9D", 4 }, { 35, "PC", 2 }, { 36, "AP", 2 },
    { 37, "PS", 3 }, { 38, "RY", 2 }, { 39, "DS", 2 }, { 40, "RN", 3 }, { 41, "SL", 2 }, { 42, "SR", 2 },
    { 43, "TX", 3 }, { 44, "TL", 3 }, { 45, "VP", 6 }, { 46, "WD", 2 }, { 47, "2S", 2 }, { 48, "RD", 3 },
    { 49, "2T", 2 }, { 50, "4B", 2 }, { 51, "7S", 2 }, { 52, "9C", 2 }, { 53, "9G", 2 }, { 54, "9O", 2 },
    { 55, "2P", 2 }, { 56, "4T", 3 }, { 57, "4O", 3 }, { 58, "6T", 4 }, { 59, "HP", 5 }, { 60, "3A", 2 },
    { 61, "4E", 3 }, { 62, "8Z", 7 }, { 63, "8B", 2 }, { 64, "8C", 2 }, { 65, "8D", 2 }, { 66, "IM", 2 },
    { 67, "4U", 3 }, { 68, "PO", 5 }, { 69, "8N", 2 }, { 70, "8I", 2 }, { 71, "8R", 5 }, { 72, "8M", 3 },
    { 73, "2E", 3 }, { 74, "8G", 2 }, { 75, "8J", 2 }, { 76, "8U", 2 }, { 77, "8Y", 4 }, { 78, "BX", 2 },
    { 79, "6A", 2 }, { 80, "8L", 3 }, { 81, "8K", 2 }, { 82, "8O", 2 }, { 83, "8Q", 2 }, { 84, "6P", 5 },
    { 85, "6F", 2 }, { 86, "6B", 7 }, { 87, "6S", 2 }, { 88, "6W", 7 }, { 89, "6Z", 2 }, { 90, "WT", 2 },
    { 91, "6C", 4 }, { 92, "6D", 4 }, { 93, "6E", 2 }, { 94, "6G", 3 }, { 95, "6K", 2 }, { 96, "ADDR", 8 },
    { 97, "OC", 3 }, { 98, "RNCN", 8 }, { 99, "FOWA", 8 }, { 100, "ISTY", 8 }, { 101, "HNRA", 8 }, { 102, "HNFL", 8 },
    { 103, "HNLL", 8 }, { 104, "HNFR", 8 }, { 105, "HNLR", 8 }, { 106, "6I", 2 }, { 107, "6H", 2 }, { 108, "6J", 2 },
    { 109, "6L", 2 }, { 110, "6M", 2 }, { 111, "6N", 3 }, { 112, "7O", 2 }, { 113, "TRRD", 8 }, { 114, "6Q", 2 },
    { 115, "7F", 2 }, { 116, "7D", 2 }, { 117, "LDVT", 8 }, { 118, "7E", 7 }, { 119, "7L", 1 }, { 120, "NL", 5 },
    { 121, "LD", 3 }, { 122, "7P", 5 }, { 123, "7R", 2 }, { 124, "7Q", 2 }, { 125, "7H", 2 }, { 126, "DRDR", 8 },
    { 127, "7C", 7 }, { 128, "RNRN", 8 }, { 129, "7G", 2 }, { 130, "NAOF", 8 }, { 131, "NAAL", 8 }, { 132, "7B", 2 },
    { 133, "7A", 2 }, { 134, "RTMC", 8 }, { 135, "7V", 2 }, { 136, "TOLL", 8 }, { 137, "TR", 2 }, { 138, "LEXN", 8 },
    { 139, "LCDR", 8 }, { 140, "7I", 3 }, { 141, "TFDR", 8 }, { 142, "LFDR", 8 }, { 143, "BPAS", 8 },
    { 144, "MAVA", 8 }, { 145, "VT", 2 }, { 146, "VERE", 8 }, { 147, "VT", 2 }, { 148, "7M", 4 }, { 149, "7N", 4 },
    { 150, "STCD", 8 }, { 151, "STID", 8 }, { 152, "RODR", 8 }, { 153, "TZ", 3 }, { 154, "SUMT", 8 }, { 155, "SU", 3 },
    { 156, "COST", 8 }, { 157, "4V", 3 }, { 158, "5M", 3 }, { 159, "5S", 3 }, { 160, "POST", 8 }, { 161, "5P", 2 },
    { 162, "9F", 2 }, { 163, "AI", 3 }, { 164, "BC", 3 }, { 165, "TS", 2 }, { 166, "3O", 2 }, { 167, "4G", 4 },
    { 168, "4H", 2 }, { 169, "4I", 3 }, { 170, "4J", 5 }, { 171, "4K", 5 }, { 172, "4M", 1 }, { 173, "CODI", 8 },
    { 174, "9J", 1 }, { 175, "5F", 2 }, { 176, "1F", 2 }, { 177, "1G", 2 }, { 178, "1H", 2 }, { 179, "1I", 2 },
    { 180, "1J", 2 }, { 181, "1K", 5 }, { 182, "1L", 5 }, { 183, "1M", 2 }, { 184, "SP", 5 }, { 185, "COSP", 8 },
    { 186, "1N", 1 }, { 187, "1O", 2 }, { 188, "9Y", 5 }, { 189, "9Z", 5 }, { 190, "PL", 2 }, { 191, "9X", 2 },
    { 192, "1Q", 3 }, { 193, "9B", 2 }, { 194, "9M", 2 }, { 195, "1T", 2 }, { 196, "CONC", 8 }, { 197, "NT", 2 },
    { 198, "NC", 5 }, { 199, "NO", 5 }, { 200, "0B", 5 }, { 201, "2M", 1 }, { 202, "4W", 3 }, { 203, "4X", 5 },
    { 204, "RB", 2 }, { 205, "HI", 5 }, { 206, "SH", 2 }, { 207, "2N", 1 }, { 208, "SM", 5 }, { 209, "3D", 5 },
    { 210, "BQ", 5 }, { 211, "RV", 3 }, { 214, "RJ", 3 }, { 215, "3S", 5 }, { 216, "AF", 1 }, { 217, "LR", 5 },
    { 218, "EV", 5 }, { 219, "AU", 1 }, { 220, "DN", 1 }, { 222, "LN", 5 }, { 223, "NG", 5 }, { 224, "2J", 5 },
    { 225, "2K", 5 }, { 226, "2L", 5 } };

} // namespace

AttributeResolverFDTA& AttributeResolverFDTA::GetInstance()
{
    // A function-local static is constructed at the first call, and the language guarantees that
    // this happens once. The guarantee covers the construction only, not the later writes to the
    // map in GetAttribute.
    static AttributeResolverFDTA instance;
    return instance;
}

AttributeResolverFDTA::AttributeResolverFDTA()
    : m_table(nullptr, 10, 17)
{
    // Assigning through operator[] replaces what an earlier row stored under the same code, so the
    // order of the rows matters: "VT" is first stored with id 145 and then overwritten with 147.
    // Sorting the array by code or dropping the later row could change the id that callers get.
    for (const Entry& entry : kEntries)
        m_table[ZtString(entry.code)] = GDFAttributeType(entry.id, ZtString(entry.code), entry.kind);
}

AttributeResolverFDTA::~AttributeResolverFDTA() = default;

// Not const, since a miss adds an entry to the map. The caller gets a usable out in both cases and
// recognises an unknown code by id 0, not by a return value.
void AttributeResolverFDTA::GetAttribute(const ZtString& code, GDFAttributeType& out)
{
    if (m_table.Lookup(code, out))
        return;
    // Kept in a named local so that the buffer passed to Print for "%s" lives until the call
    // returns.
    const ZtByteArray latin1 = code.ToLatin1();
    GetLogger()->Print(0x10000001, "AttributeResolverFDTA::GetAttribute(): Cannot find Attribute in static Map '%s'",
        latin1.GetConstData());
    // The code itself is kept, so the caller can still tell which one was unknown. With id 0 it
    // matches no row of the table.
    out = GDFAttributeType(0, code, 0);
    // Makes the next Lookup of this code succeed, which is what keeps the message from being
    // repeated. The map grows by one entry per distinct unknown code.
    m_table[code] = out;
}
