# Shared build settings and the helpers each folder uses to declare its target.

find_package(PkgConfig REQUIRED)

add_library(pellora_warnings INTERFACE)
target_compile_options(pellora_warnings INTERFACE -Wall -Wextra -Wpedantic)

# GCC 12 warns inside libstdc++'s std::regex wherever it is instantiated (a known false positive
# of -Wmaybe-uninitialized, reported at the library's own lines). The few targets that use
# std::regex (the song server's tests through the HTTP library, the tests that read a child
# process's output) link this, so the warning stays on everywhere else.
add_library(pellora_std_regex_user INTERFACE)
target_compile_options(pellora_std_regex_user INTERFACE -Wno-maybe-uninitialized)

if(PELLORA_FUZZ)
  # Every library is instrumented so the fuzzers see coverage inside it.
  # float-cast-overflow is not part of "undefined": a double out of an integer's range, read
  # from a file, is exactly what the fuzzers must catch.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined,float-cast-overflow)
  add_link_options(-fsanitize=address,undefined,float-cast-overflow)
endif()

if(PELLORA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=undefined,float-cast-overflow
    -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined,float-cast-overflow)
endif()

if(PELLORA_THREAD_SANITIZE)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# Static libraries are thin archives: they point at their object files instead of copying them,
# which halves the build folder (the libraries are only ever linked inside this build).
set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")
set(CMAKE_C_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
set(CMAKE_C_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")

# Where the shipped resources live, for the game and for tests that load them.
set(PELLORA_ASSETS_DIR ${CMAKE_SOURCE_DIR}/assets)

# pellora_library(NAME DEPS a b c): a static library from every .cpp of the calling folder.
function(pellora_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE pellora_warnings)
endfunction()

# pellora_test(NAME DEPS a b c): one GoogleTest executable from every .cpp of the calling folder.
function(pellora_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} pellora_testing GTest::gtest_main GTest::gmock pellora_warnings)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()
