#pragma once

#include "mapdata/tiles/TreeId.h"

#include <cstdint>

// One object of the vector map: a street line, the labels of a street name, a POI or a place. The
// kind code (type) tells the kinds apart: 1 POI, 2 street name, 3 simple street, 4 street line
// (highway), 6 plain feature, 7 place. A feature list draws its features between one beginDraw and
// one endDraw of its first feature, which set and reset the GL state for the whole list.
//
// cacheState: 0 the feature matches the feature cache, 1 changed, 2 new (storeToCache inserts it).
// storeToCache answers whether the feature is in the cache as it should be: true for a feature with
// nothing to write; for a new one the result of its insert, which is refused (false) on a read-only
// database or when the statement is missing. A written feature is state 0, so it is never inserted
// twice.
//
// Features take no lock: they are made on the loader thread inside a private feature set and drawn
// on the GUI thread under the set's lock.
class Feature {
public:
    Feature() = default;
    Feature(const Feature&) = default;
    Feature& operator=(const Feature&) = default;
    virtual ~Feature() = default;

    virtual int type() const { return 6; }
    virtual void beginDraw(bool in3D) { }
    virtual bool draw(bool in3D) { return false; }
    virtual void endDraw(bool in3D) { }
    virtual bool isValid() const { return false; }
    virtual std::int32_t getId() const { return id; }
    virtual void setLevel(std::int32_t value) { level = value; }
    virtual bool storeToCache(TreeId tile) = 0;
    virtual void setId(std::int32_t value) { id = value; }
    virtual void noOp() { }

    std::int32_t getLevel() const { return level; }
    std::uint8_t getCacheState() const { return cacheState; }
    void setCacheState(std::uint8_t state) { cacheState = state; }

protected:
    std::int32_t id = 0;
    std::int32_t level = -1;
    std::uint8_t cacheState = 0;
};

// A new empty feature of kind 1, 2, 3, 4 or 7; null for any other code.
Feature* createFeature(int kind);
