#pragma once

#include "bench/BenchCheck.h"
#include "geoobjects/GeoObjectManager.h"
#include "testsupport/TestDispManager.h"

#include <benchmark/benchmark.h>

#include <functional>

// Times fill() into an emptied object tree that has a 2D and a 3D view, as the program's has, once
// per iteration; check() looks at the tree after each fill, untimed. Returns whether every check held.
// prepare() runs untimed before each fill (a document to parse, say).
inline bool timeObjectImports(benchmark::State& state, const std::function<void()>& fill,
    const std::function<bool()>& check, const std::function<void()>& prepare = {})
{
    TestDispManager view2D, view3D;
    GeoObjectManager* manager = GeoObjectManager::instance();
    manager->setDispManager2D(&view2D);
    manager->setDispManager3D(&view3D);
    bool checked = true;
    for (auto _ : state) {
        state.PauseTiming();
        manager->clear();
        if (prepare)
            prepare();
        state.ResumeTiming();
        fill();
        state.PauseTiming();
        checked = checked && check();
        state.ResumeTiming();
    }
    manager->clear();
    manager->setDispManager2D(nullptr);
    manager->setDispManager3D(nullptr);
    return checked;
}
