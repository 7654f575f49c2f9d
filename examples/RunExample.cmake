# Runs step-info on one input in a fresh working directory (where it writes quorbit_read.log)
# and compares what it prints, standard output and standard error together, with an expected
# output file. Times and process ids are the only parts of the output not compared; the path of
# the data folder is written as <data>. The exit status must be the one given.
#   cmake -DPROGRAM=... -DINPUT=... -DEXPECTED=... -DEXIT=0 -DNAME=... [-DNEWLINES=ON]
#         [-DNOLOG=ON] -P RunExample.cmake
# or, for a command line of its own, -DHAS_ARGS=ON -DARGS=word,word,... in place of INPUT: a word
# that names a file of the data folder is given as that file's path, any other word as it is.
# With UPDATE_EXPECTED set in the environment, the expected file is written instead. The working
# directory is a fresh one under the temporary directory (the build tree may be read-only to the
# user who runs the tests), removed afterwards.
set(temporary $ENV{TMPDIR})
if(NOT temporary)
  set(temporary /tmp)
endif()
string(RANDOM LENGTH 12 suffix)
set(WORK_DIR ${temporary}/tovr-step-info-${NAME}-${suffix})
file(MAKE_DIRECTORY ${WORK_DIR})
get_filename_component(data_dir ${EXPECTED} DIRECTORY)
get_filename_component(data_dir ${data_dir} DIRECTORY)

if(NEWLINES)
  # A data section that runs into 3 MiB of line breaks and then ends: generated, not kept.
  file(READ ${data_dir}/part.stp start LIMIT 500)
  string(FIND "${start}" "#1=" cut)
  string(SUBSTRING "${start}" 0 ${cut} start)
  string(REPEAT "\n" 3145728 breaks)
  set(INPUT ${WORK_DIR}/newlines.stp)
  file(WRITE ${INPUT} "${start}#1=CARTESIAN_POINT('',(0.,0.,0.));${breaks}")
endif()

set(arguments)
set(empty_word FALSE)
if(HAS_ARGS AND ARGS STREQUAL "")
  # One empty word, which a list cannot hold.
  set(empty_word TRUE)
elseif(HAS_ARGS)
  string(REPLACE "," ";" words "${ARGS}")
  foreach(word IN LISTS words)
    if(EXISTS ${data_dir}/${word} AND NOT IS_DIRECTORY ${data_dir}/${word})
      list(APPEND arguments ${data_dir}/${word})
    else()
      list(APPEND arguments "${word}")
    endif()
  endforeach()
elseif(DEFINED INPUT AND NOT INPUT STREQUAL "")
  set(arguments ${INPUT})
endif()
if(empty_word)
  execute_process(COMMAND ${PROGRAM} ""
                  WORKING_DIRECTORY ${WORK_DIR}
                  OUTPUT_VARIABLE output ERROR_VARIABLE output
                  RESULT_VARIABLE status)
else()
  execute_process(COMMAND ${PROGRAM} ${arguments}
                  WORKING_DIRECTORY ${WORK_DIR}
                  OUTPUT_VARIABLE output ERROR_VARIABLE output
                  RESULT_VARIABLE status)
endif()

string(REPLACE "${data_dir}/" "<data>/" output "${output}")
string(REPLACE "${WORK_DIR}/" "<work>/" output "${output}")
string(REGEX REPLACE "Elapsed Time = +[0-9]+\\.[0-9]+" "Elapsed Time = <time>" output "${output}")
string(REGEX REPLACE "= +[0-9]+\\.[0-9]+ +[0-9]+\\.[0-9]+ +[0-9]+\\.[0-9]+ +[0-9]+\\.[0-9]+ +"
       "= <times> " output "${output}")
string(REGEX REPLACE "-P[0-9]+" "-P<pid>" output "${output}")

if(DEFINED ENV{UPDATE_EXPECTED})
  file(WRITE ${EXPECTED} "${output}")
  message(STATUS "wrote ${EXPECTED}")
else()
  file(READ ${EXPECTED} expected)
  if(NOT output STREQUAL expected)
    file(WRITE ${WORK_DIR}/actual.out "${output}")
    execute_process(COMMAND diff -u ${EXPECTED} ${WORK_DIR}/actual.out)
    file(REMOVE_RECURSE ${WORK_DIR})
    message(FATAL_ERROR "the output differs from ${EXPECTED}")
  endif()
endif()
# Every run that got as far as reading keeps its log of reads, with the result it printed.
set(log_found TRUE)
set(log_result TRUE)
if(NOT EXISTS ${WORK_DIR}/quorbit_read.log)
  set(log_found FALSE)
elseif(output MATCHES "(Result: [^\n]*)")
  set(result_line "${CMAKE_MATCH_1}")
  file(READ ${WORK_DIR}/quorbit_read.log log)
  string(FIND "${log}" "${result_line}" at)
  if(at LESS 0)
    set(log_result FALSE)
  endif()
endif()
file(REMOVE_RECURSE ${WORK_DIR})
if(NOT status EQUAL EXIT)
  message(FATAL_ERROR "exit status ${status}, expected ${EXIT}")
endif()
if(NOT EXIT EQUAL 2 AND NOT NOLOG AND NOT log_found)
  message(FATAL_ERROR "no quorbit_read.log in the working directory")
endif()
if(NOT log_result)
  message(FATAL_ERROR "quorbit_read.log does not hold the line \"${result_line}\"")
endif()
