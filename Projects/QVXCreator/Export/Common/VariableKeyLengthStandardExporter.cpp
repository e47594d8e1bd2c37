#include "Projects/QVXCreator/Export/Common/VariableKeyLengthStandardExporter.h"

#include "Projects/QVXCreator/Export/Common/VariableKeyLengthTreeNode.h"
#include "Projects/QVXCreator/Export/Common/VariableKeyLengthVisitors.h"

int32_t VariableKeyLengthStandardExporter::s_inlineNodes = 0;
int32_t VariableKeyLengthStandardExporter::s_clusters = 0;
int32_t VariableKeyLengthStandardExporter::s_dataNodes = 0;

void VariableKeyLengthStandardExporter::VisitIndexNode(VariableKeyLengthIndexTreeNode& node)
{
    uint64_t estimate = node.MaxKeyPartSize();
    for (uint32_t i = 0; i < node.GetChildCount(); i++) {
        VariableKeyLengthSizeEstimator child;
        node.GetChild(i)->Accept(child);
        estimate += child.GetSize();
    }
    if (estimate < VariableKeyLengthSizeEstimator::kInlineLimit) {
        WriteIndexNode(node, [&](uint32_t i, std::vector<uint8_t>& dataPart) {
            std::vector<uint8_t> bytes;
            VariableKeyLengthStandardExporter nested(bytes, m_clusters);
            node.GetChild(i)->Accept(nested);
            dataPart.insert(dataPart.end(), bytes.begin(), bytes.end());
        });
        s_inlineNodes++;
        return;
    }
    const uint64_t entries = CountEntries(node);
    WriteIndexNode(node, [&](uint32_t i, std::vector<uint8_t>& dataPart) {
        std::vector<uint8_t> bytes;
        VariableKeyLengthStandardExporter nested(bytes, m_clusters);
        node.GetChild(i)->Accept(nested);
        WriteDataReference(dataPart, static_cast<uint32_t>(m_clusters.size()), entries);
        m_clusters.push_back(std::move(bytes));
        s_clusters++;
    });
}
