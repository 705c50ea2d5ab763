# Installation: the programs on PATH (bin/), the script that installs rcplot's plotting engine
# (share/rcqd/rcplot/), and the documentation with the example building (share/doc/rcqd/).
# `cmake --install build --prefix ~/.local` gives working programs in ~/.local/bin.
include(GNUInstallDirs)

# Every program of the suite that this build makes (RCQD_ONLY may leave some out).
set(RCQD_INSTALLED_PROGRAMS "")
foreach(program colqd wallqd brickqd storysum bldgpga curvepga bldgeval rcplot)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    list(APPEND RCQD_INSTALLED_PROGRAMS ${program})
  endif()
endforeach()

# rcplot needs nothing at run time but gnuplot (with its cairo terminals) on PATH and a font;
# the script installs them on Debian.
if(TARGET rcplot)
  install(PROGRAMS rcplot/install-deps.sh DESTINATION ${CMAKE_INSTALL_DATADIR}/rcqd/rcplot)
endif()

# The README with the documents and the example beside it, as in the source tree, so that the
# README's own links hold in share/doc/rcqd/.
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES docs/input-files.md docs/output-files.md docs/method.md docs/python.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)
install(DIRECTORY examples/school DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
