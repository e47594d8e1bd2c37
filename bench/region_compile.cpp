// The whole compiler pipeline on a synthetic region (Projects/Database/Fixtures/RegionFixture.h) of
// 10^5 or 10^6 road elements (10^4 for a quick run; 10^7, a national network, under the filter
// /10000000/: about 5 minutes of CPU, 3.5 GB resident, a 6 GB region and a 3 GB cluster database in
// the folder of the run), the argument: the pipeline driver runs the job of
// Import/tests/WithStore/RegionCompile.h (routing, geocoding and TMC stages into a new cluster
// database, then the export of one QVX file) against a new permanent store on the MariaDB test
// server. It reports road elements per second of CPU time for each stage and exporter, and the
// peak memory (resident set) of each, taken from the driver's step reports and log lines.
// Per stage it also prints the wall and CPU seconds, and the digests of what the run wrote (the
// cluster database, the store, the QVX file), by which two builds are compared byte for byte: a run
// fails when they differ from the first run of its size in the program (--benchmark_repetitions) or
// from the digests stored for its size in bench/region_compile.digests (VENTORA_REGION_DIGESTS names
// another file). A build that changes what the compile writes on purpose stores its digests there,
// with the reason. No other pipeline runs beside it; the compile's result must be 0.
//
//   scripts/mariadb-fixture.sh start /tmp/db
//   VENTORA_TEST_MYSQL_SOCKET=/tmp/db/mysqld.sock build/bench/region_compile --benchmark_filter=/100000/
//
// (the closing slash keeps the filter from matching 1000000 too). The region is built once per run in
// a folder of the run in $TMPDIR, removed at its end (minutes at 10^6); VENTORA_REGION_FIXTURE_DIR
// names a folder where it is kept between runs instead, and where the run writes (runs that share
// the folder must not run at the same time).
// VENTORA_REGION_STOP_AFTER=<phase> ends the run after that phase. VENTORA_PHASE_STAMPS=1 prints the
// start of each phase on the monotonic clock ("phase-stamp <phase> <seconds>"), the clock of
// `perf record -k CLOCK_MONOTONIC`, so that `perf report --time <start>,<end>` shows one phase.
// VENTORA_REGION_PAGE_COUNTS=1 adds SQLite's page work to each phase's line: the pages its caches
// were asked for and the share found there, the pages read from the files opened for writing and
// from those opened for reading only (the source database; in the export, the cluster database),
// and the pages written. VENTORA_REGION_STATEMENT_TIMES=<n> prints after each phase its n statements
// of the longest time in SQLite (bench/SqliteStatementTimes.h; a walk's statement counts the work
// between its steps as well), and the times of the phases then include the timing's own cost; with
// the page counts too, each statement's pages read from the database files (its walk's included).
//
// Figures (bench/figures.sh, 2026-12-31, on 2 of the 15 cores of the shared build machine, an AMD EPYC
// with 24 GB, by taskset at nice 19, load 8 to 11, medians of three repetitions; 10^7 left out), CPU
// seconds of the whole compile: 0.31 s at 10^4 road elements, 2.51 s at 10^5, 25.9 s at 10^6 (x10.3
// per x10; 26.8 s wall), its peak 552 to 618 MiB at 10^6; mkgmap 3.08, 9.94 and 36.6 s (peak 2.7 GiB
// at 10^6): ratio 0.10, 0.25 and 0.72. The stages' elements a second at 10^6: routing 118k, geocoding
// import 120k, geocoding clusters 1.53M, TMC 1.74M, routing block 263k, road-name block 538k,
// geocoding block 534k. The figures after this paragraph are those of the days and builds they name.
// Measured at 10^6 (1,002,000 road elements), wall seconds, each build pinned to two cores of its own,
// both at once at a load of 1 to 2, against the build before the stages were reworked for speed:
// routing 148.0 -> 50.7, geocoding import 182.2 -> 49.0, geocoding clusters 126.3 -> 27.8, TMC 3.4 -> 1.8,
// routing block 35.1 -> 9.7, road-name block 209.4 -> 3.4, geocoding block 17.0 -> 7.2, the whole run
// 723 -> 150 s; the peak resident set 260 -> 505 MiB (row caches of up to two 8 MiB generations a table,
// and what the routing and geocoding stages keep in memory).
//
// BM_RegionCompile_Mkgmap runs mkgmap (Debian's package) with its routing graph and address index on
// the same grid as OSM XML (bench/MkgmapReference.h) and prints the ratio of the compile's CPU time to
// mkgmap's; its answer is that mkgmap ended with 0 and wrote both: every map tile holds its road
// network and routing graph, and the address index is there. CPU seconds, one after the other on one pinned core of 15
// at a load of 15 to 30 (2026-12-29), the build before the row-cache and stage changes of that day -> after, and
// mkgmap:
//   10^5: 9.71 -> 9.25 s (peak 147 -> 197 MiB), mkgmap 9.95 s (409 MiB)
//   10^6: 120 -> 114 s (peak 508 -> 771 MiB), mkgmap 34.0 s (917 MiB); growth per x10 x12.4 -> x12.3,
//   mkgmap's x3.4. The compile's time leaves out the MariaDB server's.
// Then the plain spatial index table, the rows kept at their first read and SQLite's memory
// statistics left out; the build before -> after, one after the other on one pinned core at a load
// of 2 to 15, mkgmap in each run:
//   10^5: 9.19 -> 8.49 s (peak 207 -> 194 MiB), mkgmap 9.73 / 8.24 s
//   10^6: 114 -> 95.0 s (peak 777 -> 769 MiB), mkgmap 33.0 / 30.8 s; growth per x10 x12.4 -> x11.2,
//   ratio to mkgmap 3.52 -> 3.16.
// Then the stages reworked to read what they need once (street walks on one graph, areas and
// units kept per country, clusters made in memory and written whole, junctions by combined id), main
// before -> after, both at once on cores of their own at a load of about 6, mkgmap beside them:
//   10^5: 9.21 -> 7.36 s (medians of three), mkgmap 9.61 s
//   10^6: 103 -> 77.1 s (peak 774 -> 834 MiB), mkgmap 33.6 s; growth per x10 x11.2 -> x10.5, ratio to
//   mkgmap 3.07 -> 2.30. By stage at 10^6: routing 37.1 -> 32.7, geocoding import 34.2 -> 27.7,
//   geocoding clusters 13.8 -> 4.2, routing block 8.8 -> 7.0, road-name block 3.7 -> 3.2, geocoding
//   block 6.3 -> 2.7 s.
// Then ids handed out before a routing edge is written (each edge inserted once, whole), the
// export blocks reading their tables with one select before their passes, the street graph in flat
// id maps, and the object database's rows decoded through a packed plan with bindings kept; main
// before -> after, both at once on cores of their own with mkgmap on a third, on a machine about a
// third slower than the day's first runs (mkgmap 37.6 to 49.8 s where it had taken 33.6 s):
//   10^5: 11.7 -> 10.6 s (medians of three pairs)
//   10^6: 80.6 -> 71.1 s and 113 -> 98.7 s (two pairs), peak 835 -> 806 MiB; ratio to mkgmap
//   2.14 -> 1.89 and 2.29 -> 2.00. By stage, the first pair: routing 33.6 -> 28.1, geocoding import
//   28.7 -> 28.7, geocoding clusters 4.1 -> 3.4, routing block 7.6 -> 5.4, road-name block
//   4.2 -> 3.0, geocoding block 3.0 -> 2.7 s.
// Then the routing nodes and guidance edges inserted once, the map rows many to a statement, the
// clusterer's edges read with one select, the geocoding import reading the lines of a run of
// clusters in the order of their ids, the store's cluster ids asked at once; main before -> after,
// both at once on cores of their own with mkgmap on a third, then the cores swapped:
//   10^5: 6.74 -> 5.11 s (medians of three pairs), mkgmap 11.4 s
//   10^6: 67.9 -> 56.2 s and 70.0 -> 58.7 s, peak 808 -> 722 MiB; mkgmap 32.7 and 36.1 s (893 MiB),
//   ratio to mkgmap 2.08 -> 1.72 and 1.94 -> 1.63; growth per x10 x10.2 -> x11.2. By stage, the
//   first pair: routing 25.1 -> 19.2, geocoding import 28.1 -> 22.9, geocoding clusters 4.1 -> 2.8,
//   routing block 5.0 -> 5.5, road-name block 3.5 -> 3.8, geocoding block 2.7 -> 2.7 s.
// Later, the road import's selection without a count statement and its map rows kept out of the
// row cache, reads by id looking in the last read-ahead before the row cache, house-number ranges
// and junction words read in place, the TMC locations written once each, the road-name block's
// units read with one select; main before -> after, two pairs at once on four cores of their own
// with mkgmap on a fifth (2026-12-30, a quiet hour):
//   10^5: 5.69 -> 5.98 s (medians of three pairs, within the noise), mkgmap 12.2 s
//   10^6: 49.5 -> 46.2 s and 49.5 -> 46.4 s, peak 710 -> 666 MiB; mkgmap 33.6 s (899 MiB), ratio to
//   mkgmap 1.47 -> 1.38. By stage, the first pair: routing 19.0 -> 16.8, geocoding import
//   20.0 -> 19.1, geocoding clusters 1.8 -> 1.8, tmc 1.16 -> 0.91, routing block 4.44 -> 4.49,
//   road-name block 2.79 -> 2.63, geocoding block 2.23 -> 2.35 s.
// Then the clusterer feeding the edge shapes from its own selects and writing its integers over
// the cached rows in place, the road import's nodes found by id in a vector, the rows read ahead
// handed over by one SQL function call each, the geocoding walk reading its lines without their
// geometry, and the road-name, routing, TMC and geocoding blocks no longer reading again what they
// had read; main before -> after, two pairs at once on four cores of their own with mkgmap on a
// fifth, then the cores and the fixtures swapped (2026-12-30, a machine slower than in the quiet
// hour above):
//   10^5: callgrind, the compile without the benchmark's digests 28.11 -> 26.20 G instructions
//   (routing 11.36 -> 10.44, geocoding import 10.37 -> 9.83, export 5.81 -> 5.36 G); CPU time
//   within the noise (medians of three pairs 5.46 -> 5.55 s)
//   10^6: 53.4 -> 50.8 and 53.5 -> 51.6 s with mkgmap 42.1 s, 50.4 -> 46.8 and 49.9 -> 46.6 s with
//   mkgmap 36.7 s; ratio to mkgmap 1.27 -> 1.22 and 1.37 -> 1.27; peak 668 -> 666 MiB (mkgmap
//   895-901 MiB). By stage, the third pair: routing 18.3 -> 16.2, geocoding import 21.6 -> 20.4,
//   geocoding clusters 1.84 -> 1.92, tmc 0.98 -> 1.01, routing block 4.63 -> 4.75, road-name block
//   2.69 -> 2.44, geocoding block 2.41 -> 2.37, tmc block 0.43 -> 0.22 s.
// Then the clusterer's and the manoeuvres' integers written to statements over spans of rows, the
// guidance builders' relationships read with one select, the geocoding walk's edge tables read
// with one select each and its batches doubled, the unit split skipped where no unit can be split,
// the routing and road-name blocks sharing one read of the edges, and the value codec's arrays
// moved whole; main before -> after (2026-12-30, on a machine whose speed swung by a third within
// minutes: mkgmap took 40.8 to 56.2 s):
//   10^5: callgrind, the compile 26.07 -> 24.10 G instructions (routing 10.45 -> 9.48, geocoding
//   import and clusters 9.83 -> 9.03, export 5.23 -> 5.02 G)
//   10^6: two pairs at once with mkgmap on a fifth core, then the cores and fixtures swapped:
//   57.1 -> 52.0 and 55.8 -> 49.6 s with mkgmap 40.8 s, 56.9 -> 56.0 and 59.3 -> 55.0 s with
//   mkgmap 49.6 s; one pair at a time: 67.2 -> 53.7 s with mkgmap 55.7 s, 72.0 -> 65.0 s with
//   mkgmap 56.2 s; ratio to mkgmap in the median of the six pairs 1.24 -> 1.14; peak 665-696 ->
//   656-686 MiB (the fixtures differ; mkgmap 908-927 MiB).
// Then, on another machine (15 cores sharing an 8 MiB L3; main's ratio to mkgmap 1.27-1.35 there),
// the compiler's heap on transparent huge pages (the program starts itself again with glibc's
// tunable), the road import's edges kept out of the row cache, the geocoding walk's lines read in
// spans of ids, the routing block's flags set in place, and the object database's ids, cached rows
// and bound inserts without their copies; main before -> after (the timed builds also held a cursor
// id list since taken back, 0.7 % of the instructions), three or four pairs at once on
// cores of their own with mkgmap on another (2026-12-30):
//   10^5: callgrind, the compile 24.08 -> 22.89 G instructions (geocoding import and clusters
//   9.03 -> 8.38, export 5.02 -> 4.81 G); CPU 7.64 -> 6.83 s (medians of six pairs)
//   10^6: 77.2 / 76.7 / 76.0 / 77.6 -> 71.5 / 71.4 / 70.1 / 70.8 s with mkgmap 57.0 s (ten runs at
//   once), 82.3 / 78.6 / 79.0 -> 74.1 / 68.4 / 68.4 s with mkgmap 63.1 s (six at once); ratio to
//   mkgmap 1.35 -> 1.25 and 1.27 -> 1.11; peak 696-700 -> 580-626 MiB (mkgmap 894-895 MiB); growth
//   per x10 about x10.4 either way. The huge pages alone: 76.9 -> 72.8 s in the first of those runs.
// Then the cursor's id list back (the sanitizer's report against it was a test's read of a gone
// cursor), whole rows read in runs of touching integers, the line proxies' attribute codes told apart
// by one number, the line speed's country compared as stored, the TMC walk reading the lines' RDS-TMC
// texts alone, the geocoding walk's road names many to a statement and equal order-8 areas compared
// without copies; main before -> after, on cores of their own with mkgmap on another (2026-12-30, a
// loaded machine: mkgmap 61.3 to 72.2 s):
//   10^5: callgrind, the compile 22.89 -> 22.15 G instructions (routing 9.09 -> 8.75, geocoding
//   import and clusters 8.38 -> 8.11, tmc 0.54 -> 0.43 G); CPU 7.68 -> 6.91 s (medians of six
//   pairs), mkgmap 19.95 s
//   10^6: four at once, then swapped: 81.7 / 76.8 -> 77.1 / 70.2 s with mkgmap 71.2 s, 86.1 / 82.2 ->
//   75.1 / 81.1 s with mkgmap 72.2 s; a pair at a time: 84.1 -> 75.2 s with mkgmap 69.7 s, 70.1 ->
//   66.4 s with mkgmap 61.3 s; ratio to mkgmap (medians of the six) 1.15 -> 1.08 (0.99 in one
//   pair); peak 592-622 -> 582-628 MiB (mkgmap 900-1132 MiB); growth per x10 x10.7 -> x10.9.
// The CPU seconds above are the pipeline thread's alone: the export's encoding thread (about 4 s at
// 10^6, 0.3 s at 10^5) was left out of them, and of their ratios to mkgmap, whose figure is its whole
// process's. From here on they are the process's (main at 10^6 alone on a core at a load of 4: 66.4 s
// of the thread, 70.9 s of the process, mkgmap 56.0 s: ratio 1.27).
// Then related areas read with one select, shared stored names read once, the walks' lines with
// only the general attributes they read, read-aheads of a projection handing over its columns alone
// (the road import's lines 35 or 36 of 47), the read-ahead's id through the row function, drained streams
// taking their ids from a select of the ids alone, and the routing block's output ids by record id;
// main before -> after, on cores of their own with mkgmap on another (2026-12-31):
//   10^5: callgrind, the compile 22.15 -> 20.25 G instructions (routing 8.75 -> 8.13, geocoding
//   import and clusters 8.11 -> 6.94, export 4.78 -> 4.69 G); CPU 6.86 -> 6.33 s (medians of four
//   pairs at a load of 3)
//   10^6: two pairs at once, then swapped, at a load of 6: 77.8 / 75.0 -> 67.2 / 69.4 s with mkgmap
//   58.3 / 59.0 s; one pair: 68.6 -> 62.0 s with mkgmap 58.1 s; ratio to mkgmap 1.33 / 1.27 / 1.18 ->
//   1.15 / 1.18 / 1.07; under a load of 10 to 17 (the builds without the walks' general attributes
//   and the drains): 80.6 / 84.0 / 89.3 / 93.9 -> 70.2 / 76.8 / 80.1 / 84.1 s with mkgmap 65.4 /
//   69.5 / 73.9 / 85.8 s, ratio 1.23 / 1.21 / 1.21 / 1.09 -> 1.07 / 1.10 / 1.08 / 0.98; peak 580-631 ->
//   606-637 MiB (mkgmap 896-1240 MiB); growth per x10 x11.1 -> x10.8.
// Then the smallest units read once in the geocoding walk, the street ids and edge lists written as
// single fields, the connection matrices' node walk and the supra layer reading the few fields they
// use, the segmented attributes' two fields and their names made once, the export's street blocks
// taking the routing block's edge clusters, and the road names hashed in place; main before -> after,
// on cores of their own with mkgmap on another (2026-12-31, a load of 8 to 15):
//   10^5: callgrind, the compile 20.25 -> 19.61 G instructions (routing 8.13 -> 7.96, geocoding import
//   6.94 -> 6.56, export 4.69 -> 4.60 G); CPU 6.33 / 6.28 / 6.21 -> 5.97 / 6.28 / 5.99 s (three pairs,
//   cores swapped)
//   10^6: the whole change, two pairs at once: 64.1 / 64.5 -> 62.4 / 61.8 s with mkgmap 64.8 / 62.9 s,
//   ratio to mkgmap 0.99 / 1.03 -> 0.96 / 0.98; without the last change, four pairs: 66.0 / 67.2 /
//   68.4 / 65.1 -> 63.7 / 62.9 / 64.1 / 62.4 s with mkgmap 61.7 / - / 62.8 / 60.8 s (ratio 1.02 to
//   1.03); peak 590-639 -> 577-624 MiB (mkgmap 898-921 MiB); growth per x10 x10.8 -> x10.3.
// Then the nodes' clusters written with the manoeuvres' decisions, the missing city centres' search
// skipping edges by their boxes (and measuring from the area's middle alone: the stored digests
// changed with that mend), the TMC sorter's one graph, an order-8 area's path made once, the line
// proxies' early answers and the export tables' look-ups guessing from the ids around them; main
// before -> after, on cores of their own with mkgmap on another (2026-12-31, a load of 3 to 10):
//   10^5: callgrind, the compile 19.61 -> 18.85 G instructions (routing 7.96 -> 7.72, geocoding import
//   6.56 -> 6.05, export 4.60 -> 4.59 G); CPU 6.05 / 6.20 / 5.92 -> 5.57 / 5.57 / 5.43 s (three pairs,
//   cores swapped)
//   10^6: four pairs at once: 61.0 / 59.7 / 60.5 / 59.9 -> 56.8 / 57.2 / 57.1 / 57.2 s with mkgmap
//   61.1 / 51.2 / 60.6 / 57.6 s, ratio to mkgmap 1.00 / 1.17 / 1.00 / 1.04 -> 0.93 / 1.12 / 0.94 /
//   0.99; peak 544-607 -> 594-610 MiB (mkgmap 900-1151 MiB); growth per x10 x10.3.
// Then the routing edges' clusters written by the geocoding walk with its own two fields, the road
// import's guidance edges thinned and measured without copies, equal order-8 relationships joined
// without their areas, the line ids read through their index, the smallest-unit paths' area proxy
// left in place, the walk's streets found in memory and inserted once, the guidance sub-edges'
// working lists kept and the street parts' house-number merge tried only where it may join; main
// before -> after, on cores of their own with mkgmap on another (2026-12-31, a load of 2 to 7):
//   10^5: callgrind, the compile 18.85 -> 17.66 G instructions (routing 7.72 -> 6.90, geocoding
//   6.05 -> 5.77, export 4.59 -> 4.50 G); CPU 5.59 / 5.55 / 5.56 -> 5.37 / 5.36 / 5.32 s (three pairs,
//   cores swapped)
//   10^6: nine pairs, cores swapped between pairs (the cores differ by up to 8 % in speed; four pairs
//   ran the build before the last two changes, 0.17 G instructions at 10^5 more): a mean of
//   56.3 -> 55.0 s with mkgmap 57.0 s (49.9 to 60.3 s), ratio to mkgmap (median, range) 0.99,
//   0.89-1.04 -> 0.97, 0.91-1.10 (four runs of nine above 1 before, one after); peak 581-600 -> 568-592
//   MiB (mkgmap 894-922 MiB); growth per x10 x10.3.
// At 10^7 (10,004,568 road elements, 2026-12-31, one pinned core each, a load of 5 to 8): the compile
// 285 s CPU (routing 93.6, geocoding import 98.5, geocoding clusters 8.3, tmc 2.0, routing block
// 39.0, road-name block 18.5, geocoding block 24.9 s), peak 3.5 GiB (the road-name block), against
// 26.8 s at 10^6 in the same hour (x10.6); mkgmap stops on one tile ("The NOD section ... is too
// big") after 253 s, and split into 5 tiles takes 105.5 s (mkgmap-splitter) + 160.2 s, peak 2.5 GiB.
// Then one LZMA encoder kept by each thread for the blocks up to 128 KiB, where a new one was made
// and freed for each block (about 180,000 at 10^7; the bytes stay those of an encoder of their own):
// main before -> after, VENTORA_REGION_FIXTURE_DIR=<two fixtures> build/bench/region_compile
// --benchmark_filter=BM_RegionCompile/10000000/, the pair at once on cores 10 and 11 of the 15 of the
// shared build machine by taskset, then the cores and the fixtures swapped (2026-12-31, a load of 4 to
// 13, the first pair under perf at 499 Hz):
//   10^7: 304 -> 297 s and 294 -> 289 s CPU (wall 319 -> 312 s both times), peak 2,330 -> 2,321 and
//   2,324 -> 2,311 MiB; the C library's malloc 35.5 -> 32.7 s of the process (perf), liblzma
//   itself 34.4 -> 33.9 s: the encoding, not its setup, is the cost left there
//   10^6: 27.8 / 26.9 -> 28.2 / 26.8 s (two pairs, within the noise), peak 541-549 -> 534-540 MiB
//   10^5: 2.93 -> 2.70 s (one pair); the digests unchanged at 10^5, 10^6 and 10^7. Growth per x10
//   from 10^6 x10.8; mkgmap at 10^7 265.7-270.7 s, peak 2,434-2,538 MiB (the day's earlier runs).
// Later in the same night, this build beside mkgmap split into tiles (BM_RegionCompile_Mkgmap,
// the same grid), at once on cores 12 and 13, then the cores and the fixtures swapped, a load of 2
// to 7: ours 283 / 290 s CPU (wall 292 / 298 s), peak 2,333 / 2,369 MiB; mkgmap 281.2 / 290.6 s,
// peak 2,463 / 2,446 MiB: a ratio of 1.01 / 1.00. By stage at 10^7 (means of the four runs of
// this build) against 10^6 (three): routing 102.1 (x10.9), geocoding import 95.4 (x10.9),
// geocoding clusters 8.8 (x11.0), tmc 2.1 (x3.3), routing block 41.4 (x10.4), road-name block
// 18.0 (x9.6), geocoding block 21.3 (x11.4) s.
// The same build on the quiet machine of the next hour (a load below 2, the region's 7 GB in the
// page cache), each pair at once on cores 3 and 9, then the cores and fixtures swapped: ours 277 /
// 278 s CPU (wall 282 / 288 s), peak 2,363 / 2,342 MiB; mkgmap 266.6 / 267.7 s, peak 2,449 / 2,773
// MiB: a ratio of 1.04 / 1.04. At 10^6 in that hour, six runs: 26.3 to 27.4 s (a mean of 26.8),
// mkgmap 30.5 s; growth per x10 x10.4. The kernel's share of routing and the geocoding import
// halved there (16.4 -> 8.8 and 10.4 -> 5.6 s under perf): what had grown x12 and x28 from 10^6 was
// the page cache of a loaded machine. Other allocators put in place of the C library's, one run
// each at 10^7 (LD_PRELOAD, the same digests): tcmalloc 264 s but a peak of 3,157 MiB (3,231 MiB
// of the whole process), with its aggressive decommit 287 s at 2,237 MiB; jemalloc 282 s at 2,271
// MiB, with transparent huge pages 270 s at 2,338 MiB (in a second pair 272.4 s beside the C
// library's 277.8 s; at 10^6 26.4 / 25.7 s beside 27.0 / 26.4 s: about 2.5 % at both sizes); at
// 10^6 tcmalloc 26.2, jemalloc without huge pages 27.6 and mimalloc 27.7 s beside the C library's
// 26.3 to 27.4 s. None is in place. A cluster database of
// 16 KiB pages (the same page count in the pool, so twice its memory) and the export's blocks
// encoded on the exporter's thread: within the noise at 10^6.
// 2027-01-01, with the units' numbers written alone, a load below 2, each pair at once on cores 3
// and 9, then swapped: ours 276 / 280 s CPU (wall 280 / 283 s), peak 2,315 / 2,326 MiB; mkgmap
// 276.0 / 275.9 s, peak 2,519 / 2,666 MiB: a ratio of 1.00 / 1.01. 10^6 in the same hour: 25.9,
// 27.1, 26.5 s; growth per x10 x10.5. By stage (10^7 against 10^6): routing 94.8 (x10.7),
// geocoding import 92.3 (x10.9), geocoding clusters 9.0 (x11.4), tmc 2.1, routing block 39.7
// (x10.3), road-name block 18.1 (x10.2), geocoding block 20.8 (x11.1) s. glibc's huge pages for
// the heap (GLIBC_TUNABLES=glibc.malloc.hugetlb=1) and row cache generations of 128 MiB: within
// the noise at 10^7 (the latter at a peak of 2,464 MiB).
// Later that day, the geocoding walk's routing edges written in the order of their ids, the tick
// count from the coarse clock and a few lists per node and per edge kept: at 10^7 beside the build
// before at once (cores 3 and 9) 275.1 -> 272.0 s (the geocoding import 91.0 -> 89.0 s); beside
// mkgmap in four pairs, cores swapped pair by pair, ours 277.5 / 274.6 / 279.5 / 265.5 s, peak
// 2,328-2,365 MiB, mkgmap 269.1 / 264.4 / 258.9 / 258.6 s, peak 2,350-2,667 MiB: 1.03 to 1.08 (1.04
// in sum). 10^6, six runs two at a time: 26.0 to 26.5 s; growth per x10 x10.4-10.5.
// 2027-01-01, on another machine (15 cores sharing a 32 MiB L3, a virtual machine whose first touch
// of a page is dear), the house number texts made once per text and shared by the ranges: main
// before -> after, at once on cores 3 and 5 (then swapped) with mkgmap on 7, a build of the tree on
// the other cores in the last two runs: 10^7 275.4 -> 269.4, 276.3 -> 269.7, 278.9 -> 272.0 s CPU
// (the geocoding import 90.8 -> 85.4, 93.5 -> 87.3, 94.8 -> 86.9 s), peak 2,311-2,391 -> 2,320-2,357
// MiB; mkgmap 261.2, 255.0, 270.5 s (peak 2,403-2,505 MiB): a ratio of 1.03, 1.06, 1.01 (1.03 in sum,
// main's 1.06). 10^6, four pairs at once: 25.74 -> 25.51 s (means; the geocoding import 8.19 ->
// 7.85 s), mkgmap 27.97 s. Growth per x10 (means of 11 and 8 runs at 10^6, 4 and 5 at 10^7): x10.53 ->
// x10.50.
// Then the cluster database of a build from a road network made with pages of 64 KiB instead of
// 8 KiB (the pool the same 80 MiB): main before -> after, at once on cores of their own (3, 9 and
// 12, swapped between runs) with mkgmap in four of the runs: 10^7 a mean of 271.8 s CPU (five runs,
// 268.1 to 277.6) -> 264.7 s (six, 262.9 to 267.0), peak 2,308-2,397 -> 2,291-2,384 MiB; mkgmap
// beside it 268.6, 259.0, 268.1, 264.6 s (peak 2,297-2,451 MiB) against ours 262.9, 265.0, 263.9,
// 267.0 s: a ratio of 0.98, 1.02, 0.98, 1.01 (1.00 in sum). 10^6: 25.86 -> 25.48 s (means of five
// runs each). Growth per x10 x10.46 -> x10.39; by stage (10^7 against 10^6): routing 93.9 (x10.3),
// geocoding import 84.7 (x10.9), geocoding clusters 8.1 (x11.3), routing block 38.6 (x10.4),
// road-name block 17.1 (x10.0), geocoding block 19.7 (x11.0) s.
// The next day, two processes at a time only (ours beside mkgmap, cores 3 and 9, swapped between
// pairs): 10^7 ours 253.6 / 256.1 s CPU, peak 2,353 / 2,347 MiB, mkgmap 253.8 / 256.0 s, peak 2,444 /
// 2,303 MiB (a ratio of 1.00 / 1.00); 10^6 in four such pairs ours 24.37, 24.45, 24.29, 23.92 s (peak
// 524-530 MiB), mkgmap 26.04 to 26.76 s: growth per x10 ours x10.50, mkgmap x9.63. Three and four
// at a time (the figures above) had cost both sizes alike, 4 to 5 %. By stage: routing x10.9,
// geocoding import x10.9, geocoding clusters x11.3, routing block x10.4, road-name block x9.9,
// geocoding block x10.6. The source readers' lookup caches miss x9 to x10 as often at 10^7 as at
// 10^6 (area classes 98 % hits at both); jemalloc in place of the C library's 267.5 s beside 252.5
// s; no fast bins in glibc's malloc 258.3 s beside 261.1 s, the geocoding import alike to 0.01 s.
// Then the street minor ids' marks hashed by street id instead of two vectors over the id range
// (246 MB at 10^7, where the geocoding import had its peak): beside the build before at once, 257.3
// against 257.9 s CPU, peak 2,352 -> 2,110 MiB (routing 2,070, the routing block 2,085 MiB now);
// beside mkgmap in two pairs, cores swapped, ours 258.9 / 258.0 s, peak 2,113 / 2,125 MiB, mkgmap
// 263.8 / 252.4 s, peak 2,456 / 2,669 MiB (a ratio of 0.98 / 1.02). 10^6 in four pairs: ours 24.55
// to 24.73 s (peak 530-542 MiB), mkgmap 26.54 to 27.97 s; growth per x10 ours x10.49, mkgmap x9.47.
// Then the street major ids' places hashed too (a vector by street id, 123 MB at 10^7, held while
// the minor ids were written): beside the build before at once 259.4 against 256.8 s CPU (routing,
// which the change does not touch, 92.9 against 91.4 s), the geocoding import's peak 2,082 -> 1,975
// MiB; the whole run's peak is now the routing block's, 2,085 to 2,152 MiB in the runs since.
// The same build the next day, each run alone on the machine (cores 3 and 9): 10^7 257.1 / 259.8 s,
// 10^6 24.60, 25.20, 25.34, 24.84, 24.56 s (growth per x10 x10.38); mkgmap alone 260.9 / 261.1 s at
// 10^7, 28.32 / 28.60 s at 10^6. Routing moves from run to run, 8.37 to 9.06 s at 10^6 alone and 87
// to 99 s at 10^7 over two days' runs, in user time (two runs at once: 77.0 against 82.8 s user,
// 10.5 s system each). The kernel's share grows faster than the input in the geocoding import (0.24
// -> 4.33 s, perf) and the routing block (0.12 -> 1.96 s), in huge pages faulted in: the larger run
// maps its big blocks anew where the smaller one reuses its heap (anonymous mappings of 1 MiB and
// more: 209 MiB at 10^6, 6.9 GB at 10^7 through the end of the geocoding import). Tried at 10^7
// beside this build: pools of 61440 pages for both databases 263.2 against 255.8 s, peak 2,866
// against 2,102 MiB (the geocoding import's page reads 643k -> 419k); glibc's mmap threshold at
// 1 GiB (big blocks from the heap, reused) 254.3 against 257.9 s, peak 3,008 against 2,089 MiB.
// The day after: a pool under operator new that kept freed blocks of 32 MiB and more resident for
// the next ones (fresh blocks over the run 9.6 -> 3.8 GB) 257.5 s CPU, 18.2 s system against 18.6
// alone, peak 2,718 MiB: the kernel hands a page freed a moment ago out again cheaply (0.23 ms for
// 2 MiB here) and only a page first touched or long free is dear (1.3 to 2 ms: the host backs it
// anew), so the mappings were not where the system time goes. glibc's tcache at 2000 blocks a size
// 253.6 against 253.5 s. Built: SQLite sorts runs of 4096 pages in memory (dbDatabase::
// sortLargerRunsInMemory), where the routing edges' indexes had outgrown the page cache's bound
// and merged runs from a temporary file: the five indexes 6.60 -> 5.61 and 6.39 -> 5.49 s (two
// pairs, cores swapped), the compile beside the build before at once 259.8 against 260.5 s and
// 258.5 against 256.8 s (within the routing stage's swing), peak 2,084 against 2,089 MiB; at 10^6
// 25.05 against 24.92 s in two pairs (the indexes sorted in memory there already). Over the day's
// runs the build before grew x10.34 (10^7 256.6 s, six runs; 10^6 24.81 s, seven), this one x10.38
// (258.5 s, four; 24.90 s, six): the runs of the day's end were dearer for both.
// The day after, the source's pages: a kept region was read from the disk in every run at 10^7
// (the machine hands its page cache to others within minutes) and in the first of two at 10^6, in
// the routing stage's first pass: 94.2 against 87.7 s CPU at 10^7 in a pair, 8.89 against 8.36 s
// at 10^6 (two pairs); the whole compile from the disk 263.9 / 25.14 s (x10.50), from the page
// cache 252.9 / 24.69 s (x10.24). So each run reads its source through first (ReadThrough). Then the
// clusterer's sorts by digits (SortEdgeCentres) beside the build before, both from the page cache,
// pairs at once with cores swapped: 10^7 253.9 / 253.8 against 254.2 / 252.3 s (routing 87.9 / 87.5
// against 88.5 / 88.2: 0.65 s less in both pairs), 10^6 24.81, 24.45, 24.36 against 24.97, 24.38,
// 24.53 s (routing 8.26 against 8.34): x10.34 against x10.28, within the runs' swing; peak 2,118 /
// 2,120 against 2,089 / 2,106 MiB, in the export's routing block both, whose peak moved from 2,077
// to 2,151 MiB between runs of one build the day before. The statements' pages read (VENTORA_REGION_
// PAGE_COUNTS with VENTORA_REGION_STATEMENT_TIMES, 8 KiB units, 10^6 -> 10^7): each walk of the
// routing edges reads their whole table from the file at 10^7 (3,000 -> 56,736; the pool holds much
// of it at 10^6), the geocoding import's 5 M edge updates 9,056 -> 359,744 (the rows grow in place,
// the table from 60,552 to 119,968, and SQLite splits the leaves); their writes gathered over eight
// batches instead of one read 389,016 (geocoding import 81.97 against 82.30 s): not kept. This
// build beside mkgmap, both reading their input from the page cache, pairs at once with cores
// swapped: 249.9 / 250.5 against 248.1 / 253.7 s CPU (1.01 and 0.99), peak 2,147 / 2,148 against
// 2,392 / 2,487 MiB; growth from its 10^6 runs above x10.20 (x10.27 over its four runs at 10^7).
// Then the whole-table lists of the stages and the export grown through realloc (GrowingList), whose
// large blocks the C library remaps instead of copying them into fresh pages: beside the build
// before at once, cores swapped, three pairs at 10^7 (the lists taken in step by step) 251.03 /
// 250.51 / 252.98 against 252.88 / 252.38 / 253.72 s CPU (mean 251.51 against 252.99; routing 86.54
// against 86.85, geocoding import 80.93 against 81.41, routing block 38.08 against 38.40 s), the
// routing block's peak 1,929-1,941 against 2,089-2,122 MiB; at 10^6 four pairs 24.65 against 24.55 s:
// growth x10.21 against x10.30 over these runs. Later, this build beside mkgmap, both from the page
// cache, pairs at once with cores swapped: 250.29 / 247.25 against 253.26 / 251.04 s CPU (0.99 /
// 0.98), peak 2,047 / 2,054 against 2,468 / 2,424 MiB; at 10^6 four more runs, 24.33 to 24.90 s:
// growth x10.15 over this build's runs (250.17 s at 10^7, three; 24.64 s at 10^6, eight). In the
// hour after, the same build two at a time: 10^7 251.43 / 250.82 s, 10^6 24.44, 24.54, 24.08, 23.94 s
// (x10.36 between those); over all of its runs x10.22 (250.55 s, five; 24.51 s, twelve). What the
// compile still maps afresh at 10^7 (traced under gdb): the row caches' generations and a few lists
// of a few hundred MiB each, no longer growth chains.
// Then the manoeuvres' walk of every node reading the fields its tests use, and reads ahead that
// grow while each is used whole (two pairs of routing alone at 10^7 with statement times: the
// walk's reads 1.28 -> 0.75 s, the stage's reads ahead 16.09 -> 15.04 s in 8 times fewer runs).
// Whole compiles, each step beside the build before it at once: the walk 246.35 against 246.82 s at
// 10^7, 24.51 against 24.49 s at 10^6 (four pairs); the reads ahead 247.66 against 247.51 s, 24.42
// against 24.59 s (three pairs). This build beside mkgmap, both from the page cache, pairs at once
// with the cores swapped: 249.31 / 248.27 / 245.19 against 256.37 / 248.75 / 252.09 s CPU (0.97 /
// 1.00 / 0.97), peak 2,055 / 2,048 / 2,058 against 2,551 / 2,678 / 2,601 MiB; its 10^7 runs 245.19
// to 249.31 s (five, mean 247.35), at 10^6 24.41 s (25 runs, 23.44 to 25.06): growth x10.13. The
// build before had run 241.26 and 246.82 s at 10^7 in the hour before (24.40 and 24.49 s at 10^6
// beside them): the hours swing more than the excess. Tried and not kept: row cache generations of
// 64 MiB (10^7 242.24 against 241.26 s, 10^6 24.47 against 24.40, peak 2,119 against 2,048 MiB);
// glibc's mmap threshold fixed at 1 MiB (10^7 249.85 against 246.33 s, 10^6 24.97 against 24.36,
// peak 438 against 530 MiB at 10^6).
// Two reads of long rows that the row cache holds at 10^6 and not at 10^7 taken out: the geocoding
// block's units collected once a cluster area (whole reads of units 55,958 -> 31,602 at 10^7), the
// area parts' classes from one select (whole reads of areas 34,990 -> none). This build beside the
// one before at once (2027-01-02): 10^7 248.67 / 241.69 / 240.33 against 249.91 / 239.39 / 241.14 s
// (in the first two pairs the classes searched in a sorted list, in the third kept by id), the
// geocoding block 0.21 to 0.34 s less in each pair; 10^6 23.75 against 23.76 s (four pairs, by id;
// searched, the compile had been 0.21 s dearer over eighteen pairs). Growth x10.12 over the third
// pair and those four, the build before x10.15; in the hour after, two pairs 244.09 / 245.91 against
// 246.61 / 247.17 s and eight at 10^6 23.86 against 23.95 s: x10.27 against x10.31. The reads taken
// out are below what the runs swing.
#include "Projects/Database/Fixtures/RegionFixture.h"
#include "Projects/Database/ObjectDb/dbDatabase.h"
#include "Projects/QVXCreator/Driver/QVXCreator.h"
#include "Projects/QVXCreator/Import/tests/WithStore/RegionCompile.h"
#include "Projects/WkCommon/UtilProcs/HeapHugePages.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"
#include "Projects/WkCommon/UtilProcs/StatusReporter.h"

#include "bench/BenchCheck.h"
#include "bench/MkgmapReference.h"
#include "bench/SqlitePageCounts.h"
#include "bench/SqliteStatementTimes.h"
#include "testsupport/TempFolder.h"

#include <benchmark/benchmark.h>
#include <mysql.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The compiler leaves out SQLite's memory statistics and lets it sort larger runs in memory before
// it opens a database; so does this process, which runs the compiler's pipeline.
const bool kMemoryStatisticsLeftOut = dbDatabase::leaveOutMemoryStatistics();
const bool kLargerSortsInMemory = dbDatabase::sortLargerRunsInMemory();

// VENTORA_REGION_PAGE_COUNTS=1 counts SQLite's page work per phase (bench/SqlitePageCounts.h): its
// cache's hits and misses and the pages it read and wrote. Off by default: the counting costs a
// little time of its own.
const bool kPageCounts = std::getenv("VENTORA_REGION_PAGE_COUNTS") != nullptr && sqlitepagecounts::install();

// VENTORA_REGION_STATEMENT_TIMES=<n>: the n statements of each phase that took SQLite longest; 0 off.
const size_t kStatementTimes = [] {
    const char* count = std::getenv("VENTORA_REGION_STATEMENT_TIMES");
    const int n = count != nullptr ? std::atoi(count) : 0;
    // With the page counts, each statement's pages read from the database files as well.
    if (n > 0 && kPageCounts)
        sqlitestatementtimes::setMeter([] {
            const sqlitepagecounts::Counts pages = sqlitepagecounts::now();
            return pages.pagesRead + pages.sourcePagesRead;
        });
    return n > 0 && sqlitestatementtimes::install() ? static_cast<size_t>(n) : size_t(0);
}();

// VENTORA_REGION_FIXTURE_DIR, null without one.
const char* KeptFolder()
{
    const char* kept = std::getenv("VENTORA_REGION_FIXTURE_DIR");
    return kept && *kept ? kept : nullptr;
}

// The folder of this process in $TMPDIR, removed with everything in it at the end of the program:
// its regions and its work folder, without a kept folder.
const TempFolder& RunFolder()
{
    static const TempFolder folder("region_compile");
    return folder;
}

// The regions of this process, without a kept folder.
std::string OwnRegionsFolder()
{
    return RunFolder().file("regions");
}

// Where a run writes. With a kept region the work folder is fixed too: the QVX file holds its own
// path, and the digests of two runs (two builds) compare only when they wrote to the same one.
std::string WorkFolder()
{
    const char* kept = KeptFolder();
    return kept ? std::string(kept) + "/work" : RunFolder().file("work");
}

// What the runs of this process leave: the work folder and the regions of their own.
void RemoveRunFolders()
{
    std::error_code ignored;
    std::filesystem::remove_all(WorkFolder(), ignored);
    if (!KeptFolder())
        std::filesystem::remove_all(RunFolder().path(), ignored);
}

// Reads a file through once, so that what reads it next finds it in the page cache: a region just
// built is read from there, a kept one is often not (the machine gives its pages to others between
// runs). Read from the disk, the routing stage's first pass over the source took 0.6 s more CPU
// time at 10^6 road elements (8.96 against 8.33 s) and 6.5 s more at 10^7, so that the
// figures of two runs depended on what the machine did before them.
void ReadThrough(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::vector<char> chunk(16 << 20);
    // The last, short read takes the file's end too, then fails.
    while (file.read(chunk.data(), static_cast<std::streamsize>(chunk.size()))) { }
}

double CpuSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

double WallSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The peak resident set since the last call, in MiB; the peak is reset for the next phase.
double TakePeakMiB()
{
    std::ifstream status("/proc/self/status");
    double peak = 0;
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0)
            peak = std::atof(line.c_str() + 6) / 1024.0;
    }
    std::ofstream("/proc/self/clear_refs") << "5";
    return peak;
}

// The phases of a run, in their order, and what starts each: a step report of the driver or the
// start of a log line.
struct PhaseStart {
    const char* name;
    int32_t step; // the step report, or -1
    const char* line; // else the log line's start
};
const PhaseStart kPhases[] = {
    { "routing", 10, nullptr },
    { "geocoding import", 11, nullptr },
    { "geocoding clusters", -1, "Clusters administratives..." },
    { "tmc", 14, nullptr },
    { "export index", 16, nullptr },
    { "routing block", -1, "Routing block starts at" },
    { "road-name block", -1, "Roadname block starts at" },
    { "geocoding block", -1, "Geocoding block starts at" },
    { "tmc block", -1, "TMC block starts at" },
    { "export rest", -1, "POI block starts at" },
};
constexpr size_t kPhaseCount = sizeof kPhases / sizeof kPhases[0];

struct PhaseTimes {
    double wall = 0;
    double cpu = 0;
    double peakMiB = 0;
    sqlitepagecounts::Counts pages; // with VENTORA_REGION_PAGE_COUNTS
};

// Takes the time of each phase from the step reports and log lines of one run.
class PhaseClock : public StatusReporter, public LogConsoleCallback {
public:
    PhaseClock()
        : m_stamps(std::getenv("VENTORA_PHASE_STAMPS") != nullptr)
    {
        m_previousReporter = SetStatusReporter(this);
        GetLogger()->SetMasks(0x1FFFFFFFu, 0x10000000u);
        GetLogger()->Open(this, ZtString(""));
    }
    ~PhaseClock() override
    {
        GetLogger()->Open(nullptr, ZtString(""));
        GetLogger()->SetMasks(0x10000000u, 0x10000000u);
        SetStatusReporter(m_previousReporter);
    }
    PhaseClock(const PhaseClock&) = delete;
    PhaseClock& operator=(const PhaseClock&) = delete;

    void ReportStep(int32_t step, const ZtString&) override
    {
        if (step == 3) {
            Mark(kPhaseCount);
            return;
        }
        for (size_t i = 0; i < kPhaseCount; i++) {
            if (kPhases[i].step == step)
                Mark(i);
        }
    }
    void WriteLine(const char16_t* line) override
    {
        std::string text;
        for (const char16_t* c = line; *c != 0 && text.size() < 64; c++)
            text += *c < 0x80 ? char(*c) : '?';
        const size_t blank = text.find(' ');
        if (blank == std::string::npos)
            return;
        for (size_t i = 0; i < kPhaseCount; i++) {
            if (kPhases[i].line != nullptr
                && text.compare(blank + 1, std::strlen(kPhases[i].line), kPhases[i].line) == 0)
                Mark(i);
        }
    }

    // The times of the phases, zero for one that did not run.
    std::vector<PhaseTimes> Times() const { return m_times; }

    // Called with the times so far when phase stopAfter has ended (VENTORA_REGION_STOP_AFTER).
    void StopAfter(size_t stopAfter, std::function<void(const std::vector<PhaseTimes>&)> stop)
    {
        m_stopAfter = stopAfter;
        m_stop = std::move(stop);
    }

private:
    // Phase index starts (kPhaseCount: the run has ended); ends the running phase.
    void Mark(size_t index)
    {
        const double wall = WallSeconds();
        const double cpu = CpuSeconds();
        const double peak = TakePeakMiB();
        const sqlitepagecounts::Counts pages = sqlitepagecounts::now();
        if (m_stamps)
            std::fprintf(stderr, "phase-stamp %s %.6f\n", index < kPhaseCount ? kPhases[index].name : "end", wall);
        if (kStatementTimes > 0) {
            // What ran before the first phase (the fixture's set-up) is dropped.
            const std::vector<sqlitestatementtimes::Statement> statements = sqlitestatementtimes::take();
            if (m_current < kPhaseCount) {
                std::fprintf(stderr, "statements of %s:\n", kPhases[m_current].name);
                for (size_t i = 0; i < statements.size() && i < kStatementTimes; i++) {
                    std::fprintf(stderr, "  %9.3f s %10llu runs  ", statements[i].seconds,
                        static_cast<unsigned long long>(statements[i].runs));
                    if (kPageCounts)
                        std::fprintf(
                            stderr, "%10llu pages read  ", static_cast<unsigned long long>(statements[i].metered));
                    std::fprintf(stderr, "%.200s\n", statements[i].sql.c_str());
                }
            }
        }
        if (m_current < kPhaseCount) {
            m_times[m_current].wall += wall - m_wall;
            m_times[m_current].cpu += cpu - m_cpu;
            m_times[m_current].peakMiB = std::max(m_times[m_current].peakMiB, peak);
            sqlitepagecounts::Counts& sum = m_times[m_current].pages;
            sum.hits += pages.hits - m_pages.hits;
            sum.misses += pages.misses - m_pages.misses;
            sum.pagesRead += pages.pagesRead - m_pages.pagesRead;
            sum.pagesWritten += pages.pagesWritten - m_pages.pagesWritten;
            sum.sourcePagesRead += pages.sourcePagesRead - m_pages.sourcePagesRead;
        }
        if (m_stopAfter < kPhaseCount && m_current == m_stopAfter && index != m_current && m_stop)
            m_stop(m_times);
        m_current = index;
        m_wall = wall;
        m_cpu = cpu;
        m_pages = pages;
    }

    const bool m_stamps; // VENTORA_PHASE_STAMPS
    StatusReporter* m_previousReporter = nullptr;
    std::vector<PhaseTimes> m_times = std::vector<PhaseTimes>(kPhaseCount);
    size_t m_current = kPhaseCount;
    double m_wall = 0;
    double m_cpu = 0;
    sqlitepagecounts::Counts m_pages;
    size_t m_stopAfter = kPhaseCount;
    std::function<void(const std::vector<PhaseTimes>&)> m_stop;
};

// The region of a size, built on first use in the kept folder or in one of this process.
struct Region {
    std::string folder;
    std::string gdf;
    std::string tmc;
    RegionFixture fixture;
};

const Region& RegionOf(int64_t elements)
{
    static std::map<int64_t, Region> regions;
    auto found = regions.find(elements);
    if (found != regions.end())
        return found->second;
    const int32_t crossings = RegionCrossingsFor(elements);
    const char* kept = KeptFolder();
    Region region;
    region.folder = (kept ? std::string(kept) : OwnRegionsFolder()) + "/region-" + std::to_string(crossings);
    region.gdf = region.folder + "/region.dbs";
    region.tmc = region.folder + "/tmc/D01";
    const std::string done = region.folder + "/complete";
    std::filesystem::create_directories(region.folder);
    if (!std::filesystem::exists(done)) {
        region.fixture = BuildRegionFixture(region.gdf, region.tmc, crossings);
        std::ofstream(done) << region.fixture.roadElements << "\n" << region.fixture.tmcLocations << "\n";
    } else {
        std::ifstream(done) >> region.fixture.roadElements >> region.fixture.tmcLocations;
        region.fixture.crossings = crossings;
    }
    return regions.emplace(elements, region).first->second;
}

// The digests stored for a size, "cluster <hex> store <hex> qvx <hex>", empty when none are.
std::string StoredDigests(int64_t size, std::string& file)
{
    const char* named = std::getenv("VENTORA_REGION_DIGESTS");
    file = named && *named ? named : VENTORA_REGION_DIGESTS_FILE;
    std::ifstream in(file);
    const std::string key = std::to_string(size) + " ";
    for (std::string line; std::getline(in, line);) {
        if (line.compare(0, key.size(), key) == 0)
            return line.substr(key.size());
    }
    return "";
}

// The work folder in a kept folder goes at the end of the program (the run's own folder goes with
// RunFolder).
struct Cleanup {
    ~Cleanup()
    {
        if (const char* kept = KeptFolder()) {
            std::error_code ignored;
            std::filesystem::remove_all(std::string(kept) + "/work", ignored);
        }
    }
} g_cleanup;

MYSQL* ConnectToServer(const std::string& socket)
{
    MYSQL* connection = mysql_init(nullptr);
    if (mysql_real_connect(connection, nullptr, "root", nullptr, nullptr, 0, socket.c_str(), 0) == nullptr) {
        std::fprintf(stderr, "%s\n", mysql_error(connection));
        mysql_close(connection);
        return nullptr;
    }
    return connection;
}

void DropDatabase(const std::string& socket, const std::string& database)
{
    if (MYSQL* connection = ConnectToServer(socket)) {
        mysql_query(connection, ("DROP DATABASE IF EXISTS `" + database + "`").c_str());
        mysql_close(connection);
    }
}

void PrintPhases(const Region& region, const std::vector<PhaseTimes>& times)
{
    std::fprintf(stderr, "region of %lld road elements, %d TMC locations:\n",
        static_cast<long long>(region.fixture.roadElements), region.fixture.tmcLocations);
    for (size_t i = 0; i < kPhaseCount; i++) {
        std::fprintf(stderr, "  %-20s wall %8.2f s  cpu %8.2f s  peak %8.1f MiB", kPhases[i].name, times[i].wall,
            times[i].cpu, times[i].peakMiB);
        const sqlitepagecounts::Counts& pages = times[i].pages;
        if (kPageCounts) {
            const double fetches = double(pages.hits + pages.misses);
            std::fprintf(stderr, "  pages: fetched %llu, hits %.2f %%, read %llu + source %llu, written %llu",
                static_cast<unsigned long long>(pages.hits + pages.misses),
                fetches > 0 ? 100.0 * double(pages.hits) / fetches : 0.0,
                static_cast<unsigned long long>(pages.pagesRead),
                static_cast<unsigned long long>(pages.sourcePagesRead),
                static_cast<unsigned long long>(pages.pagesWritten));
        }
        std::fprintf(stderr, "\n");
    }
}

// The phase named by VENTORA_REGION_STOP_AFTER, kPhaseCount without one.
size_t StopAfterPhase()
{
    const char* name = std::getenv("VENTORA_REGION_STOP_AFTER");
    for (size_t i = 0; name != nullptr && *name != 0 && i < kPhaseCount; i++) {
        if (std::strcmp(kPhases[i].name, name) == 0)
            return i;
    }
    if (name != nullptr && *name != 0)
        std::fprintf(stderr, "VENTORA_REGION_STOP_AFTER: no phase \"%s\"; the run goes to its end\n", name);
    return kPhaseCount;
}

// The CPU seconds of the last compile at each size, for the ratio to mkgmap's.
std::map<int64_t, double> g_compileCpu;

void BM_RegionCompile(benchmark::State& state)
{
    const char* socketVariable = std::getenv("VENTORA_TEST_MYSQL_SOCKET");
    if (socketVariable == nullptr || *socketVariable == 0) {
        benchCannotRun(state, "needs the MariaDB test server: VENTORA_TEST_MYSQL_SOCKET");
        return;
    }
    const std::string socket = socketVariable;
    // The client library takes its default socket from the environment when it first starts.
    setenv("MYSQL_UNIX_PORT", socket.c_str(), 1);
    const Region& region = RegionOf(state.range(0));
    const std::string work = WorkFolder();
    std::filesystem::create_directories(work);
    const std::string database = "pst_bench_region_" + std::to_string(getpid());
    const std::string storeConfig = work + "/store.xml";
    std::ofstream(storeConfig) << "<Stores><Config server=\"localhost\" database=\"" << database
                               << "\" user=\"root\"/></Stores>";
    const std::string cluster = work + "/cluster.dbs";
    const std::string output = work + "/region.qvx";

    std::vector<PhaseTimes> sums(kPhaseCount);
    for (auto _ : state) {
        state.PauseTiming();
        DropDatabase(socket, database);
        std::filesystem::remove(cluster);
        std::filesystem::remove(cluster + ".bak");
        std::filesystem::remove(output);
        ReadThrough(region.gdf);
        TakePeakMiB();
        state.ResumeTiming();
        int32_t result = 0;
        std::vector<PhaseTimes> times;
        {
            AppConfig job(true);
            RegionCompile::Configure(job, region.gdf, region.tmc + "/", cluster, output, storeConfig);
            // The header names the database as the command line does: the digests of runs in
            // folders of other lengths then compare (a path there is padded in its field).
            job.m_clusterDbName = ZtString("cluster.dbs");
            RegionCompile::FixedClock clock;
            PhaseClock phases;
            // The process ends inside the run: the driver's open files and connections go with it.
            phases.StopAfter(StopAfterPhase(), [&](const std::vector<PhaseTimes>& sofar) {
                PrintPhases(region, sofar);
                DropDatabase(socket, database);
                RemoveRunFolders();
                std::fflush(nullptr);
                _exit(0);
            });
            QVXCreator creator;
            creator.SetAppConfig(&job);
            const double cpuStart = CpuSeconds();
            result = creator.Run();
            g_compileCpu[state.range(0)] = CpuSeconds() - cpuStart;
            times = phases.Times();
        }
        state.PauseTiming();
        if (!benchAgree(state, result == 0, "the compile failed: " + std::to_string(result)))
            break;
        PrintPhases(region, times);
        for (size_t i = 0; i < kPhaseCount; i++) {
            sums[i].wall += times[i].wall;
            sums[i].cpu += times[i].cpu;
            sums[i].peakMiB = std::max(sums[i].peakMiB, times[i].peakMiB);
        }
        const std::string digests = "cluster "
            + RegionCompile::Hex(RegionCompile::DatabaseDigest(cluster, { region.folder, work })) + " store "
            + RegionCompile::Hex(RegionCompile::StoreDigest(socket, database)) + " qvx "
            + RegionCompile::Hex(RegionCompile::FileDigest(output, { region.folder, work }));
        std::fprintf(stderr, "  digests: %s\n", digests.c_str());
        static std::map<int64_t, std::string> firstRuns;
        const std::string first = firstRuns.emplace(state.range(0), digests).first->second;
        if (!benchAgree(state, digests == first, "the digests of this run and of the first of its size: " + first))
            break;
        std::string file;
        const std::string stored = StoredDigests(state.range(0), file);
        if (stored.empty())
            std::fprintf(
                stderr, "  no digests stored for %lld in %s\n", static_cast<long long>(state.range(0)), file.c_str());
        else if (!benchAgree(state, digests == stored,
                     "the digests and those stored for " + std::to_string(state.range(0)) + " in " + file + ": "
                         + stored))
            break;
        state.ResumeTiming();
    }
    DropDatabase(socket, database);
    const double runs = double(state.iterations());
    for (size_t i = 0; i < kPhaseCount; i++) {
        if (sums[i].cpu <= 0)
            continue;
        state.counters[std::string(kPhases[i].name) + " el/s"]
            = double(region.fixture.roadElements) * runs / sums[i].cpu;
        state.counters[std::string(kPhases[i].name) + " MiB"] = sums[i].peakMiB;
    }
}

// mkgmap on the same grid as OSM XML (bench/MkgmapReference.h), a whole process pinned where this
// program is; the ratio is the compile's CPU time over mkgmap's, the compile of the same size having
// run before it in this program. The OSM file is written once per size beside the region.
void BM_RegionCompile_Mkgmap(benchmark::State& state)
{
    const int32_t crossings = RegionCrossingsFor(state.range(0));
    const char* kept = KeptFolder();
    const std::string folder = (kept ? std::string(kept) : OwnRegionsFolder()) + "/osm-" + std::to_string(crossings);
    const std::string osm = folder + "/region.osm";
    const std::string output = WorkFolder() + "/mkgmap";
    std::filesystem::create_directories(folder);
    std::filesystem::create_directories(output);
    if (!std::filesystem::exists(osm) && !mkgmapreference::WriteRegionOsm(osm, crossings)) {
        benchAgree(state, false, "the OSM file could not be written: " + osm);
        return;
    }
    const bool split = state.range(0) > mkgmapreference::kSingleTileRoadElements;
    processrun::Figures figures;
    for (auto _ : state) {
        // As the compile's source is read before its run; mkgmap's CPU time is its process's.
        ReadThrough(osm);
        figures = split ? mkgmapreference::RunSplitMkgmap(osm, output) : mkgmapreference::RunMkgmap(osm, output);
    }
    const std::string missing = mkgmapreference::MissingFromOutput(output);
    std::error_code ignored;
    std::filesystem::remove_all(output, ignored);
    if (figures.status == -1 && figures.cpuSeconds == 0) {
        benchCannotRun(state,
            split ? "needs mkgmap and mkgmap-splitter (Debian packages)" : "needs mkgmap (Debian package mkgmap)");
        return;
    }
    if (!benchAgree(state, figures.status == 0 && missing.empty(),
            "mkgmap ended with " + std::to_string(figures.status) + (missing.empty() ? "" : ": " + missing)))
        return;
    state.counters["cpu s"] = figures.cpuSeconds;
    state.counters["peak MiB"] = figures.peakMiB;
    const auto ours = g_compileCpu.find(state.range(0));
    std::fprintf(stderr, "mkgmap%s on %d x %d crossings: cpu %.2f s, peak %.1f MiB", split ? " (split into tiles)" : "",
        crossings, crossings, figures.cpuSeconds, figures.peakMiB);
    if (ours != g_compileCpu.end()) {
        std::fprintf(stderr, "; the compile's cpu %.2f s, ratio %.2f", ours->second, ours->second / figures.cpuSeconds);
        state.counters["ratio"] = ours->second / figures.cpuSeconds;
    }
    std::fprintf(stderr, "\n");
}

} // namespace

// The export encodes its blocks on a worker thread: the CPU time is the whole process's, as mkgmap's is.
BENCHMARK(BM_RegionCompile)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Arg(10000000)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->MeasureProcessCPUTime();
BENCHMARK(BM_RegionCompile_Mkgmap)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Arg(10000000)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

// The pipeline runs in this process, so it gets the heap the compiler's program gives itself
// (Projects/QVXCreator/main.cpp); mkgmap, started from here, gets the environment as it was given.
int main(int argc, char** argv)
{
    HeapHugePages::RestartWithHugePages(argv);
    return runCheckedBenchmarks(argc, argv);
}
