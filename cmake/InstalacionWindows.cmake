# Installation on Windows: one folder holding both programs with everything they load, so
# that it runs wherever it is copied, and the two packages made from it by CPack:
#   cpack -G ZIP     velmo-VERSION-win64.zip, the portable folder
#   cpack -G NSIS    velmo-VERSION-win64.exe, the installer (template: packaging/windows)
# Built by scripts/windows, cross-compiling on Debian; a native MinGW or MSVC build installs
# the same way.

install(TARGETS velmo velmo-frm RUNTIME DESTINATION .)

# Qt's libraries and the plugins the programs load at run time: the Windows platform (the
# designer, and velmo-frm where it draws: only that platform knows the system's fonts), the
# native styles and the image formats a scan under the page may come in.
install(FILES $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets>
              $<TARGET_FILE:Qt6::PrintSupport>
        DESTINATION .)
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION platforms)
# The native style: "windowsvista" up to Qt 6.6, "modernwindows" (with Windows 11's look)
# from 6.7 on.
foreach(plugin QWindowsVistaStylePlugin QModernWindowsStylePlugin)
  if(TARGET Qt6::${plugin})
    install(FILES $<TARGET_FILE:Qt6::${plugin}> DESTINATION styles)
  endif()
endforeach()
# TIFF is what scanners write most; it comes from qtimageformats.
foreach(plugin QGifPlugin QICOPlugin QJpegPlugin QTiffPlugin)
  if(TARGET Qt6::${plugin})
    install(FILES $<TARGET_FILE:Qt6::${plugin}> DESTINATION imageformats)
  endif()
endforeach()
if(NOT TARGET Qt6::QTiffPlugin)
  message(WARNING "Este Qt no tiene el complemento TIFF (qtimageformats): los fondos en TIFF "
                  "no se abrirán en Windows")
endif()
install(FILES ${PROJECT_SOURCE_DIR}/packaging/windows/qt.conf DESTINATION .)

# Qt's own dialogs (print, page setup, file) in Spanish, as the rest of the program. The Qt
# being built against has them in its translations folder (the official installers do);
# a Qt built from qtbase alone has none, and is given another copy of the same version.
set(VELMO_TRADUCCION_QT ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_TRANSLATIONS}/qtbase_es.qm
    CACHE FILEPATH "Spanish catalogue of Qt's own texts")
if(EXISTS ${VELMO_TRADUCCION_QT})
  install(FILES ${VELMO_TRADUCCION_QT} DESTINATION translations)
else()
  message(WARNING "Falta ${VELMO_TRADUCCION_QT}: los diálogos de Qt saldrán en inglés "
                  "(indique otro con -DVELMO_TRADUCCION_QT=...)")
endif()

# zint inside the programs, or its DLL beside them when only a shared build was found.
if(ZINT_LIBRARY MATCHES "(\\.dll\\.a|(^|[/\\])zint\\.lib)$")
  get_filename_component(prefijo_zint ${ZINT_LIBRARY} DIRECTORY)
  find_file(VELMO_ZINT_DLL NAMES zint.dll libzint.dll
            HINTS ${prefijo_zint}/../bin ${prefijo_zint} NO_CMAKE_FIND_ROOT_PATH)
  if(NOT VELMO_ZINT_DLL)
    message(FATAL_ERROR "${ZINT_LIBRARY} es la de una DLL de zint que no se encuentra: "
                        "indíquela con -DVELMO_ZINT_DLL=... o use la biblioteca estática")
  endif()
  install(FILES ${VELMO_ZINT_DLL} DESTINATION .)
endif()

# The compiler's runtime, which Qt's libraries load too.
if(MSVC)
  set(CMAKE_INSTALL_SYSTEM_RUNTIME_DESTINATION .)
  include(InstallRequiredSystemLibraries)
elseif(MINGW)
  # Debian's cross compiler answers -print-file-name with the DLL's full path; a native
  # MinGW (Qt's, MSYS2's) keeps the DLLs beside gcc.exe and answers with the bare name.
  get_filename_component(bin_compilador ${CMAKE_CXX_COMPILER} DIRECTORY)
  foreach(dll libgcc_s_seh-1.dll libstdc++-6.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                    OUTPUT_VARIABLE ruta OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${ruta}" OR NOT EXISTS "${ruta}")
      unset(ruta)
      find_file(ruta NAMES ${dll} HINTS ${bin_compilador} ${bin_compilador}/../lib
                NO_DEFAULT_PATH NO_CACHE)
      if(NOT ruta)
        message(FATAL_ERROR "No se encuentra ${dll} del compilador (ni lo da "
                            "-print-file-name ni está en ${bin_compilador})")
      endif()
    endif()
    # Debian's copies carry their debugging symbols (libstdc++ alone is 23 MB with them).
    set(copia ${CMAKE_BINARY_DIR}/runtime/${dll})
    if(NOT EXISTS ${copia} OR ${ruta} IS_NEWER_THAN ${copia})
      file(COPY ${ruta} DESTINATION ${CMAKE_BINARY_DIR}/runtime)
      if(CMAKE_STRIP)
        execute_process(COMMAND ${CMAKE_STRIP} --strip-unneeded ${copia})
      endif()
    endif()
    install(FILES ${copia} DESTINATION .)
  endforeach()
endif()

# The licences of everything the packages carry, with Windows' line ends (UTF-8, which
# Notepad reads); licencias\LEAME.txt says which is which.
function(velmo_licencia origen nombre)
  file(READ ${origen} texto)
  string(REPLACE "\r\n" "\n" texto "${texto}")
  string(REPLACE "\n" "\r\n" texto "${texto}")
  set(destino ${CMAKE_BINARY_DIR}/licencias/${nombre})
  file(WRITE ${destino} "${texto}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${origen})
  install(FILES ${destino} DESTINATION licencias)
endfunction()
set(licencias ${PROJECT_SOURCE_DIR}/packaging/licencias)
velmo_licencia(${licencias}/LEAME.txt LEAME.txt)
velmo_licencia(${PROJECT_SOURCE_DIR}/LICENSE Velmo-MIT.txt)
velmo_licencia(${licencias}/LGPL-3.0.txt LGPL-3.0.txt)
velmo_licencia(${licencias}/GPL-3.0.txt GPL-3.0.txt)
velmo_licencia(${licencias}/zint-BSD-3-Clause.txt zint-BSD-3-Clause.txt)
velmo_licencia(${licencias}/Leptonica-BSD-2-Clause.txt Leptonica-BSD-2-Clause.txt)
velmo_licencia(${PROJECT_SOURCE_DIR}/platform/fuente/OFL.txt Code25I-OFL-1.1.txt)
if(MINGW)
  velmo_licencia(${licencias}/MinGW-w64-runtime.txt MinGW-w64-runtime.txt)
endif()
# The notices of the libraries inside Qt, gathered from the Qt sources the build used.
set(VELMO_LICENCIAS_QT_TERCEROS "" CACHE FILEPATH
    "Notices of the third-party code inside Qt's libraries (scripts/windows writes one)")
if(VELMO_LICENCIAS_QT_TERCEROS)
  velmo_licencia(${VELMO_LICENCIAS_QT_TERCEROS} Qt-terceros.txt)
endif()

set(CPACK_PACKAGE_NAME velmo)
set(CPACK_PACKAGE_VENDOR Velmo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME velmo-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Velmo)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Diseñador de plantillas de impresión (.frm)")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR ZIP NSIS)
# The installer is ours: per machine for administrators, per user otherwise, the Start-menu
# entry and the association of .frm files.
set(CPACK_MODULE_PATH ${PROJECT_SOURCE_DIR}/packaging/windows)
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_BINARY_DIR}/licencias/Velmo-MIT.txt)
# The official NSIS ships 32-bit stubs only; Debian's has 64-bit ones too, which Wine's
# 64-bit-only prefixes need. A 32-bit installer installs the 64-bit program just as well.
find_program(VELMO_MAKENSIS makensis)
set(CPACK_VELMO_NSIS_DESTINO x86-unicode)
if(VELMO_MAKENSIS)
  get_filename_component(dir_nsis ${VELMO_MAKENSIS} DIRECTORY)
  foreach(stubs ${dir_nsis}/Stubs ${dir_nsis}/../share/nsis/Stubs)
    if(EXISTS ${stubs}/lzma_solid-amd64-unicode)
      set(CPACK_VELMO_NSIS_DESTINO amd64-unicode)
    endif()
  endforeach()
endif()
set(CPACK_NSIS_PACKAGE_NAME "Velmo ${PROJECT_VERSION}")
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/packaging/windows/velmo.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/packaging/windows/velmo.ico)
include(CPack)
