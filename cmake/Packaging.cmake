# Installation in the standard folders and the Debian package.
#
#   cmake --install build --prefix ~/.local     bin/wobbleparade, bin/savetool, share/wobbleparade/...
#   (cd build && cpack)                          wobbleparade_<version>_<arch>.deb
#
# The game finds share/wobbleparade/ from its own executable (WP_INSTALLED_ASSET_DIR, relative to
# bin/), so an installed tree works under any prefix and can be moved as a whole.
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
  install(TARGETS savetool RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
endif()

install(DIRECTORY "${WP_ASSET_DIR}/" DESTINATION "${WP_DATA_DESTINATION}" PATTERN LICENSES.md EXCLUDE)
install(FILES "${WP_ASSET_DIR}/LICENSES.md" README.md DESTINATION "${WP_DOC_DESTINATION}")

# Desktop integration: the entry, the icon in the usual sizes, the AppStream metadata.
set(WP_PACKAGING_DIR "${CMAKE_SOURCE_DIR}/packaging")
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
set(CPACK_PACKAGE_CONTACT "Wobbleparade developers <games@wobbleparade.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "casual puzzle game: find the hidden runs of pictures")
set(CPACK_PACKAGE_DESCRIPTION
  "Find the hidden runs of pictures on the grid before the 12-second clock runs out. Every three boards the grid grows; later boards add decoy pictures.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://wobbleparade.example/")
# The library dependencies come from dpkg-shlibdeps reading the programs. The platform opens SDL,
# SDL the EGL loader, the HTTP client libcurl and the audio engine SDL2_mixer only at run time,
# where dpkg-shlibdeps cannot see them, so they are named (at the versions with every function and
# hint the engine uses); so is Mesa's driver, which a machine with another GL ES driver does without.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libsdl2-2.0-0 (>= 2.0.10), libegl1, libcurl4 (>= 7.68.0), libsdl2-mixer-2.0-0 (>= 2.6.0)")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libegl-mesa0, libgl1-mesa-dri")
include(CPack)
