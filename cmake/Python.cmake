# The Python module rcqd (pybind11) needs Debian's Python 3 with its headers (python3-dev) and
# pybind11 (pybind11-dev). Found before the libraries are declared: the module links them into a
# shared object, so they are built as position-independent code. Without them the module is not
# built and the programs are as before.
option(RCQD_PYTHON "Build the Python module rcqd (needs pybind11-dev and python3-dev)" ON)
set(RCQD_PYTHON_FOUND OFF)
if(RCQD_PYTHON)
  # Debian's interpreter, whose dist-packages hold numpy, pandas and Dask, before any other
  # python3 on PATH.
  if(NOT DEFINED Python_EXECUTABLE AND EXISTS /usr/bin/python3)
    set(Python_EXECUTABLE /usr/bin/python3 CACHE FILEPATH "The Python the rcqd module is built for")
  endif()
  set(PYBIND11_FINDPYTHON ON)
  find_package(Python COMPONENTS Interpreter Development.Module QUIET)
  if(Python_FOUND)
    find_package(pybind11 CONFIG QUIET)
  endif()
  if(Python_FOUND AND pybind11_FOUND)
    set(RCQD_PYTHON_FOUND ON)
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
    # An instrumented module in an uninstrumented interpreter: the tests preload the sanitizers'
    # runtimes (and leave the interpreter's own allocations at exit to it).
    set(RCQD_PYTHON_PRELOAD "")
    if(RCQD_SANITIZE)
      execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libasan.so
                      OUTPUT_VARIABLE rcqd_libasan OUTPUT_STRIP_TRAILING_WHITESPACE)
      execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libubsan.so
                      OUTPUT_VARIABLE rcqd_libubsan OUTPUT_STRIP_TRAILING_WHITESPACE)
      set(RCQD_PYTHON_PRELOAD "${rcqd_libasan}:${rcqd_libubsan}")
    endif()
  else()
    message(STATUS "Python module rcqd not built: pybind11-dev or python3-dev missing")
  endif()
endif()
