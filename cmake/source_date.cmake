# SPDX-License-Identifier: MIT
# The one time stamp that every file the build and its packages write gets,
# so that the same source gives the same bytes wherever and whenever it is
# built: SOURCE_DATE_EPOCH from the environment when it is set, otherwise
# the time of the last commit in a git checkout, otherwise the date of the
# release. Sets BIGDIV_SOURCE_DATE_EPOCH (seconds since 1970, UTC).

# 2026-12-15 12:00 UTC, the date of version 1.0.
set(bigdiv_release_epoch 1797336000)

if(DEFINED ENV{SOURCE_DATE_EPOCH} AND "$ENV{SOURCE_DATE_EPOCH}" MATCHES "^[0-9]+$")
  set(BIGDIV_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
else()
  set(BIGDIV_SOURCE_DATE_EPOCH ${bigdiv_release_epoch})
  find_package(Git QUIET)
  if(GIT_FOUND AND EXISTS "${PROJECT_SOURCE_DIR}/.git")
    execute_process(COMMAND "${GIT_EXECUTABLE}" log -1 --format=%ct
                    WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
                    OUTPUT_VARIABLE commit_time OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE rc ERROR_QUIET)
    if(rc EQUAL 0 AND commit_time MATCHES "^[0-9]+$")
      set(BIGDIV_SOURCE_DATE_EPOCH ${commit_time})
    endif()
  endif()
endif()
