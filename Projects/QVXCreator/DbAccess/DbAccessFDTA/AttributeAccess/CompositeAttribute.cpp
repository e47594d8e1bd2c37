#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttribute.h"

#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/GDFAttributeValue.h"

CompositeAttribute::~CompositeAttribute() = default;

void CompositeAttribute::Begin(WkArrayExtL<GDFAttributeValue>&)
{
}

bool CompositeAttribute::AcceptComponent(uint32_t position, bool& finished, bool allowed, bool advance)
{
    if (m_nextPosition > position || !allowed) {
        finished = true;
        return false;
    }
    if (advance)
        m_nextPosition = position + 1;
    return true;
}

void CompositeAttribute::AdvancePosition()
{
    m_nextPosition++;
}
