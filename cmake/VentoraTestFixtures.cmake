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
