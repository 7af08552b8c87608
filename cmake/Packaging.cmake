# Installation in the standard folders and the Debian package.
#
#   cmake --install build --prefix ~/.local [--strip]   bin/wobbleparade, bin/wobbleparade-savetool,
#                                                       share/wobbleparade/..., share/man/man6/...
#   (cd build && cpack)                                 wobbleparade_<version>_<arch>.deb
#
# The game finds share/wobbleparade/ from its own executable (WP_INSTALLED_ASSET_DIR, relative to
# bin/), so an installed tree works under any prefix and can be moved as a whole. The package puts
# the programs in /usr/games, as Debian does with games (games/ and bin/ lie side by side, so the
# relative asset folder holds for both).
include(GNUInstallDirs)

set(WP_APP_ID com.tavik.wobbleparade)
set(WP_DATA_DESTINATION "${CMAKE_INSTALL_DATADIR}/wobbleparade")
set(WP_DOC_DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/doc/wobbleparade")
file(RELATIVE_PATH WP_INSTALLED_ASSET_DIR "/prefix/${CMAKE_INSTALL_BINDIR}" "/prefix/${WP_DATA_DESTINATION}")

if(TARGET wobbleparade)
  target_compile_definitions(host_desktop PRIVATE WP_INSTALLED_ASSET_DIR="${WP_INSTALLED_ASSET_DIR}")
  target_compile_definitions(wobbleparade PRIVATE WP_VERSION="${PROJECT_VERSION}")
  # In the build tree the game finds the source tree's assets through a link beside it.
  file(CREATE_LINK "${WP_ASSET_DIR}" "${CMAKE_BINARY_DIR}/assets" SYMBOLIC)
  install(TARGETS wobbleparade RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
endif()
if(TARGET savetool)
  # Installed beside other programs, its name says whose it is.
  set_target_properties(savetool PROPERTIES OUTPUT_NAME wobbleparade-savetool)
  install(TARGETS savetool RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
endif()

install(DIRECTORY "${WP_ASSET_DIR}/" DESTINATION "${WP_DATA_DESTINATION}" PATTERN LICENSES.md EXCLUDE)
install(FILES "${WP_ASSET_DIR}/LICENSES.md" README.md "${CMAKE_SOURCE_DIR}/packaging/debian/copyright"
  DESTINATION "${WP_DOC_DESTINATION}")

# The maintainer the package and its changelog name; a distributor sets their own address.
set(WP_PACKAGE_MAINTAINER "Wobbleparade developers <wobbleparade@localhost>" CACHE STRING
  "Maintainer of the Debian package, as \"Name <address>\"")
execute_process(COMMAND date -u -R -d "${WP_RELEASE_DATE} 12:00"
  OUTPUT_VARIABLE WP_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

# Manual pages and the changelog, compressed as Debian keeps them (gzip -n: the same bytes every build).
set(WP_PACKAGING_DIR "${CMAKE_SOURCE_DIR}/packaging")
set(WP_GZIPPED)
foreach(page wobbleparade.6 wobbleparade-savetool.6 debian/changelog)
  get_filename_component(name "${page}" NAME)
  set(suffix "")
  if(EXISTS "${WP_PACKAGING_DIR}/${page}.in")
    set(suffix .in)
  endif()
  configure_file("${WP_PACKAGING_DIR}/${page}${suffix}" "${CMAKE_BINARY_DIR}/packaging/${name}" @ONLY)
  add_custom_command(OUTPUT "${CMAKE_BINARY_DIR}/packaging/${name}.gz"
    COMMAND gzip -9 -n -f -k "${CMAKE_BINARY_DIR}/packaging/${name}"
    DEPENDS "${CMAKE_BINARY_DIR}/packaging/${name}" VERBATIM)
  list(APPEND WP_GZIPPED "${CMAKE_BINARY_DIR}/packaging/${name}.gz")
endforeach()
add_custom_target(packaging_pages ALL DEPENDS ${WP_GZIPPED})
install(FILES "${CMAKE_BINARY_DIR}/packaging/wobbleparade.6.gz" "${CMAKE_BINARY_DIR}/packaging/wobbleparade-savetool.6.gz"
  DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
install(FILES "${CMAKE_BINARY_DIR}/packaging/changelog.gz" DESTINATION "${WP_DOC_DESTINATION}")

# Desktop integration: the entry, the icon in the usual sizes, the AppStream metadata.
install(FILES "${WP_PACKAGING_DIR}/${WP_APP_ID}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
file(GLOB WP_ICON_SIZES RELATIVE "${WP_PACKAGING_DIR}/icons" CONFIGURE_DEPENDS "${WP_PACKAGING_DIR}/icons/*")
foreach(size IN LISTS WP_ICON_SIZES)
  install(FILES "${WP_PACKAGING_DIR}/icons/${size}/${WP_APP_ID}.png"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}/apps")
endforeach()
configure_file("${WP_PACKAGING_DIR}/${WP_APP_ID}.metainfo.xml.in"
  "${CMAKE_BINARY_DIR}/packaging/${WP_APP_ID}.metainfo.xml" @ONLY)
install(FILES "${CMAKE_BINARY_DIR}/packaging/${WP_APP_ID}.metainfo.xml"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME wobbleparade)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "Tavik")
set(CPACK_PACKAGE_CONTACT "${WP_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "casual puzzle game: find the hidden runs of pictures")
set(CPACK_PACKAGE_DESCRIPTION "Find the hidden runs of pictures on the grid before the 12-second clock
runs out: touch one end of a run and drag along it. Every three boards the
grid grows and gains links, later boards add decoy pictures, and once per
game the freeze button stops the clock. Texts in ten languages.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# Debian keeps games in /usr/games: the programs move there before the package is made, and the
# package gets its lintian overrides.
set(CPACK_PRE_BUILD_SCRIPTS "${CMAKE_SOURCE_DIR}/cmake/PackageGamesLayout.cmake")
set(CPACK_WP_LINTIAN_OVERRIDES "${WP_PACKAGING_DIR}/debian/lintian-overrides")
# The library dependencies come from dpkg-shlibdeps reading the programs. The platform opens SDL,
# SDL the EGL loader, the HTTP client libcurl and the audio engine SDL2_mixer only at run time,
# where dpkg-shlibdeps cannot see them, so they are named (at the versions with every function and
# hint the engine uses); so is Mesa's driver, which a machine with another GL ES driver does without.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libsdl2-2.0-0 (>= 2.0.10), libegl1, libcurl4 (>= 7.68.0), libsdl2-mixer-2.0-0 (>= 2.6.0)")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libegl-mesa0, libgl1-mesa-dri")
include(CPack)
