# CTest fixtures shared by the test executables.

# MariaDB: a throw-away server in a temp folder, reachable only through a Unix socket.
# Tests that need the permanent store name the fixture "MariaDB" and find the socket in
# the environment variable VENTORA_TEST_MYSQL_SOCKET.
set(VENTORA_MARIADB_DIR "${CMAKE_BINARY_DIR}/test-mariadb")
set(VENTORA_MARIADB_SOCKET "${VENTORA_MARIADB_DIR}/mysqld.sock")
add_test(NAME fixture.mariadb.start
  COMMAND "${CMAKE_SOURCE_DIR}/scripts/mariadb-fixture.sh" start "${VENTORA_MARIADB_DIR}")
add_test(NAME fixture.mariadb.stop
  COMMAND "${CMAKE_SOURCE_DIR}/scripts/mariadb-fixture.sh" stop "${VENTORA_MARIADB_DIR}")
set_tests_properties(fixture.mariadb.start PROPERTIES FIXTURES_SETUP MariaDB LABELS fixture)
set_tests_properties(fixture.mariadb.stop PROPERTIES FIXTURES_CLEANUP MariaDB LABELS fixture)
# The harness checks itself: the server answers on its socket.
add_test(NAME fixture.mariadb.answers
  COMMAND "${CMAKE_SOURCE_DIR}/scripts/mariadb-fixture.sh" ping "${VENTORA_MARIADB_DIR}")
set_tests_properties(fixture.mariadb.answers PROPERTIES FIXTURES_REQUIRED MariaDB LABELS fixture)

# TempLeftovers: the tests' temporary folder (TMPDIR of every test of ventora_add_test) and their
# scratch root (VENTORA_TEST_TMP), made empty before the tests and checked after them: a test that
# leaves anything in either fails the run. The first lies below the system's temporary folder, where
# the steps a test runs as another user reach it, under a name of this build folder's.
if(DEFINED ENV{TMPDIR} AND IS_DIRECTORY "$ENV{TMPDIR}")
  set(systemTemp "$ENV{TMPDIR}")
else()
  set(systemTemp "/tmp")
endif()
string(MD5 buildFolderHash "${CMAKE_BINARY_DIR}")
string(SUBSTRING "${buildFolderHash}" 0 12 buildFolderHash)
set(VENTORA_TEST_SYSTEM_TMP "${systemTemp}/ventora-tests-${buildFolderHash}")
add_test(NAME fixture.tmp.start
  COMMAND "${CMAKE_SOURCE_DIR}/scripts/test-tmp.sh" start "${VENTORA_TEST_SYSTEM_TMP}" "${CMAKE_BINARY_DIR}/test-tmp")
add_test(NAME fixture.tmp.leftovers
  COMMAND "${CMAKE_SOURCE_DIR}/scripts/test-tmp.sh" check "${VENTORA_TEST_SYSTEM_TMP}" "${CMAKE_BINARY_DIR}/test-tmp")
set_tests_properties(fixture.tmp.start PROPERTIES FIXTURES_SETUP TempLeftovers LABELS fixture)
set_tests_properties(fixture.tmp.leftovers PROPERTIES FIXTURES_CLEANUP TempLeftovers LABELS fixture)
