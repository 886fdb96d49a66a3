# Makes the packages of a release build with cpack and checks the Debian
# package as a user would meet it: its name, its metadata (dpkg-deb --info),
# and its contents unpacked into a scratch folder (dpkg-deb -x), where the
# program must divide an example and its man page render without warnings.
# Also looks into the .tar.gz.
#   cmake -DBUILD_DIR=... -DSCRATCH=... -DVERSION=... -P package_test.cmake
include(${CMAKE_CURRENT_LIST_DIR}/installed.cmake)

file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}")

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${ARGN} failed (${rc}):\n${out}\n${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

run(cpack --config "${BUILD_DIR}/CPackConfig.cmake" -B "${SCRATCH}")
run(dpkg --print-architecture)
string(STRIP "${out}" arch)
set(deb "${SCRATCH}/bigdiv_${VERSION}_${arch}.deb")
if(NOT EXISTS "${deb}")
  file(GLOB made "${SCRATCH}/*.deb")
  message(FATAL_ERROR "no ${deb}; cpack made: ${made}")
endif()

run(dpkg-deb --info "${deb}")
foreach(field "Package: bigdiv" "Version: ${VERSION}" "Architecture: ${arch}"
              "Maintainer: [^\n]*<[^\n]*@[^\n]*>" "Section: math" "Depends: [^\n]*libc6"
              "Description: quotient and remainder")
  if(NOT out MATCHES "${field}")
    message(FATAL_ERROR "dpkg-deb --info lacks '${field}':\n${out}")
  endif()
endforeach()

set(root "${SCRATCH}/root")
run(dpkg-deb -x "${deb}" "${root}")
set(program "${root}/usr/bin/bigdiv")
set(page "${root}/usr/share/man/man1/bigdiv.1.gz")
expect_files("the package" "${program}" "${page}" "${root}/usr/share/doc/bigdiv/README.md")
expect_program_works("${program}" "${VERSION}")
expect_man_page_renders("${page}")

run(${CMAKE_COMMAND} -E tar tf "${SCRATCH}/bigdiv-${VERSION}-Linux.tar.gz")
if(NOT out MATCHES "bin/bigdiv\n" OR NOT out MATCHES "share/man/man1/bigdiv.1.gz")
  message(FATAL_ERROR "the .tar.gz holds:\n${out}")
endif()
