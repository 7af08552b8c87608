# Third-party libraries, all from Debian packages (tools/setup.sh installs them). Each is linked
# PRIVATE by the module that uses it (engine/CMakeLists.txt).
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)  # its headers: opened at run time
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(HARFBUZZ REQUIRED IMPORTED_TARGET harfbuzz)
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(PUGIXML REQUIRED IMPORTED_TARGET pugixml)
pkg_check_modules(ZLIB REQUIRED IMPORTED_TARGET zlib)
pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
find_package(nlohmann_json REQUIRED)
pkg_check_modules(GLES2 REQUIRED IMPORTED_TARGET glesv2)
# For the HTTP client (engine/net), which takes only its headers and opens the library at run time.
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
find_package(Threads REQUIRED)
if(WP_TESTS)
  find_package(GTest REQUIRED)
endif()
if(WP_BENCH)
  find_package(benchmark REQUIRED)
endif()

# The fuzz build may decode PNG files with libpng built from source under its own instrumentation
# (Debian's source package: `apt-get source libpng1.6`), so fuzz_png_image sees inside the decoder;
# Debian ships only an uninstrumented library. Everything in that build then uses it.
set(WP_FUZZ_LIBPNG_SOURCE "" CACHE PATH "Fuzz builds: a libpng source folder to build instrumented")
if(WP_FUZZ AND WP_FUZZ_LIBPNG_SOURCE)
  set(PNG_SHARED OFF CACHE BOOL "" FORCE)
  set(PNG_STATIC ON CACHE BOOL "" FORCE)
  set(PNG_EXECUTABLES OFF CACHE BOOL "" FORCE)
  set(PNG_TESTS OFF CACHE BOOL "" FORCE)
  set(PNG_PREFIX "")  # pkg-config's PNG_PREFIX (/usr) would read as libpng's symbol prefix
  add_subdirectory("${WP_FUZZ_LIBPNG_SOURCE}" "${CMAKE_BINARY_DIR}/libpng" EXCLUDE_FROM_ALL)
  set_target_properties(PkgConfig::PNG PROPERTIES
    INTERFACE_LINK_LIBRARIES png_static
    INTERFACE_LINK_OPTIONS ""
    INTERFACE_COMPILE_OPTIONS ""
    INTERFACE_INCLUDE_DIRECTORIES "${WP_FUZZ_LIBPNG_SOURCE};${CMAKE_BINARY_DIR}/libpng")
endif()
