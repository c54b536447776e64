# jvx_sources(<var> <dir>): the C++ sources of one folder, not recursive.
# New files are picked up on the next build without editing CMakeLists.
function(jvx_sources var dir)
  file(GLOB _src CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  set(${var} ${_src} PARENT_SCOPE)
endfunction()

# jvx_add_test(<name> <dir> LIBS ...): one GoogleTest executable per folder,
# every test registered with CTest by its own name. main() comes from
# testkit, which sets the time zone, locale and Qt platform of the tests.
function(jvx_add_test name dir)
  cmake_parse_arguments(T "" "" "LIBS" ${ARGN})
  jvx_sources(_src ${dir})
  add_executable(${name} ${_src})
  target_link_libraries(${name} PRIVATE ${T_LIBS} testkit GTest::gtest GTest::gmock)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    TEST_PREFIX "${name}.")
endfunction()
