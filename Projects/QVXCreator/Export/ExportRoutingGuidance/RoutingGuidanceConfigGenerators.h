#pragma once

class OnBFormatConfigSet;
class OnBStorageMetaDataController;

// The layout parameters of the routing, guidance and traffic-pattern blocks. They write the values
// the storage readers of this program rely on (R-tree leaves of the routing layers, the guidance
// cluster's sub-edge table and node sizes, the traffic-pattern keys); the routing and guidance
// exporters add theirs when they land. Check reports each differing field (source: the class).
class RoutingConfigGenerator {
public:
    static void Write(OnBStorageMetaDataController& controller);
    static bool Check(OnBFormatConfigSet& set);
};

class GuidanceConfigGenerator {
public:
    static void Write(OnBStorageMetaDataController& controller);
    static bool Check(OnBFormatConfigSet& set);
};

class TrafficPatternConfigGenerator {
public:
    static void Write(OnBStorageMetaDataController& controller);
    static bool Check(OnBFormatConfigSet& set);
};
