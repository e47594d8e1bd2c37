#pragma once

#include "Projects/QVXCreator/Export/Common/VariableKeyLengthExporter.h"

// The standard export: a node whose estimated subtree stays below 3801 bytes is written whole with
// its children; a larger one makes each child a cluster of its own, numbered in the order the
// clusters are finished (deepest first).
class VariableKeyLengthStandardExporter : public VariableKeyLengthExporter {
public:
    using VariableKeyLengthExporter::VariableKeyLengthExporter;

    void VisitIndexNode(VariableKeyLengthIndexTreeNode& node) override;

    // Process-wide statistics: index nodes written whole, clusters made, data nodes written.
    static int32_t s_inlineNodes;
    static int32_t s_clusters;
    static int32_t s_dataNodes;
    static void ResetStatistics() { s_inlineNodes = s_clusters = s_dataNodes = 0; }

protected:
    void CountDataNode() override { s_dataNodes++; }
};
