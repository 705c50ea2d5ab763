# Manual pages, one per program, made at build time by help2man from the program's own --help and
# --version output, so that a page always says what its program says. Without help2man (Debian
# package help2man) the build goes on without them.
set(RCQD_MAN_PAGES "")
find_program(HELP2MAN_EXECUTABLE help2man)
find_program(GZIP_EXECUTABLE gzip REQUIRED)
if(NOT HELP2MAN_EXECUTABLE)
  message(STATUS "help2man not found: the manual pages are not made")
  return()
endif()

# The NAME line of each page.
set(rcqd_man_name_colqd "skeleton curves of reinforced-concrete columns")
set(rcqd_man_name_wallqd "skeleton curves of reinforced-concrete walls")
set(rcqd_man_name_brickqd "skeleton curves of brick (masonry) wall panels")
set(rcqd_man_name_storysum "story shear-displacement curve from the member curves of one story")
set(rcqd_man_name_bldgpga "roof pushover curve and PGA capacity of a building from its story curves")
set(rcqd_man_name_curvepga "PGA capacity of a building from a supplied pushover curve")
set(rcqd_man_name_bldgeval "evaluate whole buildings, member input to PGA capacity, in one command")
set(rcqd_man_name_rcplot "draw the suite's curve and result files with gnuplot")

# SEE ALSO of each page: the other programs (not the page itself) and where the documentation is
# installed.
set(rcqd_man_dir ${CMAKE_BINARY_DIR}/man/man1)
foreach(program ${RCQD_INSTALLED_PROGRAMS})
  set(rcqd_refs "")
  foreach(other ${RCQD_INSTALLED_PROGRAMS})
    if(NOT other STREQUAL program)
      string(APPEND rcqd_refs ".BR ${other} (1),\n")
    endif()
  endforeach()
  string(REGEX REPLACE ",\n$" "\n" rcqd_refs "${rcqd_refs}")
  set(see_also ${CMAKE_BINARY_DIR}/man/see-also-${program}.h2m)
  file(WRITE ${see_also}.in
       "[SEE ALSO]\n${rcqd_refs}.PP\n"
       "The input files are described in input-files.md, the result files and check logs in\n"
       "output-files.md and the engineering in method.md, installed in share/doc/rcqd/docs/ of the\n"
       "installation prefix (/usr/share/doc/rcqd/docs/ for the Debian package); the example building\n"
       "is in share/doc/rcqd/examples/school/.\n")
  configure_file(${see_also}.in ${see_also} COPYONLY)

  # The page as help2man makes it, then compressed as Debian's policy asks (gzip -9, no name or time
  # stamp in the header, so that the same page gives the same bytes).
  set(page ${rcqd_man_dir}/${program}.1)
  add_custom_command(
    OUTPUT ${page} ${page}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${rcqd_man_dir}
    COMMAND ${HELP2MAN_EXECUTABLE} --no-info --section=1 "--name=${rcqd_man_name_${program}}"
            --include=${see_also} --output=${page} $<TARGET_FILE:${program}>
    COMMAND ${GZIP_EXECUTABLE} -9nf -k ${page}
    DEPENDS ${program} ${see_also}
    COMMENT "Manual page ${program}(1) from '${program} --help'"
    VERBATIM)
  list(APPEND RCQD_MAN_PAGES ${page}.gz)
endforeach()
add_custom_target(man-pages ALL DEPENDS ${RCQD_MAN_PAGES})
install(FILES ${RCQD_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
