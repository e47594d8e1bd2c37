#pragma once

#include "Projects/QVXCreator/Export/Common/VariableKeyLengthTreeVisitor.h"

#include <cstdint>
#include <functional>
#include <vector>

class VariableKeyLengthTreeNode;

// Writes a name index tree as byte clusters (node layouts: OnBNameIndex). One Accept on the root
// fills the output with the root cluster; every other cluster goes into the clusters array, its
// position there being the number that data references name.
//
// Data nodes of more than 8000 bytes are logged as a warning, those of more than 65535 as an error
// (and reported to the assertion handler); both are written. Structural faults (an index node
// without children, offsets that do not read back) go to the assertion handler.
class VariableKeyLengthExporter : public VariableKeyLengthTreeVisitor {
public:
    VariableKeyLengthExporter(std::vector<uint8_t>& output, std::vector<std::vector<uint8_t>>& clusters)
        : m_output(output)
        , m_clusters(clusters)
    {
    }

    void VisitDataNode(VariableKeyLengthDataTreeNode& node) override;

    // Appends a reference to cluster clusterNumber holding entryCount entries; returns its size.
    static uint32_t WriteDataReference(std::vector<uint8_t>& target, uint32_t clusterNumber, uint64_t entryCount);

protected:
    // Appends child i's bytes (or a reference) to the node's data part.
    typedef std::function<void(uint32_t child, std::vector<uint8_t>& dataPart)> ChildWriter;

    // The steps every index node shares: the key part, one entry per child with the child's offset
    // in the data part, then the data part; the entries are read back.
    void WriteIndexNode(VariableKeyLengthIndexTreeNode& node, const ChildWriter& writeChild);
    // The entries under a node, for its references (cut to 65535 when written).
    static uint64_t CountEntries(VariableKeyLengthIndexTreeNode& node);
    virtual void CountDataNode() = 0;

    std::vector<uint8_t>& m_output;
    std::vector<std::vector<uint8_t>>& m_clusters;
};

// Writes a node and its children into one cluster, except the children the cluster planner marked:
// those become references to their numbers in the planned list. Used by the hierarchy export.
class ClusterExporter : public VariableKeyLengthExporter {
public:
    ClusterExporter(std::vector<uint8_t>& output, std::vector<std::vector<uint8_t>>& clusters,
        const std::vector<VariableKeyLengthTreeNode*>& outsourced)
        : VariableKeyLengthExporter(output, clusters)
        , m_outsourced(outsourced)
    {
    }

    void VisitIndexNode(VariableKeyLengthIndexTreeNode& node) override;

    // Process-wide statistics of the last exports: children written inline and data nodes.
    static int32_t s_inlineChildren;
    static int32_t s_dataNodes;

protected:
    void CountDataNode() override { s_dataNodes++; }

private:
    const std::vector<VariableKeyLengthTreeNode*>& m_outsourced; // not owned
};
