# Project-wide compile settings and helpers for adding libraries, tests, fuzzers and benchmarks.

set(WP_WARNINGS -Wall -Wextra)
if(WP_WERROR)
  list(APPEND WP_WARNINGS -Werror)
endif()
set(WP_ASSET_DIR "${CMAKE_SOURCE_DIR}/assets")

# Programs carry no path of the machine that built them: file names in debug information and in
# __FILE__ are relative to the source tree (the build folder's own ones, to it).
add_compile_options("-ffile-prefix-map=${CMAKE_SOURCE_DIR}/=" "-ffile-prefix-map=${CMAKE_BINARY_DIR}/=")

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

# wp_engine_module(NAME [DIRS folder ...] [DEPS module ...] [PRIVATE_LIBS target ...] [HEADERS target ...])
# One engine module: a static library target eng_NAME (alias eng::NAME) from every .cpp below
# engine/<folder> for each folder in DIRS (default: NAME), or an interface target when there are
# none yet. DEPS are the engine modules it builds on (linked PUBLIC, so who links a module gets
# its own lower modules); PRIVATE_LIBS are the third-party libraries only its sources use, HEADERS
# those whose headers it uses but opens at run time instead of linking.
# Headers are reached as "engine/<folder>/X.h" through an include root that holds this module's
# folders and nothing else, so a module sees only the modules it names: an include of a module
# above it does not compile. Modules are declared bottom-up; the include check
# (tools/checks/check_includes.py) reads the same graph from the build folder's include_graph.json.
function(wp_engine_module name)
  cmake_parse_arguments(M "" "" "DIRS;DEPS;PRIVATE_LIBS;HEADERS" ${ARGN})
  if(NOT M_DIRS)
    set(M_DIRS ${name})
  endif()
  set(root "${CMAKE_BINARY_DIR}/include/${name}")
  set(sources "")
  foreach(dir IN LISTS M_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/engine/${dir}/*.cpp")
    list(APPEND sources ${found})
    get_filename_component(parent "${root}/engine/${dir}" DIRECTORY)
    file(MAKE_DIRECTORY "${parent}")
    file(CREATE_LINK "${CMAKE_SOURCE_DIR}/engine/${dir}" "${root}/engine/${dir}" SYMBOLIC)
  endforeach()
  set(target eng_${name})
  if(sources)
    add_library(${target} STATIC ${sources})
    wp_target_defaults(${target})
    target_include_directories(${target} PUBLIC "${root}")
    target_link_libraries(${target} PUBLIC ${M_DEPS} PRIVATE ${M_PRIVATE_LIBS})
    foreach(lib IN LISTS M_HEADERS)
      target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:${lib},INTERFACE_INCLUDE_DIRECTORIES>)
    endforeach()
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE "${root}")
    target_link_libraries(${target} INTERFACE ${M_DEPS})
  endif()
  add_library(eng::${name} ALIAS ${target})
  list(TRANSFORM M_DEPS REPLACE "^eng::" "")
  list(JOIN M_DIRS "\",\"" dirs)
  list(JOIN M_DEPS "\",\"" deps)
  set(libs ${M_PRIVATE_LIBS} ${M_HEADERS})
  list(TRANSFORM libs REPLACE "^.*::" "")
  list(JOIN libs "\",\"" libs)
  set_property(GLOBAL APPEND PROPERTY WP_ENGINE_GRAPH
    "\"${name}\": {\"dirs\": [\"${dirs}\"], \"deps\": [\"${deps}\"], \"libs\": [\"${libs}\"]}")
  set_property(GLOBAL APPEND PROPERTY WP_ENGINE_MODULES ${target})
endfunction()

# wp_game_folders(STACK folder[=lib,...] ... HOSTS folder[=lib,...] ...)
# The game's folders below src/ from the bottom up, each with the third-party libraries its files
# include, and the hosts above the whole game (src/ folders, or host/ ones named from the top).
function(wp_game_folders)
  cmake_parse_arguments(G "" "" "STACK;HOSTS" ${ARGN})
  set_property(GLOBAL PROPERTY WP_GAME_STACK ${G_STACK})
  set_property(GLOBAL PROPERTY WP_GAME_HOSTS ${G_HOSTS})
endfunction()

# The JSON list of {"dir", "libs"} for the folder[=lib,...] entries of a game property.
function(wp_folder_entries property out)
  get_property(items GLOBAL PROPERTY ${property})
  set(entries "")
  foreach(item IN LISTS items)
    string(REPLACE "=" ";" parts "${item}")
    list(GET parts 0 dir)
    set(libs "")
    list(LENGTH parts count)
    if(count GREATER 1)
      list(GET parts 1 libs)
      string(REPLACE "," "\",\"" libs "\"${libs}\"")
    endif()
    list(APPEND entries "{\"dir\": \"${dir}\", \"libs\": [${libs}]}")
  endforeach()
  list(JOIN entries ",\n      " entries)
  set(${out} "${entries}" PARENT_SCOPE)
endfunction()

# Writes the engine's module graph and the game's stack for the include check.
function(wp_write_include_graph)
  get_property(entries GLOBAL PROPERTY WP_ENGINE_GRAPH)
  list(JOIN entries ",\n    " body)
  string(REPLACE "[\"\"]" "[]" body "${body}")
  wp_folder_entries(WP_GAME_STACK stack)
  wp_folder_entries(WP_GAME_HOSTS hosts)
  file(WRITE "${CMAKE_BINARY_DIR}/include_graph.json" "{\n  \"engine\": {\n    ${body}\n  },\n"
    "  \"game\": {\n    \"stack\": [\n      ${stack}\n    ],\n    \"hosts\": [\n      ${hosts}\n    ]\n  }\n}\n")
endfunction()

# wp_add_test(NAME SOURCES a.cpp ... LIBS lib ... [SLOW] [LABELS asan ...] [ENVIRONMENT K=V ...]
#             [WITHOUT_LIBRARY libname.so.N])
# One GoogleTest executable registered with CTest; every test in it gets a fresh engine context
# (tests/support/ContextTestMain.cpp) and, when it links the game, a fresh game object inside it
# (tests/support/GameTestContext.cpp). Label "asan" also runs it in the sanitizer build; tests
# that are not SLOW (launch no program, open no window) are in the "quick" tier too.
# Shared pictures go to the build folder, not the pictures folder of whoever runs the tests.
function(wp_add_test name)
  cmake_parse_arguments(T "SLOW" "WITHOUT_LIBRARY" "SOURCES;LIBS;LABELS;ENVIRONMENT" ${ARGN})
  # WITHOUT_LIBRARY file: the test runs where that library cannot be opened, a file of its name that
  # is no library coming first on the search path.
  if(T_WITHOUT_LIBRARY)
    set(standIn "${CMAKE_CURRENT_BINARY_DIR}/${name}-stand-in")
    file(WRITE "${standIn}/${T_WITHOUT_LIBRARY}" "not a library\n")
    list(APPEND T_ENVIRONMENT "LD_LIBRARY_PATH=${standIn}")
  endif()
  add_executable(${name} ${T_SOURCES})
  wp_target_defaults(${name})
  if(T_WITHOUT_LIBRARY)
    target_sources(${name} PRIVATE "${CMAKE_SOURCE_DIR}/tests/support/WithoutLibrary.cpp")
    target_compile_definitions(${name} PRIVATE WP_STAND_IN_DIR="${standIn}")
  endif()
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/tests")
  target_link_libraries(${name} PRIVATE ${T_LIBS} wp_test_main)
  # What CTest's environment names, for a run by hand (tests/support/TestSetting.h).
  find_package(Python3 COMPONENTS Interpreter QUIET)
  target_compile_definitions(${name} PRIVATE WP_PYTHON3_EXE="${Python3_EXECUTABLE}")
  if("game" IN_LIST T_LIBS OR "host_desktop" IN_LIST T_LIBS)
    target_sources(${name} PRIVATE "${CMAKE_SOURCE_DIR}/tests/support/GameTestContext.cpp")
  endif()
  if(NOT T_SLOW)
    list(APPEND T_LABELS quick)
  endif()
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    LABELS "${T_LABELS}"
    ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;XDG_PICTURES_DIR=${CMAKE_BINARY_DIR}/test-pictures;${T_ENVIRONMENT}")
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

# wp_add_benchmark(NAME SOURCES a.cpp ... LIBS lib ...): a Google Benchmark program (not a test)
# whose benchmarks run inside one engine context (tests/support/BenchMain.cpp) and, when it links
# the game, one game object.
function(wp_add_benchmark name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  wp_target_defaults(${name})
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/tests")
  target_link_libraries(${name} PRIVATE ${B_LIBS} engine benchmark::benchmark)
  target_sources(${name} PRIVATE "${CMAKE_SOURCE_DIR}/tests/support/BenchMain.cpp"
    "${CMAKE_SOURCE_DIR}/tests/support/PerTestPart.cpp")
  if("game" IN_LIST B_LIBS OR "host_desktop" IN_LIST B_LIBS)
    target_sources(${name} PRIVATE "${CMAKE_SOURCE_DIR}/tests/support/GameTestContext.cpp")
  endif()
endfunction()
