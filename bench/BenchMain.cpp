#include "bench/BenchCheck.h"

// In an archive member of its own: a benchmark with its own main() never pulls this one in.
int main(int argc, char** argv)
{
    return runCheckedBenchmarks(argc, argv);
}
