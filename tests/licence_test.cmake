# SPDX-License-Identifier: MIT
# Fails unless every source, script and build file of the project names its
# licence in its first two lines (the first may be a #! line).
#   cmake -DSOURCE_DIR=... -P licence_test.cmake
set(tag "SPDX-License-Identifier: MIT")
# The folders of sources, and the files at the top (not searched below it,
# where build folders are).
file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}"
     "${SOURCE_DIR}/src/*" "${SOURCE_DIR}/tests/*" "${SOURCE_DIR}/bench/*"
     "${SOURCE_DIR}/fuzz/*.cpp" "${SOURCE_DIR}/fuzz/*.txt" "${SOURCE_DIR}/fuzz/run"
     "${SOURCE_DIR}/cmake/*" "${SOURCE_DIR}/scripts/*" "${SOURCE_DIR}/.ci/*"
     "${SOURCE_DIR}/packaging/*.in" "${SOURCE_DIR}/doc/*.1")
file(GLOB top RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/CMakeLists.txt" "${SOURCE_DIR}/run-tests"
     "${SOURCE_DIR}/.clang-format" "${SOURCE_DIR}/.clang-tidy" "${SOURCE_DIR}/.editorconfig")
list(APPEND files ${top})
set(unlicensed "")
foreach(f IN LISTS files)
  if(f MATCHES "__pycache__|\\.pyc$")
    continue()
  endif()
  file(STRINGS "${SOURCE_DIR}/${f}" head LIMIT_COUNT 2)
  string(FIND "${head}" "${tag}" at)
  if(at EQUAL -1)
    list(APPEND unlicensed "${f}")
  endif()
endforeach()
list(LENGTH files checked)
if(unlicensed)
  string(REPLACE ";" "\n  " unlicensed "${unlicensed}")
  message(FATAL_ERROR "no '${tag}' line at the top of:\n  ${unlicensed}")
endif()
message(STATUS "${checked} files carry the licence line")
