#pragma once

// The six charts of the profile window, in the order every per-chart array, family of slots and
// table row follows.
enum ProfileChartKind { ChartHeight = 0, ChartGradient, ChartSpeed, ChartPulse, ChartPower, ChartCadence };
constexpr int profileChartCount = 6;

// A set of charts (or of kinds of values of a series) in an int: bit 1 << k for chart k.
using ProfileChartSet = int;
constexpr ProfileChartSet chartBit(int kind)
{
    return 1 << kind;
}
constexpr ProfileChartSet allProfileCharts = 63;
