# Project-wide compile settings and helpers for adding libraries, tests, fuzzers and benchmarks.

set(WP_WARNINGS -Wall -Wextra)
set(WP_ASSET_DIR "${CMAKE_SOURCE_DIR}/assets")

# GCC's "undefined" group leaves out float-to-integer overflow, so it is named on its own.
set(WP_UB_CHECKS undefined,float-cast-overflow)

if(WP_SANITIZE)
  add_compile_options(-fsanitize=address,${WP_UB_CHECKS} -fno-omit-frame-pointer
    -fno-sanitize-recover=${WP_UB_CHECKS})
  add_link_options(-fsanitize=address,${WP_UB_CHECKS})
endif()

# The fuzz build instruments everything it compiles for coverage (the libraries under test too, not
# only the harnesses) and checks memory and undefined behaviour; only the fuzzers link libFuzzer.
if(WP_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,${WP_UB_CHECKS} -fno-omit-frame-pointer
    -fno-sanitize-recover=${WP_UB_CHECKS})
  add_link_options(-fsanitize=address,${WP_UB_CHECKS})
endif()

# Adds every folder below DIR that has a CMakeLists.txt and whose parent folders have none
# (leaf folders own their build files, so no two areas share one).
function(wp_add_subdirectories dir)
  set(root "${CMAKE_SOURCE_DIR}/${dir}")
  if(EXISTS "${root}/CMakeLists.txt")
    add_subdirectory("${root}")
    return()
  endif()
  file(GLOB_RECURSE lists CONFIGURE_DEPENDS "${root}/*/CMakeLists.txt")
  list(SORT lists)
  foreach(file IN LISTS lists)
    get_filename_component(sub "${file}" DIRECTORY)
    set(parent "${sub}")
    set(owned FALSE)
    while(NOT parent STREQUAL root)
      get_filename_component(parent "${parent}" DIRECTORY)
      if(NOT parent STREQUAL root AND EXISTS "${parent}/CMakeLists.txt")
        set(owned TRUE)
      endif()
    endwhile()
    if(NOT owned)
      file(RELATIVE_PATH rel "${CMAKE_SOURCE_DIR}" "${sub}")
      add_subdirectory("${sub}" "${CMAKE_BINARY_DIR}/${rel}")
    endif()
  endforeach()
endfunction()

# wp_target_defaults(target): warnings and the asset folder of the source tree.
function(wp_target_defaults target)
  target_compile_options(${target} PRIVATE ${WP_WARNINGS})
  target_compile_definitions(${target} PRIVATE WP_ASSET_DIR="${WP_ASSET_DIR}"
    WP_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endfunction()

# wp_add_test(NAME SOURCES a.cpp ... LIBS lib ... [LABELS asan ...] [ENVIRONMENT K=V ...])
# One GoogleTest executable registered with CTest. Label "asan" also runs it in the sanitizer build.
function(wp_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS;ENVIRONMENT" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  wp_target_defaults(${name})
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/tests")
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    LABELS "${T_LABELS}"
    ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;${T_ENVIRONMENT}")
endfunction()

# wp_add_fuzzer(NAME SOURCES a.cpp ... LIBS lib ... CORPUS dir)
# With WP_FUZZ a libFuzzer binary; otherwise a replay binary that CTest runs over the corpus.
function(wp_add_fuzzer name)
  cmake_parse_arguments(F "" "CORPUS" "SOURCES;LIBS" ${ARGN})
  if(WP_FUZZ)
    add_executable(${name} ${F_SOURCES})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  else()
    add_executable(${name} ${F_SOURCES} "${CMAKE_SOURCE_DIR}/tests/support/FuzzReplayMain.cpp")
  endif()
  wp_target_defaults(${name})
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  add_test(NAME ${name}_corpus COMMAND ${name} "${F_CORPUS}")
  set_tests_properties(${name}_corpus PROPERTIES LABELS "asan;fuzz"
    ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
endfunction()

# wp_add_benchmark(NAME SOURCES a.cpp ... LIBS lib ...): a Google Benchmark program (not a test).
function(wp_add_benchmark name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  wp_target_defaults(${name})
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/tests")
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark)
endfunction()
