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
set(RCQD_PACKAGE_CONTACT "rcqd maintainers <rcqd@localhost>"
    CACHE STRING "Maintainer named in the Debian package")
set(CPACK_PACKAGE_CONTACT "${RCQD_PACKAGE_CONTACT}")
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
# The Python module is built for one Python (its extension's ABI): the package needs that one, and
# numpy; pandas and Dask are what its inventories use.
if(TARGET _rcqd)
  math(EXPR rcqd_python_next "${Python_VERSION_MINOR} + 1")
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS
         ", python3 (>= ${Python_VERSION_MAJOR}.${Python_VERSION_MINOR})"
         ", python3 (<< ${Python_VERSION_MAJOR}.${rcqd_python_next}), python3-numpy")
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "python3-pandas, python3-distributed")
endif()
set(CPACK_STRIP_FILES ON)
include(CPack)
