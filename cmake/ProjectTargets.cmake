# Settings shared by every target of ours (not by third-party code).
add_library(project_options INTERFACE)
# The Win32 idiom "STRUCT s{sizeof(s)}" leaves the other members zero on purpose.
target_compile_options(project_options INTERFACE -Wall -Wextra -Wno-missing-field-initializers)
target_compile_definitions(project_options INTERFACE
  UNICODE _UNICODE NOMINMAX _WIN32_WINNT=0x0601 WINVER=0x0601 _WIN32_IE=0x0800)
target_include_directories(project_options INTERFACE "${PROJECT_SOURCE_DIR}")

# One static library per source folder, made of every .cpp file in it.
function(timesync_folder_library name)
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC project_options ${ARGN})
endfunction()

# Tests under Wine share the prefix's wineserver and the virtual display, so
# they take turns; what needs neither (the native sanitizer and fuzz runs) runs
# beside them when CTest runs two at a time.
function(timesync_tests_take_turns)
  get_property(tests DIRECTORY PROPERTY TESTS)
  set_tests_properties(${tests} PROPERTIES RESOURCE_LOCK wine_and_display)
endfunction()

# One test executable per source folder, run under Wine through CTest. Every
# test of the folder takes turns, those its list file adds later included.
function(timesync_folder_tests name)
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  add_executable(${name}_tests ${sources})
  target_link_libraries(${name}_tests PRIVATE project_options GTest::gtest_main ${ARGN})
  add_test(NAME ${name} COMMAND ${name}_tests)
  cmake_language(DEFER CALL timesync_tests_take_turns)
endfunction()

# Adds a resource script to a target. Scripts name their files in resource
# statements, which CMake's dependency scan does not follow, so every file of
# res/ is listed as a dependency: an edited image or document rebuilds it.
function(timesync_resource_script target script)
  file(GLOB_RECURSE resource_files CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/res/*")
  target_sources(${target} PRIVATE "${script}")
  set_property(SOURCE "${script}" TARGET_DIRECTORY ${target}
    APPEND PROPERTY OBJECT_DEPENDS ${resource_files})
endfunction()
