# Install the built package into a private prefix, then build and run a consumer of it twice:
# once through find_package(TOVRBase), once through pkg-config; and the example translator, built
# as its own project on the installed package alone, reads a sample.
set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "failed: ${ARGN}\n${out}\n${err}")
  endif()
  set(run_output "${out}" PARENT_SCOPE)
endfunction()

run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix} --config ${CONFIG})

run(${CMAKE_COMMAND} -S ${SOURCE_DIR}/tests/consumer -B ${WORK_DIR}/build -G Ninja
    -DCMAKE_BUILD_TYPE=${CONFIG} -DCMAKE_PREFIX_PATH=${prefix}
    -DCMAKE_CXX_COMPILER=${CXX_COMPILER} "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}")
run(${CMAKE_COMMAND} --build ${WORK_DIR}/build)
run(${WORK_DIR}/build/tovr_consumer)
if(NOT run_output MATCHES "consumer ok")
  message(FATAL_ERROR "unexpected consumer output: ${run_output}")
endif()

run(${CMAKE_COMMAND} -S ${SOURCE_DIR}/examples -B ${WORK_DIR}/examples -G Ninja
    -DCMAKE_BUILD_TYPE=${CONFIG} -DCMAKE_PREFIX_PATH=${prefix}
    -DCMAKE_CXX_COMPILER=${CXX_COMPILER} "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}")
run(${CMAKE_COMMAND} --build ${WORK_DIR}/examples --target step-info)
execute_process(COMMAND ${WORK_DIR}/examples/step/step-info ${SOURCE_DIR}/examples/data/part.stp
                WORKING_DIRECTORY ${WORK_DIR} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "Records: 29" OR NOT out MATCHES "Result: 0x0000000 Success")
  message(FATAL_ERROR "the example built on the installed package failed (${rc}):\n${out}\n${err}")
endif()

# pkg-config: the same program, compiled by hand from the flags the .pc file gives.
file(GLOB_RECURSE pcfile ${prefix}/*/TOVRBase.pc)
get_filename_component(pcdir "${pcfile}" DIRECTORY)
set(ENV{PKG_CONFIG_PATH} ${pcdir})
run(pkg-config --cflags --libs TOVRBase)
string(STRIP "${run_output}" pcflags)
separate_arguments(pcflags UNIX_COMMAND "${pcflags}")
separate_arguments(cxxflags UNIX_COMMAND "${CXX_FLAGS}")
run(${CXX_COMPILER} -std=c++17 ${cxxflags} ${SOURCE_DIR}/tests/consumer/main.cpp ${pcflags}
    -o ${WORK_DIR}/pc_consumer)
foreach(flag IN LISTS pcflags)
  if(flag MATCHES "^-L(.*)")
    set(ENV{LD_LIBRARY_PATH} ${CMAKE_MATCH_1})
  endif()
endforeach()
run(${WORK_DIR}/pc_consumer)
if(NOT run_output MATCHES "consumer ok")
  message(FATAL_ERROR "unexpected pkg-config consumer output: ${run_output}")
endif()
