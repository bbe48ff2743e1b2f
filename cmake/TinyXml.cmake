# TinyXML 2.6.2 from Debian's patched source package, fetched into the build tree.
set(TINYXML_SOURCE_DIR "${CMAKE_BINARY_DIR}/_deps/tinyxml" CACHE PATH "TinyXML source tree")
if(NOT EXISTS "${TINYXML_SOURCE_DIR}/tinyxml.cpp")
  execute_process(
    COMMAND "${CMAKE_CURRENT_LIST_DIR}/../scripts/fetch-tinyxml.sh" "${TINYXML_SOURCE_DIR}"
    RESULT_VARIABLE fetch_result)
  if(NOT fetch_result EQUAL 0)
    message(FATAL_ERROR "Could not fetch TinyXML's source package (apt-get source tinyxml)")
  endif()
endif()

add_library(tinyxml STATIC
  "${TINYXML_SOURCE_DIR}/tinyxml.cpp"
  "${TINYXML_SOURCE_DIR}/tinyxmlparser.cpp"
  "${TINYXML_SOURCE_DIR}/tinyxmlerror.cpp"
  "${TINYXML_SOURCE_DIR}/tinystr.cpp")
target_include_directories(tinyxml SYSTEM PUBLIC "${TINYXML_SOURCE_DIR}")
target_compile_definitions(tinyxml PUBLIC TIXML_USE_STL)
target_compile_options(tinyxml PRIVATE -w)
