# The Debian package of the installed suite: `cpack -G DEB` in the build folder writes
# rcqd_VERSION_ARCH.deb. Its runtime dependencies are the plotting engine and the fonts the plots use
# (Latin and CJK member names); the C and C++ libraries are found by dpkg-shlibdeps when it is there.
set(CPACK_PACKAGE_NAME rcqd)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "seismic capacity (PGA) of existing low-rise RC buildings")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Console programs for the seismic capacity evaluation of existing low-rise\n"
    "reinforced-concrete buildings: skeleton curves of columns, RC walls and brick\n"
    "walls, story curves, the roof pushover curve and, by the capacity-spectrum\n"
    "method, the peak ground acceleration each point of it withstands. Every program\n"
    "writes a check log with every intermediate quantity.")
string(REPLACE ";" "" CPACK_DEBIAN_PACKAGE_DESCRIPTION "${CPACK_DEBIAN_PACKAGE_DESCRIPTION}")
# The maintainer: whoever builds the package names themselves as Debian's tools have it (DEBFULLNAME
# and DEBEMAIL in the environment), or sets RCQD_PACKAGE_CONTACT; else the suite's developers.
if(DEFINED ENV{DEBFULLNAME} AND DEFINED ENV{DEBEMAIL})
  set(rcqd_contact "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
else()
  set(rcqd_contact "rcqd developers <rcqd-devel@rcqd.org>")
endif()
if(RCQD_PACKAGE_CONTACT STREQUAL "rcqd maintainers <rcqd@localhost>")
  unset(RCQD_PACKAGE_CONTACT CACHE)  # the address of earlier builds, which no mail reaches
endif()
set(RCQD_PACKAGE_CONTACT "${rcqd_contact}" CACHE STRING "Maintainer named in the Debian package")
set(CPACK_PACKAGE_CONTACT "${RCQD_PACKAGE_CONTACT}")

# The copyright file and the changelog every Debian package carries in its documentation folder,
# the changelog compressed (gzip -9, no name or time stamp) as the policy asks.
configure_file(${PROJECT_SOURCE_DIR}/packaging/copyright.in ${CMAKE_BINARY_DIR}/packaging/copyright
               @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${CMAKE_BINARY_DIR}/packaging/changelog
               @ONLY)
find_program(GZIP_EXECUTABLE gzip REQUIRED)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/packaging/changelog.gz
  COMMAND ${GZIP_EXECUTABLE} -9nf -k ${CMAKE_BINARY_DIR}/packaging/changelog
  DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog
  COMMENT "The package's changelog, compressed"
  VERBATIM)
add_custom_target(package-changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/packaging/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "gnuplot-nox | gnuplot, fonts-dejavu-core, fonts-wqy-microhei | fonts-noto-cjk")
find_program(RCQD_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(RCQD_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", libc6, libstdc++6, libgcc-s1")
endif()
set(CPACK_STRIP_FILES ON)
include(CPack)
