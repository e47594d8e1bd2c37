#include "Projects/QVXCreator/Export/Common/VariableKeyLengthHierarchyExporter.h"

#include "Projects/QVXCreator/Export/Common/VariableKeyLengthTreeNode.h"
#include "Projects/QVXCreator/Export/Common/VariableKeyLengthVisitors.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <algorithm>

int32_t VariableKeyLengthHierarchyExporter::s_internalNodes = 0;
int32_t VariableKeyLengthHierarchyExporter::s_externalNodes = 0;
int32_t VariableKeyLengthHierarchyExporter::s_dataNodes = 0;

void VariableKeyLengthHierarchyExporter::VisitDataNode(VariableKeyLengthDataTreeNode& node)
{
    VariableKeyLengthExporter::VisitDataNode(node);
}

void VariableKeyLengthHierarchyExporter::VisitIndexNode(VariableKeyLengthIndexTreeNode& node)
{
    std::vector<VariableKeyLengthTreeNode*> outsourced;
    VariableKeyLengthClusterPlanner planner(outsourced);
    node.Accept(planner);
    // Clusters near the root come first; nodes of one level keep the order the planner listed them.
    std::stable_sort(outsourced.begin(), outsourced.end(),
        [](const VariableKeyLengthTreeNode* a, const VariableKeyLengthTreeNode* b) {
            return a->GetLevel() < b->GetLevel();
        });

    ClusterExporter::s_inlineChildren = 0;
    ClusterExporter::s_dataNodes = 0;
    std::vector<std::vector<uint8_t>> unused;
    ClusterExporter root(m_output, unused, outsourced);
    node.Accept(root);
    for (VariableKeyLengthTreeNode* cluster : outsourced) {
        std::vector<uint8_t> bytes;
        ClusterExporter writer(bytes, unused, outsourced);
        cluster->Accept(writer);
        m_clusters.push_back(std::move(bytes));
    }
    if (!unused.empty())
        AssertionFailed("VariableKeyLengthHierarchyExporter", 50);
    s_internalNodes = ClusterExporter::s_inlineChildren;
    s_dataNodes = ClusterExporter::s_dataNodes;
    s_externalNodes = static_cast<int32_t>(outsourced.size());
    ClusterExporter::s_inlineChildren = 0;
    ClusterExporter::s_dataNodes = 0;
}
