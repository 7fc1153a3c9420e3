# Writes the constant tables of the stabilised explicit integrators from the CSV files
# of data/ (the single source of their numbers) into one C++ source, at build time.
# Every value is copied as the decimal text it has in the file, so the compiler rounds
# it exactly as a reader of the file would. Arrays are emitted in file order (row after
# row for a matrix); the declarations in stabilised_tables.h fix each array's length,
# so a file with a value more or fewer does not compile.
#
#   cmake -DDATA=<folder of the CSV files> -DOUT=<source to write> -P generate_tables.cmake

cmake_policy(SET CMP0007 NEW)  # keep the empty j of a one-dimensional array
set(files rock2 rock4 serk2 dumka3 m3rk)
set(text "// Generated from engine/integrators/stabilised/data/*.csv by generate_tables.cmake.\n")
string(APPEND text "// Do not edit: change the CSV files.\n\n#include \"integrators/stabilised/stabilised_tables.h\"\n\n")
string(APPEND text "namespace velda::engine::stabilised {\n")
foreach(f IN LISTS files)
  file(STRINGS "${DATA}/${f}.csv" lines)
  list(POP_FRONT lines header)
  if(NOT header STREQUAL "array,i,j,value")
    message(FATAL_ERROR "${f}.csv: the header is not array,i,j,value")
  endif()
  set(current "")
  set(body "")
  set(count 0)
  foreach(line IN LISTS lines)
    if(line STREQUAL "")
      continue()
    endif()
    string(REPLACE "," ";" fields "${line}")
    list(LENGTH fields nf)
    if(NOT nf EQUAL 4)
      message(FATAL_ERROR "${f}.csv: a line that is not array,i,j,value: ${line}")
    endif()
    list(GET fields 0 name)
    list(GET fields 3 value)
    if(NOT value MATCHES "^[-+]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][-+]?[0-9]+)?$")
      message(FATAL_ERROR "${f}.csv: not a number: ${line}")
    endif()
    if(NOT name STREQUAL current)
      if(NOT current STREQUAL "")
        string(APPEND text "const double k${f}_${current}[] = {${body}};\n")
      endif()
      set(current "${name}")
      set(body "")
      set(count 0)
    endif()
    math(EXPR count "${count} + 1")
    math(EXPR wrap "${count} % 4")
    if(wrap EQUAL 1)
      string(APPEND body "\n    ")
    else()
      string(APPEND body " ")
    endif()
    string(APPEND body "${value},")
  endforeach()
  string(APPEND text "const double k${f}_${current}[] = {${body}};\n")
endforeach()
string(APPEND text "}  // namespace velda::engine::stabilised\n")
# Rewritten only when it changes, so that a build without a changed CSV compiles nothing.
file(CONFIGURE OUTPUT "${OUT}" CONTENT "${text}" @ONLY)
