#pragma once

#include "Projects/QVXCreator/Export/Common/VariableKeyLengthExporter.h"

// The hierarchy export: the cluster planner marks the children that make a cluster exceed 8000
// bytes; they are numbered by ascending level and each written as a cluster of its own. A root that
// is a data node is the only cluster.
class VariableKeyLengthHierarchyExporter : public VariableKeyLengthExporter {
public:
    using VariableKeyLengthExporter::VariableKeyLengthExporter;

    void VisitDataNode(VariableKeyLengthDataTreeNode& node) override;
    void VisitIndexNode(VariableKeyLengthIndexTreeNode& node) override;

    // Process-wide statistics of the last index: inline children, clusters, data nodes.
    static int32_t s_internalNodes;
    static int32_t s_externalNodes;
    static int32_t s_dataNodes;
    static void ResetStatistics() { s_internalNodes = s_externalNodes = s_dataNodes = 0; }

protected:
    void CountDataNode() override { s_dataNodes++; }
};
