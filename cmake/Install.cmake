# What `cmake --install` lays out, and what scripts/package.sh makes a Debian package of: the
# program in bin/, its assets in share/tienlen/assets (the program finds them from its own
# folder, src/engine/sdl/asset_paths.cpp), the desktop entry, the icons at each size and the
# metainfo for software centres.
include(GNUInstallDirs)

install(TARGETS tienlen RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tienlen/assets)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/tienlen.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size IN ITEMS 16 32 48 128 256 512)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/icons/tienlen-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME tienlen.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/packaging/io.github.tienlen.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The .deb. Its dependencies are read from the libraries the program links (dpkg-shlibdeps), so
# they are the runtime packages of the build machine's release, never the -dev ones.
set(TL_PACKAGE_CONTACT "tienlen maintainers <maintainers@tienlen.invalid>"
    CACHE STRING "The Maintainer field of the Debian package")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tienlen)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Tiến lên, the Vietnamese climbing card game against three computer opponents")
set(CPACK_PACKAGE_DESCRIPTION
    "Four seats, 13 cards each: beat the play on the table with a higher one of the same kind and be the first to play your last card. Bombs beat the 2s; instant wins at the deal, pig kills and a score board over the matches. Vietnamese and English.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TL_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
