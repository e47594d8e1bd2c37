#pragma once

class LAVector;
class LinearOperator;

// A preconditioner M of the conjugate-gradient solver; this base is the identity. The operator is
// the caller's.
class SLOPreconditioner {
public:
    virtual ~SLOPreconditioner() = default;
    // The factory's type number (SCRSSystem::CreatePreconditioner).
    virtual int GetType() const { return 0; }
    // z := M^-1 * r; unequal lengths are reported.
    virtual void Apply(LAVector& z, const LAVector& r) const;

    void SetOperator(const LinearOperator* op) { m_operator = op; }

protected:
    const LinearOperator* m_operator = nullptr;
};
