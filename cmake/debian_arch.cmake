# SPDX-License-Identifier: MIT
# The Debian architecture of a target processor, as CMake names it in
# CMAKE_SYSTEM_PROCESSOR (uname -m on Linux): debian_arch(<out> <processor>)
# sets <out> to amd64, arm64, s390x, i386, ..., or to "" for a processor it
# does not know.
function(debian_arch out processor)
  string(TOLOWER "${processor}" p)
  set(arch "")
  if(p MATCHES "^(x86_64|amd64|x64)$")
    set(arch amd64)
  elseif(p MATCHES "^(aarch64|arm64)$")
    set(arch arm64)
  elseif(p MATCHES "^(i[3-6]86|x86)$")
    set(arch i386)
  elseif(p MATCHES "^arm")
    set(arch armhf)
  elseif(p MATCHES "^(ppc64le|powerpc64le)$")
    set(arch ppc64el)
  elseif(p MATCHES "^(s390x|riscv64|mips64el|loong64)$")
    set(arch ${p})
  endif()
  set(${out} "${arch}" PARENT_SCOPE)
endfunction()
