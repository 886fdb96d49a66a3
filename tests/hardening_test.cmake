# SPDX-License-Identifier: MIT
# The built program is hardened (see hardened.cmake).
#   cmake -DPROGRAM=... -DCXX=... -DOBJDUMP=... -P hardening_test.cmake
include(${CMAKE_CURRENT_LIST_DIR}/hardened.cmake)
expect_hardened("${PROGRAM}")
