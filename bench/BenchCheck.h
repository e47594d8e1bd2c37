#pragma once

#include <benchmark/benchmark.h>

#include <string>

// A benchmark's evidence is only worth its answer: each program compares what it and its reference
// produced (counts, a digest, values within a tolerance) and hands the outcome to benchAgree. A
// disagreement marks the benchmark as failed with the reason and makes the program end with status 1
// once every benchmark has run (bench/BenchMain.cpp), so a script running them all sees it.
bool benchAgree(benchmark::State& state, bool agree, const std::string& what);

// True once any benchAgree of this run was given a disagreement.
bool benchAnswersDisagreed();

// The benchmarks' main: runs the benchmarks the command line selects and answers 1 when an answer
// disagreed, an argument was not understood or the filter selected none, else 0. Programs with a main of their own end with it.
int runCheckedBenchmarks(int argc, char** argv);
