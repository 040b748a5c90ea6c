# The Debian package, made by CPack from the install rules: `cmake --build BUILD --target package`
# writes BUILD/pellora_<version>_amd64.deb installing into /usr. scripts/package makes a hardened
# release build for it with the executables in games/, as Debian keeps games and lintian wants of
# section games (other builds install them in bin/). The library dependencies are computed by
# dpkg-shlibdeps from what the executables link; only the fonts the game draws with, which no
# executable links, are named here.

set(PELLORA_MAINTAINER "The Pellora developers <developers@pellora.example.org>" CACHE STRING "The package's maintainer, with an e-mail address")

include(GNUInstallDirs)
# Debian's documentation folder holds the copyright (every third-party asset of
# assets/LICENSES.md named with its licence) and the changelog, compressed as policy asks.
# A release adds its entry at the top of changelog.in, with the project's version.
set(changelog ${CMAKE_BINARY_DIR}/debian/changelog)
configure_file(${CMAKE_SOURCE_DIR}/cmake/debian/changelog.in ${changelog}.text @ONLY)
add_custom_command(OUTPUT ${changelog}.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${changelog}.text ${changelog}
  COMMAND gzip -9nf ${changelog}
  DEPENDS ${changelog}.text VERBATIM)
add_custom_target(pellora_debian_changelog ALL DEPENDS ${changelog}.gz)
install(FILES ${CMAKE_SOURCE_DIR}/cmake/debian/copyright ${changelog}.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/pellora)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pellora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${PELLORA_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PELLORA_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
# The Japanese and Korean texts; without them those two languages show no text.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "piano music game of falling tiles and flying notes")
set(CPACK_PACKAGE_DESCRIPTION "Pellora turns a song's melody into tiles that scroll down four lanes: tap
each tile in order and it sounds the song on recorded piano samples, hold
the long ones to their end, and keep up as the song loops and speeds up.
A catalog of songs arranged from public-domain music is downloaded from a
song server (included as pellora-songserver; any web server can host it)
and kept. A second game launches a song's notes towards targets in time
with its recording and grades every touch.

It plays with the mouse, a touch screen, the keyboard or a MIDI keyboard,
opens MIDI files of your own, and speaks English, Vietnamese, Russian,
Japanese and Korean.")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
