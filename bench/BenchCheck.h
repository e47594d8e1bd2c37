#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

// A benchmark's evidence is only worth its answer: each program compares what it and its reference
// produced (counts, a digest, values within a tolerance) and hands the outcome to benchAgree. A
// disagreement marks the benchmark as failed with the reason and makes the program end with status 1
// once every benchmark has run (bench/BenchMain.cpp), so a script running them all sees it. The
// reason is also written to standard error, at once and again at the end of the run, so that it is
// seen whatever the reporter shows (a repetition's error is in no aggregate).
bool benchAgree(benchmark::State& state, bool agree, const std::string& what);

// A benchmark that cannot run on this machine, for want of a tool, a server or a display that is not
// part of the build, says why here: it is reported as "cannot run: <why>" and leaves the program's
// status alone (bench/run-all.sh lists it as skipped). Any other error a benchmark reports, through
// benchAgree or State::SkipWithError alike, fails the program.
void benchCannotRun(benchmark::State& state, const std::string& why);

// A comparison between the answers of two benchmark rows (ours and a reference's, each timed on its
// own) is made by the row that runs second. Each side calls benchSideDone(comparison) once it has its
// answer; the comparison, once made, calls benchCompared(comparison), and so does a side that cannot
// run here. A comparison that a side ran for but that nobody made by the end of the run (a filter that
// selected one side) fails the program: runCheckedBenchmarks names it.
void benchSideDone(const std::string& comparison);
void benchCompared(const std::string& comparison);

// True once any benchmark of this run reported an error other than benchCannotRun's.
bool benchAnswersDisagreed();

// Calls watch with every run the reporter receives (a program that prints a ratio of two rows after
// the run, to standard error: standard output holds only the reporter's output, in the format the
// command line asks for).
void benchWatchRuns(std::function<void(const benchmark::BenchmarkReporter::Run&)> watch);

// Work that must be done before the program's statics are destroyed: runCheckedBenchmarks does it as
// it ends, the last given first (the Qt benchmarks' application object, bench/QtApplication.h).
void benchAtEnd(std::function<void()> last);
// The benchmarks' main: runs the benchmarks the command line selects, through the reporter of the
// format it asks for (--benchmark_format), and answers 1 when an answer disagreed, a benchmark
// failed, an argument was not understood or the filter selected none, else 0; then does the work of
// benchAtEnd. Programs with a main of their own end with it. Every program has a run folder of its
// own (bench/BenchRun.h).
int runCheckedBenchmarks(int argc, char** argv);
