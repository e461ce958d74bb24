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
if(TARGET Qt6::QWindowsVistaStylePlugin)
  install(FILES $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> DESTINATION styles)
endif()
foreach(plugin QGifPlugin QICOPlugin QJpegPlugin)
  if(TARGET Qt6::${plugin})
    install(FILES $<TARGET_FILE:Qt6::${plugin}> DESTINATION imageformats)
  endif()
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/packaging/windows/qt.conf DESTINATION .)

# Qt's own dialogs (print, page setup, file) in Spanish, as the rest of the program.
set(VELMO_TRADUCCION_QT /usr/share/qt6/translations/qtbase_es.qm CACHE FILEPATH
    "Spanish catalogue of Qt's own texts (Debian: qt6-translations-l10n)")
if(EXISTS ${VELMO_TRADUCCION_QT})
  install(FILES ${VELMO_TRADUCCION_QT} DESTINATION translations)
else()
  message(WARNING "Falta ${VELMO_TRADUCCION_QT}: los diálogos de Qt saldrán en inglés")
endif()

# The compiler's runtime, which Qt's libraries load too.
if(MSVC)
  set(CMAKE_INSTALL_SYSTEM_RUNTIME_DESTINATION .)
  include(InstallRequiredSystemLibraries)
elseif(MINGW)
  foreach(dll libgcc_s_seh-1.dll libstdc++-6.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                    OUTPUT_VARIABLE ruta OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${ruta}" OR NOT EXISTS "${ruta}")
      message(FATAL_ERROR "No se encuentra ${dll} del compilador")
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
set(CPACK_NSIS_PACKAGE_NAME "Velmo ${PROJECT_VERSION}")
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/packaging/windows/velmo.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/packaging/windows/velmo.ico)
include(CPack)
