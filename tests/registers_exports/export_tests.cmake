# The folder of the readers all the exports' host tests share (sumy_stawek.py).
set(QV_EXPORTS_TEST_DIR ${CMAKE_CURRENT_LIST_DIR})

# An export's tests, from its folder's CMakeLists.txt: the unit tests on small fixtures, the
# check that the committed golden files are what golden.py builds, and the host test on the demo
# database. DIR names the define that gives both tests the export's test folder.
function(qv_export_tests)
  cmake_parse_arguments(E "" "UNIT;GOLDEN;HOST;DIR" "SOURCES" ${ARGN})
  qv_test(${E_UNIT} SOURCES ${E_SOURCES} LIBS qv_registers qv_schema qv_app PkgConfig::SQLITE3)
  target_compile_definitions(${E_UNIT} PRIVATE ${E_DIR}="${CMAKE_CURRENT_SOURCE_DIR}")
  if(E_GOLDEN)
    add_test(NAME ${E_GOLDEN} COMMAND python3 ${CMAKE_CURRENT_SOURCE_DIR}/golden.py --check)
  endif()
  string(REGEX REPLACE "^qv_" "" host_source ${E_HOST})
  qv_test(${E_HOST} SOURCES ${host_source}.cpp LIBS PkgConfig::SQLITE3)
  target_compile_definitions(${E_HOST} PRIVATE QV_HOST_BINARY="$<TARGET_FILE:quorvane>"
    ${E_DIR}="${CMAKE_CURRENT_SOURCE_DIR}" QV_EXPORTS_TEST_DIR="${QV_EXPORTS_TEST_DIR}")
  add_dependencies(${E_HOST} quorvane)
endfunction()
