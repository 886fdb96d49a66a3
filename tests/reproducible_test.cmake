# SPDX-License-Identifier: MIT
# Builds the packages twice from two copies of the source, in two folders of
# different names, some seconds apart, with SOURCE_DATE_EPOCH unset, and
# fails unless cpack made the same bytes both times. Each copy is made a git
# checkout whose one commit has a fixed time, and the packaged files must
# carry that time.
#   cmake -DSOURCE_DIR=... -DSCRATCH=... -DGENERATOR=... [-DTOOLCHAIN=...]
#         -P reproducible_test.cmake
set(commit_epoch 1797000000)

unset(ENV{SOURCE_DATE_EPOCH})
file(REMOVE_RECURSE "${SCRATCH}")

include(${CMAKE_CURRENT_LIST_DIR}/installed.cmake)

find_program(GIT git)
set(toolchain "")
if(TOOLCHAIN)
  set(toolchain "-DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN}")
endif()

# Copies the source into <copy>, commits it at the fixed time, builds the
# program and makes its packages in <copy>-packages.
function(build_packages copy)
  file(COPY "${SOURCE_DIR}/" DESTINATION "${copy}"
       REGEX "^${SOURCE_DIR}/(build[^/]*|out|\\.git|fuzz/corpus)$" EXCLUDE)
  if(GIT)
    set(ENV{GIT_AUTHOR_DATE} "@${commit_epoch} +0000")
    set(ENV{GIT_COMMITTER_DATE} "@${commit_epoch} +0000")
    run("${GIT}" -C "${copy}" init -q)
    run("${GIT}" -C "${copy}" add -A)
    run("${GIT}" -C "${copy}" -c user.name=bigdiv -c user.email=bigdiv@example.org
        -c commit.gpgsign=false commit -q -m "reproducibility test")
    unset(ENV{GIT_AUTHOR_DATE})
    unset(ENV{GIT_COMMITTER_DATE})
  endif()
  run("${CMAKE_COMMAND}" -S "${copy}" -B "${copy}/build" -G "${GENERATOR}"
      -DCMAKE_BUILD_TYPE=Release -DBIGDIV_TESTS=OFF ${toolchain})
  run("${CMAKE_COMMAND}" --build "${copy}/build" --target bigdiv)
  run(cpack --config "${copy}/build/CPackConfig.cmake" -B "${copy}-packages")
endfunction()

build_packages("${SCRATCH}/a")
execute_process(COMMAND "${CMAKE_COMMAND}" -E sleep 2)
build_packages("${SCRATCH}/second-copy")

file(GLOB made RELATIVE "${SCRATCH}/a-packages" "${SCRATCH}/a-packages/*.*")
if(NOT made)
  message(FATAL_ERROR "cpack made no packages")
endif()
foreach(package IN LISTS made)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files
                          "${SCRATCH}/a-packages/${package}"
                          "${SCRATCH}/second-copy-packages/${package}"
                  RESULT_VARIABLE differ)
  if(differ)
    message(FATAL_ERROR "${package} differs between the two builds")
  endif()
  message(STATUS "${package}: the same bytes from both builds")
endforeach()

# The files inside carry the commit's time (where there was git to make one).
if(GIT)
  foreach(package IN LISTS made)
    set(unpacked "${SCRATCH}/unpacked/${package}")
    file(MAKE_DIRECTORY "${unpacked}")
    if(package MATCHES "\\.(tar\\.gz|zip)$")
      execute_process(COMMAND "${CMAKE_COMMAND}" -E tar xf "${SCRATCH}/a-packages/${package}"
                      WORKING_DIRECTORY "${unpacked}" RESULT_VARIABLE rc)
    elseif(package MATCHES "\\.deb$")
      execute_process(COMMAND dpkg-deb -x "${SCRATCH}/a-packages/${package}" "${unpacked}"
                      RESULT_VARIABLE rc)
    else()
      continue()
    endif()
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "cannot unpack ${package}")
    endif()
    file(GLOB_RECURSE files "${unpacked}/*")
    foreach(f IN LISTS files)
      file(TIMESTAMP "${f}" stamp "%s" UTC)
      if(NOT stamp STREQUAL commit_epoch)
        message(FATAL_ERROR "${f} in ${package} is dated ${stamp}, not ${commit_epoch}")
      endif()
    endforeach()
    list(LENGTH files count)
    message(STATUS "${package}: all ${count} files dated from the commit")
  endforeach()
endif()
