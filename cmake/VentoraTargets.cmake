# Common compile settings and helpers for the subsystem libraries, programs and tests.

add_library(ventora_options INTERFACE)
target_compile_options(ventora_options INTERFACE
  $<$<COMPILE_LANGUAGE:CXX>:-Wall -Wextra -Wno-unused-parameter>
  $<$<COMPILE_LANGUAGE:C>:-Wall -Wextra -Wno-unused-parameter>)
if(VENTORA_WARNINGS_AS_ERRORS)
  target_compile_options(ventora_options INTERFACE -Werror)
endif()
if(VENTORA_SANITIZE)
  target_compile_options(ventora_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                         -fno-sanitize-recover=undefined)
  target_link_options(ventora_options INTERFACE -fsanitize=address,undefined)
endif()
if(VENTORA_FUZZ)
  # Coverage for libFuzzer in every library; the fuzz targets link libFuzzer itself.
  target_compile_options(ventora_options INTERFACE -fsanitize=fuzzer-no-link)
endif()

# ventora_add_library(<target> [FOLDERS <dir>...] [SOURCES <file>...])
# A static library of one subsystem. Sources are the .cpp/.c files found in the given folders
# (relative to the calling CMakeLists.txt), plus any listed explicitly. Headers are included by
# their path from the root of the tree ("geometry/base/P2D.h").
function(ventora_add_library target)
  cmake_parse_arguments(ARG "" "" "FOLDERS;SOURCES" ${ARGN})
  set(srcs ${ARG_SOURCES})
  foreach(folder IN LISTS ARG_FOLDERS)
    file(GLOB found CONFIGURE_DEPENDS
      "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp"
      "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.c")
    list(APPEND srcs ${found})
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

# ventora_add_test(<target> LABEL <label> [OWN_MAIN] [FOLDERS <dir>...] [SOURCES <file>...]
#                  [LIBS <lib>...] [FIXTURES <fixture>...] [ENVIRONMENT <VAR=value>...])
# One GoogleTest executable per subsystem; every test case is registered with CTest under the label.
# QT_APP: the cases run inside a QApplication (offscreen unless a platform is set).
# OWN_MAIN: the sources bring their own main().
# FIXTURES MariaDB: the cases run against the throw-away server of VentoraTestFixtures.cmake.
# RESOURCE_LOCK <name>: no two cases holding the lock run at the same time (tests that read the screen).
# LEAK_OPTIONS <option>...: further LeakSanitizer options of the sanitizer build ("use_tls=0").
function(ventora_add_test target)
  if(NOT VENTORA_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "OWN_MAIN;QT_APP" "LABEL;RESOURCE_LOCK" "FOLDERS;SOURCES;LIBS;FIXTURES;ENVIRONMENT;LEAK_OPTIONS"
    ${ARGN})
  set(srcs ${ARG_SOURCES})
  foreach(folder IN LISTS ARG_FOLDERS)
    file(GLOB found CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp")
    list(APPEND srcs ${found})
  endforeach()
  add_executable(${target} ${srcs})
  # Test code is mostly assertion macros: optimising it costs much build time and gains little.
  target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo,Release>:-O1>)
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest ventora_options)
  if(ARG_QT_APP)
    target_link_libraries(${target} PRIVATE ventora_qt_test_main)
  elseif(NOT ARG_OWN_MAIN)
    target_link_libraries(${target} PRIVATE GTest::gtest_main)
  endif()
  set(env ${ARG_ENVIRONMENT} "VENTORA_TEST_TMP=${CMAKE_BINARY_DIR}/test-tmp")
  if(VENTORA_SANITIZE)
    # Leaks inside system libraries that the tests cannot free (Mesa's software renderer).
    string(REPLACE ";" ":" leak_options "suppressions=${CMAKE_SOURCE_DIR}/cmake/lsan-suppressions.txt;${ARG_LEAK_OPTIONS}")
    string(REGEX REPLACE ":$" "" leak_options "${leak_options}")
    list(APPEND env "LSAN_OPTIONS=${leak_options}")
  endif()
  set(props LABELS "${ARG_LABEL}")
  if(ARG_RESOURCE_LOCK)
    list(APPEND props RESOURCE_LOCK "${ARG_RESOURCE_LOCK}")
  endif()
  if(ARG_FIXTURES)
    list(APPEND props FIXTURES_REQUIRED "${ARG_FIXTURES}")
    if("MariaDB" IN_LIST ARG_FIXTURES)
      list(APPEND env "VENTORA_TEST_MYSQL_SOCKET=${VENTORA_MARIADB_SOCKET}")
    endif()
  endif()
  # The environment reaches the cases through "cmake -E env": the ENVIRONMENT property would keep
  # only the first variable, as discovered tests take no list-valued properties (CMake 3.25).
  set_property(TARGET ${target} PROPERTY CROSSCOMPILING_EMULATOR "${CMAKE_COMMAND};-E;env;${env}")
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ${props}
    TEST_PREFIX "${target}.")
endfunction()
