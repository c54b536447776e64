# Read by ctest when it starts: lists the suites of one GoogleTest program
# (JVX_PROGRAM, JVX_NAME) and adds one test per suite.

if(NOT EXISTS "${JVX_PROGRAM}")
  add_test("${JVX_NAME}.NOT_BUILT" "${JVX_PROGRAM}")
  return()
endif()

execute_process(
  COMMAND "${JVX_PROGRAM}" --gtest_list_tests
  OUTPUT_VARIABLE listing
  ERROR_VARIABLE listing_errors
  RESULT_VARIABLE listed
  TIMEOUT 60)
if(NOT listed EQUAL 0)
  # A program that cannot even list its tests fails as one test, with the
  # reason in its output.
  add_test("${JVX_NAME}.LIST_FAILED" "${JVX_PROGRAM}" --gtest_list_tests)
  return()
endif()

string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
  # Suites start in the first column ("Suite." or "Prefix/Suite.  # ..."),
  # their tests are indented.
  if(line MATCHES "^([^ #][^ ]*)\\.")
    set(suite "${CMAKE_MATCH_1}")
    add_test("${JVX_NAME}.${suite}" "${JVX_PROGRAM}" "--gtest_filter=${suite}.*")
    set_tests_properties("${JVX_NAME}.${suite}" PROPERTIES TIMEOUT 900)
  endif()
endforeach()
