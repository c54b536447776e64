# One folder is one target is one level.
#
# jvx_module(<target> <STATIC|SHARED|EXECUTABLE|INTERFACE>
#            [DEPENDS <targets>...]          linked and includable by users too
#            [PRIVATE <targets>...]          linked, includable by this folder only
#            [TEST_DEPENDS <targets>...]     extra libraries of the folder's tests
#            [GUI_TESTS])                    the tests run inside a QApplication
#
# collects the folder's sources (sub-folders included, but not `tests/` and
# not a sub-folder that is a target of its own), lets the target include
# headers by folder path ("services/Encoding.h"), links shared libraries
# with --no-undefined, and adds the folder's tests: every `tests/` folder
# below it becomes one test program named after its path
# (datamodel/model/tests -> datamodel_model_tests).
#
# The folders a target may include are its own and those of the targets it
# names, transitively; scripts/check-includes.sh holds every file to that,
# reading the table this function writes into the build folder.

set(JVX_LAYER_TABLE ${CMAKE_BINARY_DIR}/jvx_layers.txt)
file(WRITE ${JVX_LAYER_TABLE} "")
define_property(TARGET PROPERTY JVX_FOLDER BRIEF_DOCS "source folder of a jvx module" FULL_DOCS "relative to the source root")

# The relative folder of the current list file, "" at the root.
function(_jvx_folder out)
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(${out} ${rel} PARENT_SCOPE)
endfunction()

# Sources of `dir`, recursively, leaving out tests/ and sub-targets.
function(_jvx_collect out dir)
  file(GLOB_RECURSE all CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  file(GLOB_RECURSE lists CONFIGURE_DEPENDS ${dir}/*/CMakeLists.txt)
  set(excluded "")
  foreach(l ${lists})
    get_filename_component(d ${l} DIRECTORY)
    list(APPEND excluded ${d}/)
  endforeach()
  set(result "")
  foreach(f ${all})
    if(f MATCHES "/tests/")
      file(RELATIVE_PATH r ${dir} ${f})
      if(r MATCHES "(^|/)tests/")
        continue()
      endif()
    endif()
    set(skip FALSE)
    foreach(e ${excluded})
      string(FIND "${f}" "${e}" pos)
      if(pos EQUAL 0)
        set(skip TRUE)
        break()
      endif()
    endforeach()
    if(NOT skip)
      list(APPEND result ${f})
    endif()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

function(jvx_module name kind)
  cmake_parse_arguments(M "GUI_TESTS" "" "DEPENDS;PRIVATE;TEST_DEPENDS" ${ARGN})
  _jvx_folder(folder)
  _jvx_collect(sources ${CMAKE_CURRENT_SOURCE_DIR})

  if(kind STREQUAL "EXECUTABLE")
    add_executable(${name} ${sources})
    set(scope PRIVATE)
  elseif(kind STREQUAL "INTERFACE")
    add_library(${name} INTERFACE)
    set(scope INTERFACE)
  else()
    add_library(${name} ${kind} ${sources})
    set(scope PUBLIC)
  endif()
  target_include_directories(${name} ${scope} ${CMAKE_SOURCE_DIR})
  if(M_DEPENDS)
    target_link_libraries(${name} ${scope} ${M_DEPENDS})
  endif()
  if(M_PRIVATE)
    if(kind STREQUAL "INTERFACE")
      message(FATAL_ERROR "${name}: an interface target has no private links")
    endif()
    target_link_libraries(${name} PRIVATE ${M_PRIVATE})
  endif()
  # clang links the sanitizers' runtime into programs only: in a fuzz build
  # a shared library leaves those symbols to the program that loads it.
  if(kind STREQUAL "SHARED" AND NOT JVX_FUZZ)
    target_link_options(${name} PRIVATE -Wl,--no-undefined)
  endif()
  set_property(TARGET ${name} PROPERTY JVX_FOLDER "${folder}")

  # One line of the layer table: the folder, then every target it may use.
  list(JOIN M_DEPENDS " " uses)
  list(JOIN M_PRIVATE " " usesPrivately)
  file(APPEND ${JVX_LAYER_TABLE} "M ${folder} ${name} ${uses} ${usesPrivately}\n")

  if(JVX_BUILD_TESTS AND NOT kind STREQUAL "EXECUTABLE")
    file(GLOB_RECURSE cpps CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    file(GLOB_RECURSE lists CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
    set(testdirs "")
    foreach(t ${cpps})
      get_filename_component(d ${t} DIRECTORY)
      get_filename_component(leaf ${d} NAME)
      if(leaf STREQUAL "tests")
        list(APPEND testdirs ${d})
      endif()
    endforeach()
    list(REMOVE_DUPLICATES testdirs)
    foreach(d ${testdirs})
      # A tests/ folder inside a sub-target belongs to that target.
      set(mine TRUE)
      foreach(l ${lists})
        get_filename_component(sub ${l} DIRECTORY)
        string(FIND "${d}/" "${sub}/" pos)
        if(pos EQUAL 0 AND NOT sub STREQUAL d)
          set(mine FALSE)
        endif()
      endforeach()
      if(mine)
        get_filename_component(owner ${d} DIRECTORY)
        file(RELATIVE_PATH reldir ${CMAKE_SOURCE_DIR} ${owner})
        string(TOLOWER "${reldir}" program)
        string(REPLACE "/" "_" program "${program}")
        set(main testkit_main)
        if(M_GUI_TESTS)
          set(main testkit_guimain)
        endif()
        jvx_test_program(${program}_tests ${d} LIBS ${name} ${M_TEST_DEPENDS} ${main})
      endif()
    endforeach()
  endif()
endfunction()

# jvx_test_program(<name> <dir> LIBS ...): the GoogleTest program of one
# tests/ folder. CTest gets one entry per test suite (found by listing the
# program's tests when ctest starts), so a full run starts each program a few
# times instead of once per test, and `ctest -R '^<folder>'` still selects a
# folder. A failing test names itself in the program's output.
#
# The fuzz targets of a tests/ folder (tests/fuzz/<name>.cpp, one reader
# each) are part of the test program, which replays their seeds and every
# input kept in tests/fuzz/<name>/; with JVX_FUZZ each also becomes a
# libFuzzer program fuzz_<name> beside the other programs.
function(jvx_test_program name dir)
  cmake_parse_arguments(T "" "" "LIBS" ${ARGN})
  file(GLOB src CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h ${dir}/fuzz/*.cpp)
  if(JVX_FUZZ)
    file(GLOB fuzzers CONFIGURE_DEPENDS ${dir}/fuzz/*.cpp)
    # libFuzzer brings its own main().
    set(fuzzlibs ${T_LIBS})
    list(FILTER fuzzlibs EXCLUDE REGEX "^testkit_(gui)?main$")
    foreach(f ${fuzzers})
      get_filename_component(stem ${f} NAME_WE)
      add_executable(fuzz_${stem} ${f})
      target_compile_definitions(fuzz_${stem} PRIVATE JVX_FUZZ_MAIN)
      target_link_libraries(fuzz_${stem} PRIVATE ${fuzzlibs} testkit)
      target_link_options(fuzz_${stem} PRIVATE -fsanitize=fuzzer)
      add_dependencies(fuzz_targets fuzz_${stem})
    endforeach()
  endif()
  # The folder of the tests' sources, for files that lie beside them; in a
  # file of its own so the compiler cache of the tests holds across clones.
  set(where ${CMAKE_CURRENT_BINARY_DIR}/${name}_source_dir.cpp)
  file(GENERATE OUTPUT ${where} CONTENT "extern \"C\" const char jvx_test_source_dir[] = \"${dir}\";\n")
  add_executable(${name} ${src} ${where})
  target_link_libraries(${name} PRIVATE ${T_LIBS} testkit GTest::gtest GTest::gmock)
  file(RELATIVE_PATH reldir ${CMAKE_SOURCE_DIR} ${dir})
  list(JOIN T_LIBS " " uses)
  file(APPEND ${JVX_LAYER_TABLE} "T ${reldir} ${uses} testkit\n")

  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.cmake)
  file(GENERATE OUTPUT ${include_file} CONTENT
    "set(JVX_PROGRAM \"$<TARGET_FILE:${name}>\")\nset(JVX_NAME \"${name}\")\ninclude(\"${CMAKE_SOURCE_DIR}/cmake/JvxTestSuites.cmake\")\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
