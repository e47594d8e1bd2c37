/*
 * Collects a query as text and value parts in the order they are added; nothing is parsed here,
 * and returning the query itself lets the calls chain.
 */
#include "Projects/Database/ObjectDb/dbQuery.h"

dbQuery& dbQuery::append(const char* text)
{
    Part part;
    part.kind = Part::Text;
    part.text = text ? text : "";
    // Text pieces are separated by a blank, so that "m_id=", "and" reads as two words.
    part.text += ' ';
    m_parts.push_back(std::move(part));
    return *this;
}

dbQuery& dbQuery::addInteger(int64_t value)
{
    Part part;
    part.kind = Part::Integer;
    part.integer = value;
    m_parts.push_back(std::move(part));
    return *this;
}

dbQuery& dbQuery::add(const char16_t* text)
{
    Part part;
    part.kind = Part::String;
    // A null text is bound as an empty string, since std::u16string cannot be assigned from null.
    if (text)
        part.string = text;
    m_parts.push_back(std::move(part));
    return *this;
}

dbQuery& dbQuery::add(const dbRectangle& rectangle)
{
    Part part;
    part.kind = Part::Rectangle;
    part.rectangle = rectangle;
    m_parts.push_back(std::move(part));
    return *this;
}
