#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The named values of one phone-link record, each kept as the bytes of its value in the machine's
// byte order (4 bytes for a 32-bit integer, 8 for a 64-bit integer or a double). A getter reads an
// entry written by the setter of the same width; an absent name answers 0.
class KtModelData {
public:
    virtual ~KtModelData() = default;

    void setInt(const std::string& name, std::int32_t value);
    void setInt64(const std::string& name, std::int64_t value);
    void setDouble(const std::string& name, double value);

    std::int32_t getInt(const std::string& name) const;
    std::int64_t getInt64(const std::string& name) const;
    double getDouble(const std::string& name) const;

    bool has(const std::string& name) const { return values.count(name) != 0; }
    bool empty() const { return values.empty(); }

private:
    std::map<std::string, std::vector<char>> values;
};
