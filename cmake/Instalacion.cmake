# Installation and the Debian package.
#   cmake --install build [--prefix DIR]       installs under DIR (default /usr/local)
#   cmake --build build --target package       builds build/velmo_<version>-1_<arch>.deb
# Both install the designer, velmo-frm, the desktop entry, the icon and the MIME type of
# .frm files, so a file manager opens templates with the designer, and the manual pages,
# the copyright and the changelog. Windows has its own installation.
if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/InstalacionWindows.cmake)
  return()
endif()
include(GNUInstallDirs)

install(TARGETS velmo velmo-frm RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/velmo.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/velmo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/velmo.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# The same picture marks the template files themselves.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/velmo.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/mimetypes
        RENAME application-x-velmo-frm.svg)

# What Debian users expect beside the programs: the copyright and changelog in the package's
# documentation folder and a manual page for each program, compressed as Debian wants them
# (gzip -9n: no name or time stamp inside, so the same sources give the same bytes).
find_program(VELMO_GZIP gzip REQUIRED)
set(velmo_comprimidos)
foreach(fuente velmo.1 velmo-frm.1 changelog.Debian)
  set(salida ${CMAKE_BINARY_DIR}/packaging/${fuente}.gz)
  add_custom_command(
    OUTPUT ${salida}
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/packaging/${fuente}
            ${CMAKE_BINARY_DIR}/packaging/${fuente}
    COMMAND ${VELMO_GZIP} -9nf ${CMAKE_BINARY_DIR}/packaging/${fuente}
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/${fuente}
    VERBATIM)
  list(APPEND velmo_comprimidos ${salida})
endforeach()
add_custom_target(velmo_documentacion ALL DEPENDS ${velmo_comprimidos})
install(FILES ${CMAKE_BINARY_DIR}/packaging/velmo.1.gz ${CMAKE_BINARY_DIR}/packaging/velmo-frm.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright
              ${CMAKE_BINARY_DIR}/packaging/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/velmo)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmo)
set(CPACK_PACKAGE_VENDOR Velmo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Diseñador de formularios de impresión (.frm)")
# Lines of the package's description are kept under 80 columns, as Debian wants them.
set(CPACK_PACKAGE_DESCRIPTION
    "Velmo diseña las plantillas de impresión (.frm) de facturas, remitos, cartas,
cheques, recibos de sueldo y etiquetas de un sistema de gestión comercial.
Incluye velmo-frm, la herramienta de línea de órdenes para leer, convertir y
revisar plantillas.")
set(CPACK_PACKAGE_CONTACT "Velmo <velmo@example.org>" CACHE STRING
    "Maintainer named in the Debian package")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# The shared libraries come from dpkg-shlibdeps; Qt's platform plugins are loaded at run
# time, so no library names them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# A Debian revision of our own, so the changelog is the package's (changelog.Debian).
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
# Qt's own dialogs (print, colour, file) speak the user's language only with its catalogues,
# and fall back to English without them; scans in TIFF, the usual scanner format, open only
# with the image formats plugins.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
  "fonts-liberation, fonts-croscore, qt6-translations-l10n, qt6-image-formats-plugins")
# dpkg triggers of shared-mime-info, desktop-file-utils and the icon theme refresh their
# caches after installation; the package needs no scripts of its own.
include(CPack)
