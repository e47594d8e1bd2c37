#pragma once

#include "mapdata/features/FeatureText8.h"
#include "mapdata/features/NameList.h"

#include <cstdint>

// The details of one street that the search engine reads for its detail view: names, house number
// ranges, postal codes and the codes and yes/no flags it derives from the street's flag words (the
// bit tests are the engine's; this record keeps their results). Codes are 0 to 3, 3 meaning none of
// the tested bits. A plain value holder.
class FeatureSimpleStreetData {
public:
    static constexpr int yesNoFlagCount = 20;
    static constexpr int yesNoFlag2Count = 3;

    virtual ~FeatureSimpleStreetData() = default;

    std::int32_t getId() const { return id; }
    void setId(std::int32_t value) { id = value; }

    int nameCount() const { return names.nameCount(); }
    const char* nameAt(int index) const { return names.nameAt(index); }
    void addName(const char* text) { names.addName(text); }
    bool replaceName(int index, const char* text) { return names.replaceName(index, text); }
    bool removeName(int index) { return names.removeName(index); }
    bool removeName(const char* text) { return names.removeName(text); }

    const char* getLeftStartNumber() const { return leftStartNumber.get(); }
    void setLeftStartNumber(const char* text) { leftStartNumber.set(text); }
    const char* getLeftEndNumber() const { return leftEndNumber.get(); }
    void setLeftEndNumber(const char* text) { leftEndNumber.set(text); }
    std::int32_t getFlagsCode23() const { return flagsCode23; }
    void setFlagsCode23(std::int32_t value) { flagsCode23 = value; }
    const char* getRightStartNumber() const { return rightStartNumber.get(); }
    void setRightStartNumber(const char* text) { rightStartNumber.set(text); }
    const char* getRightEndNumber() const { return rightEndNumber.get(); }
    void setRightEndNumber(const char* text) { rightEndNumber.set(text); }
    std::int32_t getFlagsCode25() const { return flagsCode25; }
    void setFlagsCode25(std::int32_t value) { flagsCode25 = value; }
    std::int32_t getSpeedCategory() const { return speedCategory; }
    void setSpeedCategory(std::int32_t value) { speedCategory = value; }
    // The first character "1" to "8" gives 0 to 7; anything else (an empty or null text too) 8.
    void setSpeedCategoryFromText(const char* text);
    std::int32_t getSpeedLimit() const { return speedLimit; }
    void setSpeedLimit(std::int32_t value) { speedLimit = value; }
    std::int32_t getFlags2Code0() const { return flags2Code0; }
    void setFlags2Code0(std::int32_t value) { flags2Code0 = value; }
    std::int32_t getFlags2Open() const { return flags2Open; }
    void setFlags2Open(std::int32_t value) { flags2Open = value; }
    std::int32_t getFlags2Code5() const { return flags2Code5; }
    void setFlags2Code5(std::int32_t value) { flags2Code5 = value; }
    const char* getLeftPostalCode() const { return leftPostalCode.get(); }
    void setLeftPostalCode(const char* text) { leftPostalCode.set(text); }
    const char* getRightPostalCode() const { return rightPostalCode.get(); }
    void setRightPostalCode(const char* text) { rightPostalCode.set(text); }
    // Flag i ("Y", "N", or 0 before filling); an index outside the flags answers 0 and sets nothing.
    char getYesNoFlag(int index) const;
    void setYesNoFlag(int index, char value);
    std::int32_t getFlags2Code7() const { return flags2Code7; }
    void setFlags2Code7(std::int32_t value) { flags2Code7 = value; }
    char getYesNoFlag2(int index) const;
    void setYesNoFlag2(int index, char value);

private:
    std::int32_t id = 0;
    NameList names;
    FeatureText8 leftStartNumber;
    FeatureText8 leftEndNumber;
    std::int32_t flagsCode23 = 3;
    FeatureText8 rightStartNumber;
    FeatureText8 rightEndNumber;
    std::int32_t flagsCode25 = 3;
    std::int32_t speedCategory = 8;
    std::int32_t speedLimit = 0;
    std::int32_t flags2Code0 = 3;
    std::int32_t flags2Open = 1;
    std::int32_t flags2Code5 = 3;
    FeatureText8 leftPostalCode;
    FeatureText8 rightPostalCode;
    char yesNoFlags[yesNoFlagCount] = {};
    std::int32_t flags2Code7 = 3;
    char yesNoFlags2[yesNoFlag2Count] = {};
};
