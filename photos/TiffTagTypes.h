/*
 * Declares the concrete tags, which differ in how they store values and in which accessors of the
 * base they override. The small shapes hold their values in zero-initialized members, the others
 * in a container that starts empty and gets its size from `count` later. An accessor that a class
 * does not override keeps the base's default, so a caller has to pick the one that matches the
 * tag's type. Only the BYTE, ASCII, UNDEFINED and RATIONAL classes have setters; the others get
 * their values from read() alone.
 */
#pragma once

#include "photos/TiffTag.h"

#include <string>
#include <vector>

// The subclasses of TiffTag, one per field type and storage shape; TiffTag::create picks them.

// BYTE, count <= 4.
class TiffTagByte4 : public TiffTag {
public:
    void read(ByteOrder order, const uint8_t* source) override;
    void write(ByteOrder order, uint8_t* target) const override;
    std::string toString() const override;
    // Never null for this shape, and always four bytes long; `count` tells how many of them belong
    // to the tag.
    const uint8_t* bytes() const override { return values; }
    void setByte(int index, uint8_t value) override;

private:
    // The zeros matter for a tag that is built rather than read: bytes never set are written from
    // here as they are.
    uint8_t values[4] = {};
};

// BYTE, count > 4.
class TiffTagByte : public TiffTag {
public:
    void read(ByteOrder order, const uint8_t* source) override;
    void write(ByteOrder order, uint8_t* target) const override;
    std::string toString() const override;
    // Null until read() or setByte() has given the vector contents. The pointer goes into the
    // vector's storage, so a later read() may make it invalid.
    const uint8_t* bytes() const override { return values.empty() ? nullptr : values.data(); }
    void setByte(int index, uint8_t value) override;

private:
    // Empty after creation; write() still gives `count` bytes then, all zero.
    std::vector<uint8_t> values;
};

// ASCII, count <= 4 (a fifth byte keeps the text terminated whatever the file held).
class TiffTagAscii4 : public TiffTag {
public:
    void read(ByteOrder order, const uint8_t* source) override;
    void write(ByteOrder order, uint8_t* target) const override;
    std::string toString() const override;
    // Points into the object itself, so it lives as long as the tag and shows later changes.
    const char* text() const override { return values; }
    void setByte(int index, uint8_t value) override;

private:
    // read() and setByte() reach at most the first four elements, which leaves the last one zero.
    char values[5] = {};
};

// ASCII, count > 4.
class TiffTagAscii : public TiffTag {
public:
    void read(ByteOrder order, const uint8_t* source) override;
    void write(ByteOrder order, uint8_t* target) const override;
    std::string toString() const override;
    // An empty text, not null, before anything is stored. The pointer goes into the string and may
    // become invalid when read() or setByte() changes it.
    const char* text() const override { return values.c_str(); }
    void setByte(int index, uint8_t value) override;

private:
    std::string values; // count bytes once read, the terminating zero included
};

// SHORT, count <= 2.
class TiffTagShort2 : public TiffTag {
public:
    void read(ByteOrder order, const uint8_t* source) override;
    void write(ByteOrder order, uint8_t* target) const override;
    std::string toString() const override;
    // The bound is the size of the array, not `count`. With a count of 1, index 1 gives the 0 it
    // was initialized with, because read() fills only the first element.
    uint16_t shortAt(int index) const override { return index >= 0 && index <= 1 ? values[index] : 0; }

private:
    uint16_t values[2] = {};
};

// SHORT, count > 2.
class TiffTagShort : public TiffTag {
public:
    void read(ByteOrder order, const uint8_t* source) override;
    void write(ByteOrder order, uint8_t* target) const override;
    std::string toString() const override;
    uint16_t shortAt(int index) const override;

private:
    // Filled by read() alone, since SHORT tags have no setter; before that shortAt() gives 0 for
    // every index.
    std::vector<uint16_t> values;
};

// LONG, count 1.
class TiffTagLong1 : public TiffTag {
public:
    void read(ByteOrder order, const uint8_t* source) override;
    void write(ByteOrder order, uint8_t* target) const override;
    std::string toString() const override;
    // One value is stored, so every index but 0 gives 0, the same as a stored 0; callers tell them
    // apart by `count`.
    uint32_t longAt(int index) const override { return index == 0 ? value : 0; }

private:
    uint32_t value = 0;
};

// LONG, count other than 1.
class TiffTagLong : public TiffTag {
public:
    void read(ByteOrder order, const uint8_t* source) override;
    void write(ByteOrder order, uint8_t* target) const override;
    std::string toString() const override;
    uint32_t longAt(int index) const override;

private:
    // Stays empty for a count of 0, where read() and write() touch no bytes.
    std::vector<uint32_t> values;
};

// RATIONAL, count 1.
class TiffTagRational1 : public TiffTag {
public:
    void read(ByteOrder order, const uint8_t* source) override;
    void write(ByteOrder order, uint8_t* target) const override;
    std::string toString() const override;
    std::pair<uint32_t, uint32_t> rationalAt(int index) const override;
    void setRational(int index, uint32_t numerator, uint32_t denominator) override;

private:
    // first is the numerator, second the denominator. The start value (0, 0) is also what
    // rationalAt() gives for a bad index.
    std::pair<uint32_t, uint32_t> value { 0, 0 };
};

// RATIONAL, count other than 1.
class TiffTagRational : public TiffTag {
public:
    void read(ByteOrder order, const uint8_t* source) override;
    void write(ByteOrder order, uint8_t* target) const override;
    std::string toString() const override;
    std::pair<uint32_t, uint32_t> rationalAt(int index) const override;
    void setRational(int index, uint32_t numerator, uint32_t denominator) override;

private:
    // Sized by read() or by the first setRational(), whichever comes first.
    std::vector<std::pair<uint32_t, uint32_t>> values;
};

// UNDEFINED, count <= 4.
class TiffTagUndefined4 : public TiffTag {
public:
    void read(ByteOrder order, const uint8_t* source) override;
    void write(ByteOrder order, uint8_t* target) const override;
    std::string toString() const override;
    // UNDEFINED data is reached byte by byte through this accessor; bytes() is not overridden here
    // and gives null, unlike in the BYTE classes.
    uint8_t undefinedAt(int index) const override { return index >= 0 && index <= 3 ? values[index] : 0; }
    void setByte(int index, uint8_t value) override;

private:
    uint8_t values[4] = {};
};

// UNDEFINED, count > 4.
class TiffTagUndefined : public TiffTag {
public:
    void read(ByteOrder order, const uint8_t* source) override;
    void write(ByteOrder order, uint8_t* target) const override;
    std::string toString() const override;
    uint8_t undefinedAt(int index) const override;
    void setByte(int index, uint8_t value) override;

private:
    // Indexes past the end, and every index before the first fill, read as 0 through
    // undefinedAt().
    std::vector<uint8_t> values;
};

// SLONG, count 1.
class TiffTagSLong1 : public TiffTag {
public:
    void read(ByteOrder order, const uint8_t* source) override;
    void write(ByteOrder order, uint8_t* target) const override;
    std::string toString() const override;
    int32_t slongAt(int index) const override { return index == 0 ? value : 0; }

private:
    // Holds the sign already applied, so slongAt() returns it without conversion.
    int32_t value = 0;
};

// SLONG, count other than 1.
class TiffTagSLong : public TiffTag {
public:
    void read(ByteOrder order, const uint8_t* source) override;
    void write(ByteOrder order, uint8_t* target) const override;
    std::string toString() const override;
    int32_t slongAt(int index) const override;

private:
    // Empty until read(); no setter fills it.
    std::vector<int32_t> values;
};

// SRATIONAL, count 1.
class TiffTagSRational1 : public TiffTag {
public:
    void read(ByteOrder order, const uint8_t* source) override;
    void write(ByteOrder order, uint8_t* target) const override;
    std::string toString() const override;
    std::pair<int32_t, int32_t> srationalAt(int index) const override;

private:
    // Numerator and denominator each have a sign of their own and are not normalized, so (1, -2)
    // stays as it is.
    std::pair<int32_t, int32_t> value { 0, 0 };
};

// SRATIONAL, count other than 1.
class TiffTagSRational : public TiffTag {
public:
    void read(ByteOrder order, const uint8_t* source) override;
    void write(ByteOrder order, uint8_t* target) const override;
    std::string toString() const override;
    std::pair<int32_t, int32_t> srationalAt(int index) const override;

private:
    // Same layout as the unsigned pairs, but reached through srationalAt(); rationalAt() gives (0,
    // 0) on this class.
    std::vector<std::pair<int32_t, int32_t>> values;
};
