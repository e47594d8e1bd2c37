# Common compile settings and helpers for the subsystem libraries, programs and tests.

add_library(ventora_options INTERFACE)
target_compile_options(ventora_options INTERFACE
  $<$<COMPILE_LANGUAGE:CXX>:-Wall -Wextra -Wno-unused-parameter>
  $<$<COMPILE_LANGUAGE:C>:-Wall -Wextra -Wno-unused-parameter>)
if(VENTORA_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # A batch includes its sources like headers, and GCC then warns about every test fixture in an
  # anonymous namespace; the warning means something only for real headers.
  target_compile_options(ventora_options INTERFACE $<$<COMPILE_LANGUAGE:CXX>:-Wno-subobject-linkage>)
endif()
if(VENTORA_WARNINGS_AS_ERRORS)
  target_compile_options(ventora_options INTERFACE -Werror)
endif()
if(VENTORA_SANITIZE)
  # GCC's "undefined" leaves out float-cast-overflow (clang's takes it in): a number from a file
  # converted to an int that cannot hold it is a fault the fuzz replays must end on.
  target_compile_options(ventora_options INTERFACE -fsanitize=address,undefined,float-cast-overflow
                         -fno-omit-frame-pointer -fno-sanitize-recover=undefined,float-cast-overflow)
  target_link_options(ventora_options INTERFACE -fsanitize=address,undefined,float-cast-overflow)
endif()
if(VENTORA_FUZZ)
  # Coverage for libFuzzer in every library; the fuzz targets link libFuzzer itself.
  target_compile_options(ventora_options INTERFACE -fsanitize=fuzzer-no-link)
endif()

# ventora_add_library(<target> [FOLDERS <dir>...] [SOURCES <file>...] [EXCLUDE <file>...])
# A static library of one subsystem. Sources are the .cpp/.c files found in the given folders
# (relative to the calling CMakeLists.txt), plus any listed explicitly. Headers are included by
# their path from the root of the tree ("geometry/base/P2D.h").
# EXCLUDE: files of those folders that a smaller library below this one compiles (its SOURCES), so
# that a program needing only them does not build the whole folder set.
function(ventora_add_library target)
  cmake_parse_arguments(ARG "" "" "FOLDERS;SOURCES;EXCLUDE" ${ARGN})
  set(srcs ${ARG_SOURCES})
  foreach(folder IN LISTS ARG_FOLDERS)
    file(GLOB found CONFIGURE_DEPENDS
      "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp"
      "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.c")
    list(APPEND srcs ${found})
  endforeach()
  foreach(file IN LISTS ARG_EXCLUDE)
    get_filename_component(abs "${file}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    if(NOT abs IN_LIST srcs)
      message(FATAL_ERROR "ventora_add_library(${target}): EXCLUDE names ${file}, which is none of its sources")
    endif()
    list(REMOVE_ITEM srcs "${abs}")
  endforeach()
  add_library(${target} STATIC ${srcs})
  target_include_directories(${target} PUBLIC "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${target} PRIVATE ventora_options)
  set(rel_folders "")
  foreach(folder IN LISTS ARG_FOLDERS)
    get_filename_component(abs "${CMAKE_CURRENT_SOURCE_DIR}/${folder}" ABSOLUTE)
    file(RELATIVE_PATH rel "${CMAKE_SOURCE_DIR}" "${abs}")
    list(APPEND rel_folders "${rel}")
  endforeach()
  ventora_register_folders(${target} ${rel_folders})
endfunction()

# ventora_add_test(<target> LABEL <label> [OWN_MAIN] [PER_CASE] [SHARDS <n>] [ISOLATE <suite>...]
#                  [FOLDERS <dir>...] [SOURCES <file>...] [LIBS <lib>...] [FIXTURES <fixture>...]
#                  [ENVIRONMENT <VAR=value>...])
# One GoogleTest executable per subsystem, registered with CTest under the label as <n> shards
# (<target>.shard<i>, default 1), each running its part of the cases in one process: starting a
# process per case cost more than most cases themselves. Run single cases with --gtest_filter.
# ISOLATE: these test suites run in a process of their own each (<target>.<suite>), apart from the
# shards (suites that need state no earlier case has touched).
# PER_CASE: every case is a CTest test of its own, in its own process (cases that need a fresh process).
# QT_APP: the cases run inside a QApplication (offscreen unless a platform is set).
# OWN_MAIN: the sources bring their own main().
# FIXTURES MariaDB: the cases run against the throw-away server of VentoraTestFixtures.cmake.
# RESOURCE_LOCK <name>: no two cases holding the lock run at the same time (tests that read the screen).
# LEAK_OPTIONS <option>...: further LeakSanitizer options of the sanitizer build ("use_tls=0").
function(ventora_add_test target)
  if(NOT VENTORA_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "OWN_MAIN;QT_APP;PER_CASE" "LABEL;RESOURCE_LOCK;SHARDS" "FOLDERS;SOURCES;LIBS;FIXTURES;ENVIRONMENT;LEAK_OPTIONS;ISOLATE"
    ${ARGN})
  set(srcs ${ARG_SOURCES})
  foreach(folder IN LISTS ARG_FOLDERS)
    file(GLOB found CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp")
    list(APPEND srcs ${found})
  endforeach()
  add_executable(${target} ${srcs})
  # Test code is mostly assertion macros: optimising it costs much build time and gains little
  # (the libraries under test keep their optimisation).
  target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo,Release>:-O0>)
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest ventora_options)
  if(ARG_QT_APP)
    target_link_libraries(${target} PRIVATE ventora_qt_test_main)
  elseif(NOT ARG_OWN_MAIN)
    target_link_libraries(${target} PRIVATE GTest::gtest_main)
  endif()
  # TMPDIR: a folder of the run's own, checked for leftovers after the tests (VentoraTestFixtures.cmake),
  # with the session's runtime folder in it.
  set(env "TMPDIR=${VENTORA_TEST_SYSTEM_TMP}" "XDG_RUNTIME_DIR=${VENTORA_TEST_SYSTEM_TMP}/runtime" ${ARG_ENVIRONMENT}
    "VENTORA_TEST_TMP=${CMAKE_BINARY_DIR}/test-tmp")
  if(VENTORA_SANITIZE)
    # Leaks inside system libraries that the tests cannot free (Mesa's software renderer).
    string(REPLACE ";" ":" leak_options "suppressions=${CMAKE_SOURCE_DIR}/cmake/lsan-suppressions.txt;${ARG_LEAK_OPTIONS}")
    string(REGEX REPLACE ":$" "" leak_options "${leak_options}")
    list(APPEND env "LSAN_OPTIONS=${leak_options}")
  endif()
  set(props LABELS "${ARG_LABEL}")
  set(fixtures TempLeftovers ${ARG_FIXTURES})
  if(ARG_RESOURCE_LOCK)
    # Cases holding a lock run one after another, and such a chain started late decides when a run
    # ends: they start before the unlocked tests (after bench.answers, the longest single test).
    # The whole suite on two jobs in a fresh build folder: 562 s with the chain started late, 545 s
    # so (1068 s and 1084 s of tests).
    list(APPEND props RESOURCE_LOCK "${ARG_RESOURCE_LOCK}" COST 100)
  endif()
  if("MariaDB" IN_LIST ARG_FIXTURES)
    list(APPEND env "VENTORA_TEST_MYSQL_SOCKET=${VENTORA_MARIADB_SOCKET}")
  endif()
  # The environment reaches the cases through "cmake -E env": the ENVIRONMENT property would keep
  # only the first variable, as discovered tests take no list-valued properties (CMake 3.25).
  set_property(TARGET ${target} PROPERTY CROSSCOMPILING_EMULATOR "${CMAKE_COMMAND};-E;env;${env}")
  if(ARG_PER_CASE)
    # Discovered tests take one value a property: the leftovers' fixture alone.
    if(ARG_FIXTURES)
      message(FATAL_ERROR "ventora_add_test: ${target} takes no FIXTURES with PER_CASE")
    endif()
    gtest_discover_tests(${target}
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 60
      PROPERTIES ${props} FIXTURES_REQUIRED TempLeftovers
      TEST_PREFIX "${target}.")
    return()
  endif()
  if(NOT ARG_SHARDS)
    set(ARG_SHARDS 1)
  endif()
  set(shard_env "")
  if(ARG_ISOLATE)
    list(TRANSFORM ARG_ISOLATE APPEND ".*" OUTPUT_VARIABLE isolated)
    string(JOIN ":" isolated ${isolated})
    set(shard_env "GTEST_FILTER=-${isolated}")
  endif()
  math(EXPR last "${ARG_SHARDS} - 1")
  foreach(shard RANGE ${last})
    add_test(NAME ${target}.shard${shard} COMMAND ${target})
    set_tests_properties(${target}.shard${shard} PROPERTIES ${props} FIXTURES_REQUIRED "${fixtures}"
      ENVIRONMENT "GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${shard};${shard_env}")
  endforeach()
  foreach(suite IN LISTS ARG_ISOLATE)
    add_test(NAME ${target}.${suite} COMMAND ${target} "--gtest_filter=${suite}.*")
    set_tests_properties(${target}.${suite} PROPERTIES ${props} FIXTURES_REQUIRED "${fixtures}")
  endforeach()
endfunction()

# Unity builds compile a target's sources in batches; file-local names of two sources of one batch
# (anonymous namespaces, static functions, file-scope using-directives) can then clash. Sources listed
# in <list> (one path from the root of the tree per line, # starts a comment) compile on their own.
# scripts/unity-skip-update.py finds the clashing sources of a failed unity build.
function(ventora_apply_unity_skip_list list)
  set_property(DIRECTORY "${CMAKE_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${list}")
  if(NOT EXISTS "${list}")
    return()
  endif()
  file(STRINGS "${list}" lines)
  set(skip "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "#.*" "" line "${line}")
    string(STRIP "${line}" line)
    if(line)
      list(APPEND skip "${CMAKE_SOURCE_DIR}/${line}")
    endif()
  endforeach()
  if(NOT skip)
    return()
  endif()
  set(dirs "${CMAKE_SOURCE_DIR}")
  while(dirs)
    list(POP_FRONT dirs dir)
    get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${subdirs})
    get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(type STREQUAL "INTERFACE_LIBRARY" OR type STREQUAL "UTILITY")
        continue()
      endif()
      get_target_property(sources ${target} SOURCES)
      get_target_property(source_dir ${target} SOURCE_DIR)
      foreach(source IN LISTS sources)
        get_filename_component(abs "${source}" ABSOLUTE BASE_DIR "${source_dir}")
        if(abs IN_LIST skip)
          # By its whole path: a relative one would be taken from this folder, not the target's.
          set_source_files_properties("${abs}" TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
        endif()
      endforeach()
    endforeach()
  endwhile()
endfunction()
