#pragma once

class VariableKeyLengthDataTreeNode;
class VariableKeyLengthIndexTreeNode;

// The operations over a name index tree: sizing, counting, planning clusters and writing them.
class VariableKeyLengthTreeVisitor {
public:
    virtual ~VariableKeyLengthTreeVisitor() { }
    virtual void VisitDataNode(VariableKeyLengthDataTreeNode& node) = 0;
    virtual void VisitIndexNode(VariableKeyLengthIndexTreeNode& node) = 0;
};
