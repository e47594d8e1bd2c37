#pragma once

// What reading one document may cost. A reader whose limits hold costs time and memory in proportion
// to the document: a parser that expands what its gate let through (entities of a declaration that
// the gate decoded in another encoding, attribute defaults, a text it read whole) costs far more.
// The targets whose readers sit behind the XML gate run each read through withinBudget, so that such
// a document ends the run as a finding rather than passing as a slow input.
//
// The cost is measured over the whole process: the bytes asked of the allocator (the characters a
// parser expands land there, whether it keeps them or not), the most bytes held at once above those
// held when the read began, and the processor time of all threads. The allocator is watched through
// the sanitizer's hooks in the sanitizer builds and by replacing malloc and its kin in the plain
// replay programs.

#include <cstddef>
#include <cstdint>
#include <functional>

namespace fuzz {

struct Cost {
    std::uint64_t allocated = 0; // bytes asked of the allocator in all
    std::uint64_t peak = 0; // the most bytes held at once, above those held at the start
    double seconds = 0; // processor time of the process
};

// A document of n bytes may cost fixed + perByte x n of each measure (a per-byte figure of 0 leaves
// that measure unchecked). The fixed part covers what a read costs whatever the document (the scene
// an import adds to, a reader's tables, a box not shown); the per-byte part an ordinary document
// whose every few bytes make an object.
struct Budget {
    std::uint64_t fixedBytes;
    std::uint64_t allocatedPerByte;
    std::uint64_t peakPerByte;
    double fixedSeconds;
    double secondsPerByte;
};

// XML documents. The densest ordinary ones, measured in the replay program, are those of an object
// every few bytes, each object taking some 3 KB with its drawables: GPX waypoints of 21 bytes
// (256 x allocated, 153 x held at once), a KML line of 4 bytes a point (82 x, 67 x), XOL waypoints
// (83 x, 51 x), a project 131 x and 24 x, a TCX track 24 x and 12 x; all at most 0.5 us a byte. A
// document whose parser expands what the gate let through takes thousands of times its size.
constexpr Budget xmlBudget { std::uint64_t(4) << 20, 512, 256, 1.0, 1e-6 };

// Files of lines or records (CSV, ASC, ASCII, PTH, OVL, SGN, NMEA, Magellan, HAC4): CSV and ASC
// points of 14 bytes a line hold 144 x their size at once, texts of a PTH line 114 x. Readers that
// read each line into a buffer of the longest line they take (64 KiB through QIODevice::readLine)
// ask for thousands of times the file and hold little of it: what they ask for is not counted.
constexpr Budget recordBudget { std::uint64_t(4) << 20, 0, 512, 1.0, 1e-6 };

// Runs read; when it costs more than the budget of a document of documentBytes, says what it cost
// against what it may (naming reader) on the error stream and aborts, which the fuzzing run and the
// replay report as a crash of the input. The allocator watches the budget while read runs, so that a
// read past it ends at the allocation that took it there (with that stack, in the sanitizer builds),
// not at the end of a read of gigabytes; time is checked with every 65,536th allocation and at the
// end. In the sanitizer builds a byte may take ten times the time.
void withinBudget(
    const char* reader, const Budget& budget, std::size_t documentBytes, const std::function<void()>& read);

// Runs the target's seeds once, unmeasured, before its first input: the first read of each kind
// pays for what lives as long as the process (fonts, the application, codecs, a reader's tables),
// which no later document costs again. Targets whose inputs run withinBudget call it first thing.
void warmUp();

} // namespace fuzz
