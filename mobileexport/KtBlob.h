#pragma once

#include "mobileexport/KtBlobType.h"
#include "mobileexport/KtModelData.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class KtBaseRecord;

// Reads and appends the records of one coding in a storage. Each record holds one value per field,
// stored as the difference to the field's value in the record before, in the printable character
// code of encoded polylines (63..126; bytes from 95 on say that the value goes on), on 64 bits.
// Outside input (texts from a phone) is never trusted: a record cut short is not taken, and
// isDamaged() tells the caller.
class KtBlob {
public:
    // The storage is not owned and must outlive the blob.
    KtBlob(const KtBlobType& type, KtBaseRecord* storage);
    virtual ~KtBlob() = default;

    // Decodes the record at the read position into the running values; false at the end of the
    // bytes, and false (the running values unchanged, isDamaged() set) when the bytes end before
    // the record's last field. A value whose last byte is missing decodes from the bytes present and
    // also sets isDamaged().
    bool readNext();
    // The running values of the fields that have one.
    KtModelData currentRecord() const;
    // Appends one record after the last one in the storage.
    void append(const KtModelData& model);
    static std::vector<char> encodeValue(std::int64_t value);

    // Whether the bytes ended inside a record.
    bool isDamaged() const { return damaged; }

private:
    KtBlobType type;
    KtBaseRecord* storage; // not owned
    int position = 0;
    std::map<std::string, std::int64_t> running;
    bool damaged = false;
};
