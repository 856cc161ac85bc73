# vexa_add_test(NAME SOURCES ... LIBS ...)
# One Qt Test executable, registered with CTest, run offscreen in its own
# temporary program folder so that tests never touch the build's database.
function(vexa_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE vexa_testsupport ${T_LIBS} Qt6::Test)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VEXA_RESOURCES=${VEXA_OUTPUT_DIR};VEXA_BIN=${VEXA_OUTPUT_DIR};VEXA_FIXTURES=${CMAKE_SOURCE_DIR}/tests/fixtures"
    TIMEOUT 600)
endfunction()

# vexa_add_bench(NAME SOURCES ... LIBS ...)
function(vexa_add_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark)
endfunction()
