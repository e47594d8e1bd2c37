#pragma once

#include <QString>

// A key and value pair of the route planner that a routing path keeps for it.
class RoutingPathParameter {
public:
    RoutingPathParameter() = default;
    RoutingPathParameter(const QString& key, int value)
        : parameterKey(key)
        , parameterValue(value)
    {
    }
    virtual ~RoutingPathParameter() = default;
    RoutingPathParameter(const RoutingPathParameter&) = default;
    RoutingPathParameter& operator=(const RoutingPathParameter&) = default;

    QString key() const { return parameterKey; }
    void setKey(const QString& key) { parameterKey = key; }
    int value() const { return parameterValue; }
    void setValue(int value) { parameterValue = value; }

private:
    QString parameterKey;
    int parameterValue = 0;
};
