#pragma once

#include "geometry/tests/ReportCapture.h"

#include "geometry/base/ErrorReporting.h"
#include "geometry/base/P2D.h"
#include "geometry/domains/PolygonalDomain2D.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <list>
#include <string>
#include <unistd.h>
#include <vector>

// Helpers shared by the triangulation-structure, polygon and domain tests.
namespace domaintest {

using Loop = std::vector<P2D>;

using ::captureReports;

using ::captureAllReports;

// A fresh folder for the test's files in the test folder, removed with its contents when the test
// program ends.
inline std::string tempFolder(const std::string& name)
{
    static std::list<TempFolder> folders;
    const TempFolder& folder = folders.emplace_back("geo-tri-" + name);
    EXPECT_FALSE(folder.path().empty());
    return folder.path().string();
}

// A polygonal domain with the loops in the given order and orientation.
inline PolygonalDomain2D* makeDomain(const std::vector<Loop>& loops)
{
    PolygonalDomain2D* domain = new PolygonalDomain2D();
    for (const Loop& loop : loops) {
        const int index = domain->addLoop(static_cast<int>(loop.size()));
        for (size_t k = 0; k < loop.size(); ++k)
            domain->setLoopPoint(index, static_cast<int>(k), loop[k]);
    }
    return domain;
}

inline Loop reversed(Loop loop)
{
    return Loop(loop.rbegin(), loop.rend());
}

// A counter-clockwise rectangle from (x0, y0) to (x1, y1), starting at the lower left.
inline Loop rectangle(double x0, double y0, double x1, double y1)
{
    return { P2D(x0, y0), P2D(x1, y0), P2D(x1, y1), P2D(x0, y1) };
}

// A counter-clockwise regular n-gon.
inline Loop circle(double cx, double cy, double r, int n, double phase = 0.0)
{
    Loop loop;
    for (int k = 0; k < n; ++k) {
        const double t = phase + 2.0 * M_PI * k / n;
        loop.emplace_back(cx + r * std::cos(t), cy + r * std::sin(t));
    }
    return loop;
}

} // namespace domaintest
