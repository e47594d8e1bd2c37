/*
 * Keeps typed metadata values by numeric key and converts them to and from a packed byte block. A
 * fixed table assigns the types to the keys; the setters check against it, and Serialize uses it
 * to decide which member of an entry to write. An entry in the block is a 24-bit key, a type byte
 * and the value, numbers low byte first. Parse walks such a block and hands the values to a
 * receiver; Load passes the controller itself, so loaded values go through the same setters and
 * checks as values set directly.
 */
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeneral/OnBStorageMetaDataController.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <cstring>

namespace {

const char* const kOnBStorageMetaDataControllerSource = "OnBStorageMetaDataController";
// The largest element count that the 16-bit count in front of a list can hold.
const uint32_t kMaxListLength = 0xFFFF;

// Type codes indexed by key. The constructor gives all keys TypeUInt8 and then overwrites the
// exceptions, so a key that is not listed there counts as a UInt8 key.
struct KeyTable {
    uint8_t types[OnBStorageMetaDataController::kKeyCount];

    KeyTable()
    {
        typedef OnBStorageMetaDataController C;
        for (uint8_t& type : types)
            type = C::TypeUInt8;
        // Key 0 has no type, so Accepts refuses it for every setter.
        types[0] = C::TypeNone;
        // The listed keys index the array unchecked and must stay below kKeyCount.
        for (uint32_t key : { 1, 14, 99, 101, 103, 104, 106, 107, 108, 109, 114, 130, 145, 146, 147, 148, 150, 152 })
            types[key] = C::TypeUInt16;
        for (uint32_t key : { 3, 4, 42, 49, 58, 68, 78, 85, 91, 100, 105, 160 })
            types[key] = C::TypeUInt32;
        types[2] = C::TypeString;
        types[48] = C::TypeUInt8List;
        for (uint32_t key : { 7, 29, 59 })
            types[key] = C::TypeUInt16List;
        for (uint32_t key : { 8, 179 })
            types[key] = C::TypeUInt32List;
    }
};

const KeyTable& Keys()
{
    // Built on the first call and shared by later ones, which only read it.
    static const KeyTable table;
    return table;
}

// Emits the value low byte first, whatever the machine's byte order. The unsigned type lets the
// shifts work on the plain bit pattern: int16_t -2 becomes 0xFFFE and is appended as FE FF.
template<class T> void AppendValue(std::vector<uint8_t>& out, T value)
{
    typedef typename std::make_unsigned<T>::type U;
    const U bits = static_cast<U>(value);
    for (size_t i = 0; i < sizeof(T); i++)
        out.push_back(static_cast<uint8_t>(bits >> (8 * i)));
}

// A text has no length field; the closing NUL is what ReadText searches for, so an empty text
// takes one byte.
void AppendText(std::vector<uint8_t>& out, const ZtString& text)
{
    const ZtByteArray utf8 = text.ToUtf8();
    const uint8_t* data = reinterpret_cast<const uint8_t*>(utf8.GetConstData());
    out.insert(out.end(), data, data + utf8.GetSize());
    out.push_back(0);
}

// Appends the count and the elements; false when the list is too long to count in 16 bits.
template<class T> bool AppendList(std::vector<uint8_t>& out, const std::vector<T>& list)
{
    // Checked before anything is appended, because a wrapped count would make a reader take the
    // elements for the next entry: 65536 would be stored as 0.
    if (list.size() > kMaxListLength) {
        AssertionFailed(kOnBStorageMetaDataControllerSource, 400);
        return false;
    }
    AppendValue<uint16_t>(out, static_cast<uint16_t>(list.size()));
    for (T value : list)
        AppendValue<T>(out, value);
    return true;
}

// Reverse of AppendValue: the bytes FE FF give 0xFFFE, which as int16_t is -2. The caller must
// have checked that sizeof(T) bytes are there.
template<class T> T ReadValue(const uint8_t* p)
{
    typedef typename std::make_unsigned<T>::type U;
    U bits = 0;
    for (size_t i = 0; i < sizeof(T); i++)
        bits = static_cast<U>(bits | (static_cast<U>(p[i]) << (8 * i)));
    return static_cast<T>(bits);
}

// Reads a list at position; false when it runs past end.
template<class T> bool ReadList(const uint8_t* block, uint32_t& position, uint32_t end, std::vector<T>& list)
{
    // The unsigned difference is meaningful only while position does not exceed end; the readers
    // keep that true by checking before they advance.
    if (end - position < 2)
        return false;
    const uint32_t count = OnBByteOrder::ReadU16(block + position);
    position += 2;
    // Dividing the bytes left, instead of multiplying the count, cannot overflow. With 7 bytes
    // left and 2-byte elements 3 fit, so a count of 4 is refused before the list is resized.
    if ((end - position) / sizeof(T) < count)
        return false;
    list.resize(count);
    for (uint32_t i = 0; i < count; i++, position += sizeof(T))
        list[i] = ReadValue<T>(block + position);
    return true;
}

// Reads a NUL-terminated UTF-8 text at position; false when its NUL is not inside the block.
bool ReadText(const uint8_t* block, uint32_t& position, uint32_t end, ZtString& text)
{
    // The search is limited to the bytes left, so a text without a NUL is not followed past the
    // block.
    const void* nul = memchr(block + position, 0, end - position);
    if (nul == nullptr)
        return false;
    const uint32_t length = static_cast<uint32_t>(static_cast<const uint8_t*>(nul) - (block + position));
    text = ZtString::FromUtf8(reinterpret_cast<const char*>(block + position), static_cast<int32_t>(length));
    // Steps over the NUL too: a text of 3 ASCII letters moves position by 4.
    position += length + 1;
    return true;
}

} // namespace

// Keys outside the table give TypeNone, the same answer as key 0.
uint8_t OnBStorageMetaDataController::GetKeyType(uint32_t key)
{
    return key < kKeyCount ? Keys().types[key] : static_cast<uint8_t>(TypeNone);
}

OnBStorageMetaDataController::OnBStorageMetaDataController()
    : m_entries(10, kBucketCount)
{
}

OnBStorageMetaDataController::~OnBStorageMetaDataController()
{
}

// A setter passes only when its own type is the one the table holds for the key, so SetInt32 on a
// UInt32 key is refused even if the value would fit. reportLine differs for each setter and so
// tells which one refused.
bool OnBStorageMetaDataController::Accepts(uint32_t key, uint8_t type, int32_t reportLine) const
{
    if (key < kKeyCount && GetKeyType(key) == type)
        return true;
    AssertionFailed(kOnBStorageMetaDataControllerSource, reportLine);
    return false;
}

// Empties the entry, creating it if needed, so that setting a key again replaces its value.
// Without the reset, push_back in the scalar setters would leave the old value at index 0, the one
// Serialize writes.
OnBStorageMetaDataController::Entry& OnBStorageMetaDataController::Replace(uint32_t key)
{
    Entry& entry = m_entries[key];
    entry = Entry();
    return entry;
}

bool OnBStorageMetaDataController::SetInt8(uint32_t key, int8_t value)
{
    // The check comes before Replace, so a refused call leaves an existing entry unchanged.
    if (!Accepts(key, TypeInt8, 438))
        return false;
    // A scalar is held as a one-element vector, in the same member that the list setter of this
    // element type fills.
    Replace(key).m_int8.push_back(value);
    return true;
}

bool OnBStorageMetaDataController::SetUInt8(uint32_t key, uint8_t value)
{
    if (!Accepts(key, TypeUInt8, 456))
        return false;
    Replace(key).m_uint8.push_back(value);
    return true;
}

bool OnBStorageMetaDataController::SetInt16(uint32_t key, int16_t value)
{
    if (!Accepts(key, TypeInt16, 474))
        return false;
    Replace(key).m_int16.push_back(value);
    return true;
}

bool OnBStorageMetaDataController::SetUInt16(uint32_t key, uint16_t value)
{
    if (!Accepts(key, TypeUInt16, 492))
        return false;
    Replace(key).m_uint16.push_back(value);
    return true;
}

bool OnBStorageMetaDataController::SetInt32(uint32_t key, int32_t value)
{
    if (!Accepts(key, TypeInt32, 510))
        return false;
    Replace(key).m_int32.push_back(value);
    return true;
}

bool OnBStorageMetaDataController::SetUInt32(uint32_t key, uint32_t value)
{
    if (!Accepts(key, TypeUInt32, 528))
        return false;
    Replace(key).m_uint32.push_back(value);
    return true;
}

bool OnBStorageMetaDataController::SetString(uint32_t key, const ZtString& value)
{
    if (!Accepts(key, TypeString, 546))
        return false;
    Replace(key).m_strings.push_back(value);
    return true;
}

bool OnBStorageMetaDataController::SetInt8List(uint32_t key, const std::vector<int8_t>& value)
{
    if (!Accepts(key, TypeInt8List, 564))
        return false;
    // An empty list still makes an entry, which Serialize writes with a count of 0.
    Replace(key).m_int8 = value;
    return true;
}

bool OnBStorageMetaDataController::SetUInt8List(uint32_t key, const std::vector<uint8_t>& value)
{
    if (!Accepts(key, TypeUInt8List, 582))
        return false;
    Replace(key).m_uint8 = value;
    return true;
}

bool OnBStorageMetaDataController::SetInt16List(uint32_t key, const std::vector<int16_t>& value)
{
    if (!Accepts(key, TypeInt16List, 600))
        return false;
    Replace(key).m_int16 = value;
    return true;
}

bool OnBStorageMetaDataController::SetUInt16List(uint32_t key, const std::vector<uint16_t>& value)
{
    if (!Accepts(key, TypeUInt16List, 618))
        return false;
    Replace(key).m_uint16 = value;
    return true;
}

bool OnBStorageMetaDataController::SetInt32List(uint32_t key, const std::vector<int32_t>& value)
{
    if (!Accepts(key, TypeInt32List, 636))
        return false;
    Replace(key).m_int32 = value;
    return true;
}

bool OnBStorageMetaDataController::SetUInt32List(uint32_t key, const std::vector<uint32_t>& value)
{
    if (!Accepts(key, TypeUInt32List, 654))
        return false;
    Replace(key).m_uint32 = value;
    return true;
}

bool OnBStorageMetaDataController::SetStringList(uint32_t key, const std::vector<ZtString>& value)
{
    if (!Accepts(key, TypeStringList, 672))
        return false;
    Replace(key).m_strings = value;
    return true;
}

// Writes the entries in the map's iteration order and returns the byte count. Having no entries
// and failing both give 0 and an empty output; only failed, which may be null, tells them apart.
uint32_t OnBStorageMetaDataController::Serialize(std::vector<uint8_t>& output, bool* failed) const
{
    if (failed != nullptr)
        *failed = false;
    output.clear();
    output.reserve(50000);
    // Discards what was written so far, so a failure does not leave a partial block in output.
    auto fail = [&]() -> uint32_t {
        output.clear();
        if (failed != nullptr)
            *failed = true;
        return 0;
    };
    auto position = m_entries.GetStartPosition();
    while (position != nullptr) {
        typename decltype(m_entries)::CAssoc* assoc = nullptr;
        m_entries.GetNextAssoc(position, assoc);
        if (assoc == nullptr)
            break;
        const uint32_t key = assoc->key;
        const Entry& entry = assoc->value;
        // The entry does not record its type. The table's type selects the member to write, which
        // works because each setter fills only the member that matches it.
        const uint8_t type = GetKeyType(key);
        if (type == TypeNone) {
            AssertionFailed(kOnBStorageMetaDataControllerSource, 421);
            return fail();
        }
        // Three key bytes, low byte first, then the type. A UInt16 entry with key 1 and value
        // 0x1234 takes six bytes: 01 00 00, the type, 34 12.
        output.push_back(static_cast<uint8_t>(key));
        output.push_back(static_cast<uint8_t>(key >> 8));
        output.push_back(static_cast<uint8_t>(key >> 16));
        output.push_back(type);
        bool ok = true;
        switch (type) {
        case TypeInt8:
            // An entry without a value is written as zero, so the bytes that a reader expects
            // behind the type are still there.
            AppendValue<int8_t>(output, entry.m_int8.empty() ? 0 : entry.m_int8[0]);
            break;
        case TypeUInt8:
            AppendValue<uint8_t>(output, entry.m_uint8.empty() ? 0 : entry.m_uint8[0]);
            break;
        case TypeInt16:
            AppendValue<int16_t>(output, entry.m_int16.empty() ? 0 : entry.m_int16[0]);
            break;
        case TypeUInt16:
            AppendValue<uint16_t>(output, entry.m_uint16.empty() ? 0 : entry.m_uint16[0]);
            break;
        case TypeInt32:
            AppendValue<int32_t>(output, entry.m_int32.empty() ? 0 : entry.m_int32[0]);
            break;
        case TypeUInt32:
            AppendValue<uint32_t>(output, entry.m_uint32.empty() ? 0 : entry.m_uint32[0]);
            break;
        case TypeString:
            AppendText(output, entry.m_strings.empty() ? ZtString() : entry.m_strings[0]);
            break;
        case TypeInt8List:
            ok = AppendList(output, entry.m_int8);
            break;
        case TypeUInt8List:
            ok = AppendList(output, entry.m_uint8);
            break;
        case TypeInt16List:
            ok = AppendList(output, entry.m_int16);
            break;
        case TypeUInt16List:
            ok = AppendList(output, entry.m_uint16);
            break;
        case TypeInt32List:
            ok = AppendList(output, entry.m_int32);
            break;
        case TypeUInt32List:
            ok = AppendList(output, entry.m_uint32);
            break;
        case TypeStringList:
            // Texts vary in length and so do not go through AppendList, but the same limit and
            // report number apply.
            if (entry.m_strings.size() > kMaxListLength) {
                AssertionFailed(kOnBStorageMetaDataControllerSource, 400);
                ok = false;
                break;
            }
            AppendValue<uint16_t>(output, static_cast<uint16_t>(entry.m_strings.size()));
            for (const ZtString& text : entry.m_strings)
                AppendText(output, text);
            break;
        }
        if (!ok)
            return fail();
    }
    return static_cast<uint32_t>(output.size());
}

// Adds to what is already held: earlier keys stay unless the block sets them again. True means
// that the block could be walked through, not that every value was taken; a key whose type differs
// from the table is reported by Accepts and left out.
bool OnBStorageMetaDataController::Load(const uint8_t* block, uint32_t size)
{
    return Parse(block, size, *this);
}

// Entries are delivered as they are read, so when a later one fails the receiver already has the
// earlier ones. A null block, or one of at most four bytes, counts as having no entries and gives
// true.
bool OnBStorageMetaDataController::Parse(const uint8_t* block, uint32_t size, MetaDataReceiver& receiver)
{
    if (block == nullptr || size <= 4)
        return true;
    uint32_t position = 0;
    // The smallest entry has five bytes, four of header and one of value, so up to four bytes at
    // the end are ignored. A 10-byte block that starts with a 6-byte UInt16 entry stops here with
    // 4 left and gives true.
    while (size - position > 4) {
        const uint32_t key = OnBByteOrder::ReadU24(block + position);
        // The type is taken from the block and not from the key table, so position moves on
        // correctly even past a key that the receiver refuses.
        const uint8_t type = block[position + 3];
        position += 4;
        const uint32_t left = size - position;
        bool ok = true;
        switch (type) {
        case TypeInt8:
        case TypeUInt8:
            ok = left >= 1;
            if (ok) {
                if (type == TypeInt8)
                    receiver.SetInt8(key, ReadValue<int8_t>(block + position));
                else
                    receiver.SetUInt8(key, block[position]);
                position += 1;
            }
            break;
        case TypeInt16:
        case TypeUInt16:
            ok = left >= 2;
            if (ok) {
                if (type == TypeInt16)
                    receiver.SetInt16(key, ReadValue<int16_t>(block + position));
                else
                    receiver.SetUInt16(key, ReadValue<uint16_t>(block + position));
                position += 2;
            }
            break;
        case TypeInt32:
        case TypeUInt32:
            ok = left >= 4;
            if (ok) {
                if (type == TypeInt32)
                    receiver.SetInt32(key, ReadValue<int32_t>(block + position));
                else
                    receiver.SetUInt32(key, ReadValue<uint32_t>(block + position));
                position += 4;
            }
            break;
        case TypeString: {
            ZtString text;
            ok = ReadText(block, position, size, text);
            if (ok)
                receiver.SetString(key, text);
            break;
        }
        case TypeInt8List: {
            std::vector<int8_t> list;
            // The result is kept in ok for the common check behind the switch; a list that runs
            // past the block is not delivered.
            if ((ok = ReadList(block, position, size, list)))
                receiver.SetInt8List(key, list);
            break;
        }
        case TypeUInt8List: {
            std::vector<uint8_t> list;
            if ((ok = ReadList(block, position, size, list)))
                receiver.SetUInt8List(key, list);
            break;
        }
        case TypeInt16List: {
            std::vector<int16_t> list;
            if ((ok = ReadList(block, position, size, list)))
                receiver.SetInt16List(key, list);
            break;
        }
        case TypeUInt16List: {
            std::vector<uint16_t> list;
            if ((ok = ReadList(block, position, size, list)))
                receiver.SetUInt16List(key, list);
            break;
        }
        case TypeInt32List: {
            std::vector<int32_t> list;
            if ((ok = ReadList(block, position, size, list)))
                receiver.SetInt32List(key, list);
            break;
        }
        case TypeUInt32List: {
            std::vector<uint32_t> list;
            if ((ok = ReadList(block, position, size, list)))
                receiver.SetUInt32List(key, list);
            break;
        }
        case TypeStringList: {
            ok = left >= 2;
            if (!ok)
                break;
            const uint32_t count = OnBByteOrder::ReadU16(block + position);
            position += 2;
            std::vector<ZtString> list;
            // The list grows text by text instead of being sized from count, and the loop ends at
            // the first text without a NUL.
            for (uint32_t i = 0; ok && i < count; i++) {
                ZtString text;
                ok = ReadText(block, position, size, text);
                // A failed read adds an empty text here, but the list is then dropped, as it is
                // delivered only when all count texts were read.
                list.push_back(text);
            }
            if (ok)
                receiver.SetStringList(key, list);
            break;
        }
        default:
            // The length of a value follows from its type, so behind an unknown type the next
            // entry cannot be found and parsing has to stop.
            AssertionFailed(kOnBStorageMetaDataControllerSource, 227);
            return false;
        }
        if (!ok) {
            AssertionFailed(kOnBStorageMetaDataControllerSource, 240);
            return false;
        }
    }
    return true;
}
