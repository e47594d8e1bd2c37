#pragma once

#include <cstdint>

// One rule of the zoom grades of a POI by its type and its national importance.
class ZoomGradeRule {
public:
    ZoomGradeRule(
        int32_t firstType, int32_t lastType, int32_t nationalImportance, int32_t maxZoomGrade, int32_t minZoomGrade)
        : m_firstType(firstType)
        , m_lastType(lastType)
        , m_nationalImportance(nationalImportance)
        , m_maxZoomGrade(maxZoomGrade)
        , m_minZoomGrade(minZoomGrade)
    {
    }
    virtual ~ZoomGradeRule() { }

    // Whether the rule holds for a POI of that type and importance. A first type of -1 takes any type;
    // a last type of -1 names the single first type. An importance condition other than -1, 0 or 1
    // is reported and the condition then holds.
    // The type is tested inline: a POI is tried against every rule, and few rules hold its type.
    bool Matches(uint16_t type, bool nationalImportance) const
    {
        const bool typeMatches = m_firstType == -1 || (m_lastType >= 0 && m_firstType <= type && type <= m_lastType)
            || (m_lastType < 0 && type == m_firstType);
        return typeMatches && ImportanceMatches(nationalImportance);
    }

    int32_t m_firstType; // -1: any type
    int32_t m_lastType; // -1: only the first type
    int32_t m_nationalImportance; // -1 any, 1 must be set, 0 must not be set
    int32_t m_maxZoomGrade;
    int32_t m_minZoomGrade;

private:
    bool ImportanceMatches(bool nationalImportance) const;
};
