# Runs step-info on one input in a fresh working directory (where it writes quorbit_read.log)
# and compares what it prints, standard output and standard error together, with an expected
# output file. Times and process ids are the only parts of the output not compared; the path of
# the data folder is written as <data>. The exit status must be the one given.
#   cmake -DPROGRAM=... -DINPUT=... -DEXPECTED=... -DEXIT=0 -DNAME=... [-DNEWLINES=ON]
#         -P RunExample.cmake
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
if(DEFINED INPUT AND NOT INPUT STREQUAL "")
  set(arguments ${INPUT})
endif()
execute_process(COMMAND ${PROGRAM} ${arguments}
                WORKING_DIRECTORY ${WORK_DIR}
                OUTPUT_VARIABLE output ERROR_VARIABLE output
                RESULT_VARIABLE status)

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
# Every run that got as far as reading keeps its log of reads.
set(log_found TRUE)
if(NOT EXISTS ${WORK_DIR}/quorbit_read.log)
  set(log_found FALSE)
endif()
file(REMOVE_RECURSE ${WORK_DIR})
if(NOT status EQUAL EXIT)
  message(FATAL_ERROR "exit status ${status}, expected ${EXIT}")
endif()
if(NOT EXIT EQUAL 2 AND NOT log_found)
  message(FATAL_ERROR "no quorbit_read.log in the working directory")
endif()
