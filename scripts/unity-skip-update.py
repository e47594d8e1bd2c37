#!/usr/bin/env python3
"""Builds a unity build directory and lists the sources whose file-local names clash in
cmake/unity-skip.txt, until the build passes or no clash is found any more.

usage: scripts/unity-skip-update.py <build dir> [jobs]

A compile error inside a batch is charged to the batch member that the error's include chain
starts from; that member then compiles on its own. Errors outside batches are left to the developer.
Renaming the clashing file-local name is the better mend where the file is being edited anyway.
"""
import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LIST = os.path.join(ROOT, "cmake", "unity-skip.txt")
UNITY_LINE = re.compile(r"(\S*/Unity/unity_\d+_cxx\.cxx):(\d+)")


def members(unity_file, build):
    path = unity_file if os.path.isabs(unity_file) else os.path.join(build, unity_file)
    result = {}
    with open(path) as f:
        for number, line in enumerate(f, 1):
            m = re.match(r'#include "(.*)"', line.strip())
            if m:
                result[number] = m.group(1)
    return result


def clashing_sources(log, build):
    found = set()
    last_unity = None
    cache = {}
    for line in log.splitlines():
        m = UNITY_LINE.search(line)
        if m:
            last_unity = (m.group(1), int(m.group(2)))
        if " error: " in line and last_unity:
            unity_file, number = last_unity
            if unity_file not in cache:
                cache[unity_file] = members(unity_file, build)
            source = cache[unity_file].get(number)
            if source:
                found.add(os.path.relpath(source, ROOT))
        if line.startswith("FAILED:"):
            last_unity = None
    return found


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    build = os.path.abspath(sys.argv[1])
    jobs = sys.argv[2] if len(sys.argv) > 2 else str(os.cpu_count())
    while True:
        run = subprocess.run(["ninja", "-C", build, "-k", "0", "-j", jobs],
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        if run.returncode == 0:
            print("build passes")
            return
        with open(LIST) as f:
            known = {l.split("#")[0].strip() for l in f}
        new = sorted(clashing_sources(run.stdout, build) - known)
        if not new:
            print(run.stdout[-5000:])
            sys.exit("build fails, but not in a batch: nothing to add")
        with open(LIST, "a") as f:
            for source in new:
                f.write(source + "\n")
        print("added %d sources: %s" % (len(new), " ".join(new)))


if __name__ == "__main__":
    main()
