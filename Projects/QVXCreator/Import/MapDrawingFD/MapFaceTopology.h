#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseGDF/Geometry/DbCoordXYZ.h"
#include "Projects/QVXCreator/Import/MapDrawingFD/MapPolygonMergingMaps.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

// The faces, edges and nodes of the GDF database that the polygon construction walks, each read once
// and kept until Clear (references stay valid until then). An edge entry of a face with m_orient set
// runs against the edge's own direction. An edge without nodes (a closed ring stored as coordinates
// only) takes its first and last point as its ends.
//
// Error channel: database errors raise dbException; a reference to a missing record is reported to
// the assertion handler and reads as an empty record.
class MapFaceTopology {
public:
    struct Node {
        uint32_t m_oid = 0; // 0: the edge has no node at this end
        ConnectionPoint m_point;
    };
    struct Edge {
        uint64_t m_combinedId = 0;
        Node m_from;
        Node m_to;
        std::vector<DbCoordXYZ> m_points; // from node, shape points, to node
    };
    struct FaceEdge {
        uint32_t m_edge = 0;
        bool m_orient = false;
    };
    struct Face {
        uint64_t m_combinedId = 0;
        std::vector<FaceEdge> m_edges;
    };

    void Clear();
    // Appends the object ids of the area feature's faces.
    void AppendFaces(uint32_t areaFeature, std::vector<uint32_t>& faces);
    const Face& GetFace(uint32_t face);
    const Edge& GetEdge(uint32_t edge);
    const std::vector<DbCoordXYZ>& EdgePoints(uint32_t edge) { return GetEdge(edge).m_points; }
    // The ends of a face's edge entry in face order.
    const Node& StartNode(const FaceEdge& entry);
    const Node& EndNode(const FaceEdge& entry);
    ConnectionPoint StartPoint(const FaceEdge& entry) { return StartNode(entry).m_point; }
    ConnectionPoint EndPoint(const FaceEdge& entry) { return EndNode(entry).m_point; }
    // Nodes are the same record; ends without a node compare by position.
    static bool SameNode(const Node& a, const Node& b);
    // 0 when both edges run through the same points in the same direction, 1 in opposite
    // directions, 2 otherwise.
    int32_t CompareGeometry(uint32_t edgeA, uint32_t edgeB);
    // The position that follows t on its ring of the face (the ring's first one after its last), or
    // -1 when the face has no position t.
    int32_t NextInRing(uint32_t face, int32_t t);

private:
    Node ReadNode(uint32_t node);

    std::unordered_map<uint32_t, Face> m_faces;
    std::unordered_map<uint32_t, Edge> m_edges;
    std::unordered_map<uint32_t, Node> m_nodes;
};
