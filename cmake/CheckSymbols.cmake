# Fails when a shared library exports one of its private names: a class, struct, enum, namespace
# or free function declared in one of the PRIVATE_HEADERS, or one of the names in PRIVATE_NAMES.
# Reads the dynamic symbol table with nm.
#   cmake -DLIBRARY=... "-DPRIVATE_HEADERS=a.h;b.h" "-DPRIVATE_NAMES=X;Y" -P CheckSymbols.cmake
find_program(NM nm REQUIRED)
execute_process(COMMAND ${NM} -DC --defined-only ${LIBRARY}
                OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "nm failed on ${LIBRARY}")
endif()

set(names ${PRIVATE_NAMES})
foreach(header IN LISTS PRIVATE_HEADERS)
  file(STRINGS ${header} lines)
  foreach(line IN LISTS lines)
    if(line MATCHES "^(class|struct|enum|enum class|namespace) +([A-Za-z_][A-Za-z0-9_]*) *;")
      # A forward declaration names a class declared elsewhere, maybe a public one.
    elseif(line MATCHES "^(class|struct|enum|enum class|namespace) +([A-Za-z_][A-Za-z0-9_]*)")
      list(APPEND names ${CMAKE_MATCH_2})
    elseif(line MATCHES "^[A-Za-z_][A-Za-z0-9_:<>*& ]* \\**([A-Za-z_][A-Za-z0-9_]*)\\(")
      list(APPEND names ${CMAKE_MATCH_1})
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES names)
list(LENGTH names count)
if(count EQUAL 0)
  message(FATAL_ERROR "no private names to look for")
endif()

string(REPLACE "\n" ";" symbols "${symbols}")
set(leaks)
foreach(symbol IN LISTS symbols)
  foreach(name IN LISTS names)
    if(symbol MATCHES "(^|[^A-Za-z0-9_])${name}([^A-Za-z0-9_]|$)")
      list(APPEND leaks "${name}: ${symbol}")
    endif()
  endforeach()
endforeach()
if(leaks)
  list(JOIN leaks "\n  " text)
  message(FATAL_ERROR "${LIBRARY} exports private names:\n  ${text}")
endif()
message(STATUS "${LIBRARY}: none of ${count} private names is exported")
