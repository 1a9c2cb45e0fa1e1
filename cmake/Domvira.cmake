# One static library per subsystem folder: <name>/ (no widgets) and <name>/ui/ (windows),
# and the tests of <name>/tests/. Sources are globbed so that new files need no edit here.
#
set(DOMV_CMAKE_DIR ${CMAKE_CURRENT_LIST_DIR})
set(DOMV_TEST_SHARD 8 CACHE STRING "Most tests of one suite that ctest runs in one process")

# Precompiled headers: one per kind of target (rules, windows, rule tests, window tests),
# built once and used by every target of that kind.
set(DOMV_PCH_HEADERS <QtCore/QString> <QtCore/QStringList> <QtCore/QVariant> <QtCore/QDate>
    <QtCore/QDateTime> <QtCore/QList> <QtCore/QMap> <QtCore/QHash> <QtCore/QByteArray>
    <QtCore/QObject> <QtCore/QAbstractTableModel> <vector> <string> <memory> <functional>)
set(DOMV_PCH_UI_HEADERS <QtWidgets/QWidget> <QtWidgets/QDialog> <QtWidgets/QLabel>
    <QtWidgets/QPushButton> <QtWidgets/QLineEdit> <QtWidgets/QComboBox> <QtWidgets/QLayout>
    <QtWidgets/QBoxLayout> <QtWidgets/QApplication>)
# No Qt Test headers: they change with the Qt modules a target links, which differ.
set(DOMV_PCH_TEST_HEADERS <gtest/gtest.h> <QtCore/QDir> <QtCore/QFile> <QtCore/QTemporaryDir>)

function(domv_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# Unity builds: the sources of a library or test binary are compiled eight at a
# time, which halves the compile time of a clean build. A file that defines at
# file level a name that another file of the same target defines too (helpers in
# an anonymous namespace, static functions, constants, macros) is compiled on its
# own, so that files never clash in a batch. -DDOMV_UNITY=OFF compiles file by
# file, which is quicker while editing one file again and again.
option(DOMV_UNITY "Compile libraries and tests in unity batches" ON)

# The names a source file defines at file level: lines that start in the first
# column with a function, constant, variable, type or macro definition.
function(_domv_file_level_names file out)
  set(type "[A-Za-z_][A-Za-z0-9_:<>,*& ]*[ *&]")
  set(id "[A-Za-z_][A-Za-z0-9_]*")
  file(STRINGS ${file} lines REGEX "^(#define |[A-Za-z_])")
  set(names "")
  foreach(line ${lines})
    if(line MATCHES "^#define (${id})")
      list(APPEND names ${CMAKE_MATCH_1})
    elseif(line MATCHES "^(class|struct|enum|enum class|union) (${id})[^;]*$")
      list(APPEND names ${CMAKE_MATCH_2})
    elseif(line MATCHES "^(using|namespace) ")
      if(line MATCHES "^using (${id}) *=")
        list(APPEND names ${CMAKE_MATCH_1})
      endif()
    elseif(line MATCHES "^${type}(${id})(\\[[^]]*\\])? *(\\(|=[^=]|\\{|;)")
      list(APPEND names ${CMAKE_MATCH_1})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES names)
  set(${out} ${names} PARENT_SCOPE)
endfunction()

function(domv_unity target)
  if(NOT DOMV_UNITY)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  # A file of a batch counts as an included one, whose test fixtures in an
  # anonymous namespace would be reported as if they were in a header.
  target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  # Edits may add such a name; the sorting is done again then.
  set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${sources})
  set(all "")
  foreach(f ${sources})
    _domv_file_level_names(${f} names)
    set(names_${f} ${names})
    list(APPEND all ${names})
  endforeach()
  set(seen "")
  set(shared "")
  foreach(n ${all})
    if(n IN_LIST seen)
      list(APPEND shared ${n})
    else()
      list(APPEND seen ${n})
    endif()
  endforeach()
  if(NOT shared)
    return()
  endif()
  foreach(f ${sources})
    foreach(n ${names_${f}})
      if(n IN_LIST shared)
        set_source_files_properties(${f} TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
        break()
      endif()
    endforeach()
  endforeach()
endfunction()

# The targets that own the shared precompiled headers, one per kind.
function(_domv_pch_owner kind)
  set(owner domv_pch_${kind})
  if(TARGET ${owner})
    return()
  endif()
  set(src ${CMAKE_BINARY_DIR}/domv_pch/${kind}.cpp)
  file(CONFIGURE OUTPUT ${src} CONTENT "// owns the precompiled header of the ${kind} targets\n")
  add_library(${owner} STATIC ${src})
  set_target_properties(${owner} PROPERTIES AUTOMOC OFF AUTORCC OFF UNITY_BUILD OFF)
  domv_warnings(${owner})
  set(headers ${DOMV_PCH_HEADERS})
  if(kind MATCHES "ui")
    list(APPEND headers ${DOMV_PCH_UI_HEADERS})
    target_link_libraries(${owner} PRIVATE Qt6::Widgets Qt6::PrintSupport)
  else()
    target_link_libraries(${owner} PRIVATE Qt6::Core Qt6::Gui)
  endif()
  if(kind MATCHES "test")
    list(APPEND headers ${DOMV_PCH_TEST_HEADERS})
    target_link_libraries(${owner} PRIVATE Qt6::Test GTest::gtest)
    domv_test_flags(${owner})
  endif()
  target_precompile_headers(${owner} PRIVATE ${headers})
endfunction()

# Qt's test library names the folders of each target in macros for QFINDTESTDATA,
# which the tests do not use; without them all test targets share one
# precompiled header.
function(domv_test_flags target)
  target_compile_options(${target} PRIVATE -UQT_TESTCASE_BUILDDIR -UQT_TESTCASE_SOURCEDIR)
endfunction()

# Gives a target the shared precompiled header of its kind: rules, ui, test, ui_test.
function(domv_pch target kind)
  _domv_pch_owner(${kind})
  if(kind MATCHES "test")
    domv_test_flags(${target})
  endif()
  target_precompile_headers(${target} REUSE_FROM domv_pch_${kind})
endfunction()

# Whether a test file shows windows: it, or a test header it includes, includes a
# header of a ui/ folder, of Qt Widgets or of Qt's printing. Such tests run in the
# subsystem's window-test binary; the others in its rule-test binary, which links
# no widgets.
function(_domv_uses_windows file out)
  get_property(known GLOBAL PROPERTY _domv_windows_${file} SET)
  if(known)
    get_property(r GLOBAL PROPERTY _domv_windows_${file})
    set(${out} ${r} PARENT_SCOPE)
    return()
  endif()
  set_property(GLOBAL PROPERTY _domv_windows_${file} FALSE) # against include cycles
  set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
  if(NOT DEFINED DOMV_WIDGET_HEADER_DIRS)
    set(dirs "")
    foreach(t Qt6::Widgets Qt6::PrintSupport)
      get_target_property(incs ${t} INTERFACE_INCLUDE_DIRECTORIES)
      foreach(d ${incs})
        if(d MATCHES "/Qt(Widgets|PrintSupport)$")
          list(APPEND dirs ${d})
        endif()
      endforeach()
    endforeach()
    set(DOMV_WIDGET_HEADER_DIRS ${dirs} CACHE INTERNAL "")
  endif()
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include")
  set(r FALSE)
  foreach(line ${lines})
    if(line MATCHES "include[ \t]*\"([^\"]+)\"")
      set(inc ${CMAKE_MATCH_1})
      if(inc MATCHES "(^|/)ui/")
        set(r TRUE)
      elseif(inc MATCHES "(^|/)(tests|testing)/" AND EXISTS ${CMAKE_SOURCE_DIR}/${inc})
        _domv_uses_windows(${CMAKE_SOURCE_DIR}/${inc} sub)
        if(sub)
          set(r TRUE)
        endif()
      endif()
    elseif(line MATCHES "include[ \t]*<(Qt(Widgets|PrintSupport)/)?([A-Za-z_]+)>")
      if(CMAKE_MATCH_1)
        set(r TRUE)
      else()
        foreach(d ${DOMV_WIDGET_HEADER_DIRS})
          if(EXISTS ${d}/${CMAKE_MATCH_3})
            set(r TRUE)
          endif()
        endforeach()
      endif()
    endif()
    if(r)
      break()
    endif()
  endforeach()
  set_property(GLOBAL PROPERTY _domv_windows_${file} ${r})
  set(${out} ${r} PARENT_SCOPE)
endfunction()

# A test binary: the test files, the test support and main (with or without
# widgets), registered with ctest one suite per process (see DomviraTests.cmake).
# STARTS_PROGRAM: its tests start the program (DOMVIRA_EXE names it).
function(domv_test_binary target kind)
  cmake_parse_arguments(ARG "STARTS_PROGRAM" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  domv_unity(${target})
  if(kind STREQUAL "ui")
    target_link_libraries(${target} PRIVATE domv_testmain_ui)
    domv_pch(${target} ui_test)
  else()
    target_link_libraries(${target} PRIVATE domv_testmain)
    domv_pch(${target} test)
  endif()
  target_link_libraries(${target} PRIVATE domv_testsupport ${ARG_LIBS})
  domv_warnings(${target})
  add_dependencies(${target} domv_test_template)
  if(ARG_STARTS_PROGRAM)
    add_dependencies(${target} domvira)
    target_compile_definitions(${target} PRIVATE DOMVIRA_EXE="$<TARGET_FILE:domvira>")
  endif()
  domv_add_tests(${target})
endfunction()

# domv_subsystem(<folder> [DEPS <libs>...] [UI_DEPS <libs>...] [TEST_DEPS <libs>...])
function(domv_subsystem name)
  cmake_parse_arguments(ARG "" "" "DEPS;UI_DEPS;TEST_DEPS" ${ARGN})
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB_RECURSE all_src CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h ${dir}/*.qrc)
  set(core_src "")
  set(ui_src "")
  set(test_src "")
  foreach(f ${all_src})
    file(RELATIVE_PATH rel ${dir} ${f})
    if(rel MATCHES "^tests/")
      list(APPEND test_src ${f})
    elseif(rel MATCHES "^ui/plugin/")
      # windows in a library loaded at run time, built by the caller
    elseif(rel MATCHES "^ui/")
      list(APPEND ui_src ${f})
    elseif(rel MATCHES "^testing/" OR rel MATCHES "^plugin/" OR rel STREQUAL "main.cpp")
      # test support, libraries loaded at run time and program entry, built by the caller
    else()
      list(APPEND core_src ${f})
    endif()
  endforeach()

  set(core_cpp ${core_src})
  list(FILTER core_cpp INCLUDE REGEX "\\.cpp$")
  if(core_cpp)
    add_library(domv_${name} STATIC ${core_src})
    domv_unity(domv_${name})
    domv_pch(domv_${name} rules)
    domv_warnings(domv_${name})
    set(vis PUBLIC)
  else()
    add_library(domv_${name} INTERFACE)
    set(vis INTERFACE)
  endif()
  target_include_directories(domv_${name} ${vis} ${CMAKE_SOURCE_DIR})
  target_link_libraries(domv_${name} ${vis} Qt6::Core Qt6::Gui ${ARG_DEPS})

  if(ui_src)
    add_library(domv_${name}_ui STATIC ${ui_src})
    # The program (app/) links the windows of every subsystem.
    set_property(GLOBAL APPEND PROPERTY DOMV_UI_LIBRARIES domv_${name}_ui)
    domv_unity(domv_${name}_ui)
    target_link_libraries(domv_${name}_ui PUBLIC domv_${name} Qt6::Widgets Qt6::PrintSupport ${ARG_UI_DEPS})
    domv_pch(domv_${name}_ui ui)
    domv_warnings(domv_${name}_ui)
  endif()

  if(DOMV_BUILD_TESTS AND test_src)
    set(rule_tests "")
    set(window_tests "")
    set(rule_starts "")
    set(window_starts "")
    foreach(f ${test_src})
      if(f MATCHES "\\.cpp$")
        _domv_uses_windows(${f} windows)
        # Tests that start the program get its path.
        file(STRINGS ${f} starts REGEX "DOMVIRA_EXE" LIMIT_COUNT 1)
        if(windows)
          list(APPEND window_tests ${f})
          if(starts)
            set(window_starts STARTS_PROGRAM)
          endif()
        else()
          list(APPEND rule_tests ${f})
          if(starts)
            set(rule_starts STARTS_PROGRAM)
          endif()
        endif()
      endif()
    endforeach()
    if(rule_tests)
      domv_test_binary(${name}_tests rules ${rule_starts} SOURCES ${rule_tests} LIBS domv_${name} ${ARG_TEST_DEPS})
    endif()
    if(window_tests)
      set(libs domv_${name} ${ARG_TEST_DEPS})
      if(TARGET domv_${name}_ui)
        list(APPEND libs domv_${name}_ui)
      endif()
      domv_test_binary(${name}_ui_tests ui ${window_starts} SOURCES ${window_tests} LIBS ${libs})
    endif()
  endif()
endfunction()

# The test support, built with core: the libraries for tests (databases, fixtures,
# the test server; no widgets), the two kinds of main(), and the schema template
# that every test copies, made once per build.
function(domv_test_support)
  set(dir ${CMAKE_CURRENT_SOURCE_DIR}/testing)
  file(GLOB support_src CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  list(FILTER support_src EXCLUDE REGEX "/TestMain\\.cpp$")
  set(template ${CMAKE_BINARY_DIR}/test-template/schema.fdb)

  add_library(domv_testsupport STATIC ${support_src})
  target_link_libraries(domv_testsupport PUBLIC domv_core Qt6::Test GTest::gtest GTest::gmock)
  target_compile_definitions(domv_testsupport PRIVATE DOMV_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                             DOMV_BINARY_DIR="${CMAKE_BINARY_DIR}" DOMV_TEST_TEMPLATE="${template}")
  domv_pch(domv_testsupport test)
  domv_warnings(domv_testsupport)

  add_library(domv_testmain OBJECT ${dir}/TestMain.cpp)
  set_target_properties(domv_testmain PROPERTIES AUTOMOC OFF)
  target_link_libraries(domv_testmain PUBLIC domv_testsupport)
  domv_pch(domv_testmain test)
  domv_warnings(domv_testmain)
  add_library(domv_testmain_ui OBJECT ${dir}/TestMain.cpp)
  set_target_properties(domv_testmain_ui PROPERTIES AUTOMOC OFF)
  target_link_libraries(domv_testmain_ui PUBLIC domv_testsupport Qt6::Widgets Qt6::PrintSupport)
  target_compile_definitions(domv_testmain_ui PRIVATE DOMV_TEST_WIDGETS)
  domv_pch(domv_testmain_ui ui_test)
  domv_warnings(domv_testmain_ui)

  add_executable(domv_make_test_template ${dir}/template/MakeTestTemplate.cpp)
  set_target_properties(domv_make_test_template PROPERTIES AUTOMOC OFF)
  target_link_libraries(domv_make_test_template PRIVATE domv_testsupport)
  domv_pch(domv_make_test_template test)
  domv_warnings(domv_make_test_template)
  add_custom_command(OUTPUT ${template}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/test-template
    COMMAND domv_make_test_template ${template}
    DEPENDS domv_make_test_template
    COMMENT "Making the schema template of the tests"
    VERBATIM)
  add_custom_target(domv_test_template DEPENDS ${template})
endfunction()

# Registers a test binary with ctest once it is built: one ctest test per suite,
# run in one process and named after the suite; with `ctest -C case` one per test.
function(domv_add_tests target)
  set(ctest_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake)
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake)
  add_custom_command(TARGET ${target} POST_BUILD
    BYPRODUCTS ${ctest_file}
    COMMAND ${CMAKE_COMMAND} -D TEST_EXECUTABLE=$<TARGET_FILE:${target}> -D TEST_TARGET=${target}
            -D CTEST_FILE=${ctest_file} -D TIMEOUT=600 -D SHARD=${DOMV_TEST_SHARD}
            -P ${DOMV_CMAKE_DIR}/DomviraTests.cmake
    VERBATIM)
  file(CONFIGURE OUTPUT ${include_file} CONTENT
"if(EXISTS \"${ctest_file}\")
  include(\"${ctest_file}\")
else()
  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
