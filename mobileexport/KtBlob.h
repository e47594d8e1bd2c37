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
    // The running value of the field at the index in the coding's field order as it is kept (a
    // type-3 field in units of 0.00001), 0 before the first record: currentRecord without a model
    // per record, for codings of millions of records.
    std::int64_t currentUnits(std::size_t field) const;
    // How many records the bytes hold, counted by the bytes that end a value (a value cut short at
    // the end counts); fields is the number of values a record has. For a size check before decoding.
    static std::size_t recordCount(const std::vector<char>& bytes, std::size_t fields);
    // Appends one record after the last one in the storage.
    void append(const KtModelData& model);
    static std::vector<char> encodeValue(std::int64_t value);

    // Whether the bytes ended inside a record.
    bool isDamaged() const { return damaged; }

private:
    KtBlobType type;
    std::string typeName; // the storage's name of the coding
    KtBaseRecord* storage; // not owned
    int position = 0;
    // Per field the slot of its running value: fields of one name share one value.
    std::vector<std::size_t> slotOf;
    std::vector<std::string> slotNames;
    std::vector<std::int64_t> running; // by slot; valid once a record was read or appended
    bool haveRunning = false;
    std::vector<std::int64_t> deltas; // a record's values while readNext decodes them
    bool damaged = false;
};
