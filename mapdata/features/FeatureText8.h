#pragma once

#include <string>

// An 8-bit text a record owns: absent (null) or a private zero-terminated copy.
class FeatureText8 {
public:
    FeatureText8() = default;
    explicit FeatureText8(const char* text) { set(text); }

    // Stores a copy, or nothing for a null text.
    void set(const char* text)
    {
        present = text != nullptr;
        value = present ? text : "";
    }
    // The stored text, or null.
    const char* get() const { return present ? value.c_str() : nullptr; }

private:
    std::string value;
    bool present = false;
};
