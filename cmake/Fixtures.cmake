# add_fixture_tests(TARGET DIR): every sub-folder of DIR is one end-to-end fixture of program TARGET.
# A fixture folder holds the input files, `stdin` (the console answers, optional), `args` (command-line
# arguments, one a line, optional) and `expected/` with every file the program writes, plus `console`
# (standard output), `status` (exit status) and `stderr` (standard error; no file: nothing written).
# FIXTURE_UPDATE=1 ctest ... rewrites expected/ from the program's output instead of comparing.
function(add_fixture_tests target dir)
  file(GLOB children LIST_DIRECTORIES true CONFIGURE_DEPENDS ${dir}/*)
  foreach(child ${children})
    if(IS_DIRECTORY ${child})
      get_filename_component(case ${child} NAME)
      add_test(NAME ${target}/${case}
               COMMAND fixture_runner --program $<TARGET_FILE:${target}> --fixture ${child}
                       --scratch ${CMAKE_BINARY_DIR}/fixture-scratch/${target}/${case})
      set_tests_properties(${target}/${case} PROPERTIES LABELS fixture)
    endif()
  endforeach()
endfunction()

# rcqd_gtest(TARGET): the GoogleTest cases of TARGET as ctest tests; a case that calls GTEST_SKIP
# (a tool or device it needs is missing) is reported as skipped, not passed.
function(rcqd_gtest target)
  gtest_discover_tests(${target} PROPERTIES SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
endfunction()

# add_derivation_test(NAME SCRIPT ARGS...): a program's results against values worked outside it
# by a Python script kept beside the test (Debian's python3). Reported as skipped without python3.
find_program(RCQD_PYTHON3 NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
function(add_derivation_test name script)
  if(RCQD_PYTHON3)
    add_test(NAME ${name} COMMAND ${RCQD_PYTHON3} ${script} ${ARGN})
  else()
    add_test(NAME ${name} COMMAND sh -c "echo 'python3 is missing' >&2; exit 77")
  endif()
  set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE 77 LABELS derivation)
endfunction()
