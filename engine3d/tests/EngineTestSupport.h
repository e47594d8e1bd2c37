#pragma once

#include "engine3d/core/DispManager.h"
#include "engine3d/core/DrawableObject.h"
#include "engine3d/core/GLStateManagement.h"
#include "testsupport/TestDispManager.h"

#include <string>
#include <vector>

// What a test scene did, in order: "push", "pop", "<name>.begin", "<name>", "<name>.end".
using DrawLog = std::vector<std::string>;

// A drawable with a name and a box that writes its drawing steps into a log.
class LoggingDrawable : public DrawableObject {
public:
    LoggingDrawable(std::string name, DrawLog* log, const BBox3D& bounds = BBox3D())
        : name(std::move(name))
        , log(log)
    {
        box = bounds;
    }
    void beginDraw() override { log->push_back(name + ".begin"); }
    void draw() override { log->push_back(name); }
    void endDraw() override { log->push_back(name + ".end"); }
    void setBox(const BBox3D& bounds) { box = bounds; }

    std::string name;
    DrawLog* log;
};

class LoggingState : public GLStateManagement {
public:
    explicit LoggingState(DrawLog* log)
        : log(log)
    {
    }
    void pushState() override { log->push_back("push"); }
    void popState() override { log->push_back("pop"); }
    DrawLog* log;
};

// Only the drawing calls of the log, without the begin and end entries.
inline DrawLog drawnNames(const DrawLog& log)
{
    DrawLog names;
    for (const std::string& entry : log)
        if (entry != "push" && entry != "pop" && entry.find('.') == std::string::npos)
            names.push_back(entry);
    return names;
}
