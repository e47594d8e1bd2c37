#pragma once

#include <string>
#include <vector>

// The byte storage of a blob, per type name.
class KtBaseRecord {
public:
    virtual void append(std::string typeName, const std::vector<char>& bytes) = 0;
    virtual std::vector<char>& bytes(std::string typeName) = 0;

protected:
    ~KtBaseRecord() = default;
};

// One byte vector, whatever the type name.
class KtBlobRecord final : public KtBaseRecord {
public:
    KtBlobRecord() = default;
    explicit KtBlobRecord(const std::vector<char>& initial)
        : data(initial)
    {
    }

    void append(std::string, const std::vector<char>& more) override
    {
        data.insert(data.end(), more.begin(), more.end());
    }
    std::vector<char>& bytes(std::string) override { return data; }

private:
    std::vector<char> data;
};
