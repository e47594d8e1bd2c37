#pragma once

#include "Projects/QVXCreator/Export/Common/VariableKeyLengthTreeVisitor.h"

#include <cstdint>
#include <vector>

class VariableKeyLengthTreeNode;

// The estimated bytes of a subtree for the standard export: a data node its record; an index node
// its largest key part plus its children's estimates while that stays below kInlineLimit, else its
// largest key part and a reference per child.
class VariableKeyLengthSizeEstimator : public VariableKeyLengthTreeVisitor {
public:
    static constexpr uint32_t kInlineLimit = 3801;

    void VisitDataNode(VariableKeyLengthDataTreeNode& node) override;
    void VisitIndexNode(VariableKeyLengthIndexTreeNode& node) override;
    uint64_t GetSize() const { return m_size; }

private:
    uint64_t m_size = 0;
};

// The number of entries under a node: a data node's entries, and an index node's children's,
// shortcuts left out (they repeat entries found below).
class VariableKeyLengthEntryCounter : public VariableKeyLengthTreeVisitor {
public:
    void VisitDataNode(VariableKeyLengthDataTreeNode& node) override;
    void VisitIndexNode(VariableKeyLengthIndexTreeNode& node) override;
    uint64_t GetCount() const { return m_count; }

private:
    uint64_t m_count = 0;
};

// Plans the clusters of the hierarchy export: a child stays inside its parent while the parent's
// planned size, the child's and the references still to come stay below kClusterLimit; otherwise
// it is marked as a cluster of its own and listed (after its own outsourced descendants).
class VariableKeyLengthClusterPlanner : public VariableKeyLengthTreeVisitor {
public:
    static constexpr uint64_t kClusterLimit = 8000;

    explicit VariableKeyLengthClusterPlanner(std::vector<VariableKeyLengthTreeNode*>& outsourced)
        : m_outsourced(outsourced)
    {
    }
    void VisitDataNode(VariableKeyLengthDataTreeNode& node) override;
    void VisitIndexNode(VariableKeyLengthIndexTreeNode& node) override;
    uint64_t GetSize() const { return m_size; }

private:
    std::vector<VariableKeyLengthTreeNode*>& m_outsourced; // not owned; shared with the children's planners
    uint64_t m_size = 0;
};
