#pragma once

#include "Projects/QVXCreator/QVXHelper/LinearAlgebra/SLOSystem.h"

class StencilOnRect;

// A system over a stencil operator. Prescribing a node's value eliminates it from the symmetric
// system: the node becomes an identity row with the value on the right-hand side, and its free
// neighbours move its contribution to their right-hand sides. The right-hand side must hold the free
// terms before values are prescribed.
class StencilSystem : public SLOSystem {
public:
    void SetValue(int node, double value) override;
    void SetValue(int column, int row, double value);
    void SetStencilOperator(StencilOnRect* op);
    StencilOnRect* GetStencilOperator() const { return m_stencil; }
    void Reset() override;

private:
    StencilOnRect* m_stencil = nullptr;
};
