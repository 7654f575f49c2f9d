# Compiles the locale LOCALE (de_DE.UTF-8 style: language_TERRITORY.charmap) into DIR for the tests
# that show that the library's numbers do not follow the process locale. A machine without the
# locale sources gets no locale; the tests that need it then skip. STAMP marks the attempt.
string(REGEX MATCH "^([^.]+)\\.(.+)$" matched "${LOCALE}")
file(MAKE_DIRECTORY ${DIR})
execute_process(COMMAND ${LOCALEDEF} -c -i ${CMAKE_MATCH_1} -f ${CMAKE_MATCH_2} ${DIR}/${LOCALE}
                RESULT_VARIABLE ignored OUTPUT_QUIET ERROR_QUIET)
file(TOUCH ${STAMP})
