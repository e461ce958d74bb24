# What each of our Windows executables carries: the icon and the version block, and the
# terminal-server-aware mark.
#   velmo_recursos_windows(TARGET "Description shown by Explorer")
function(velmo_recursos_windows objetivo descripcion)
  set(VELMO_ICO ${PROJECT_SOURCE_DIR}/packaging/windows/velmo.ico)
  set(VELMO_NOMBRE ${objetivo})
  set(VELMO_DESCRIPCION "${descripcion}")
  if(NOT PROJECT_VERSION_TWEAK)
    set(PROJECT_VERSION_TWEAK 0)
  endif()
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${objetivo}.rc)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/velmo.rc.in ${rc} @ONLY)
  target_sources(${objetivo} PRIVATE ${rc})
  # Without the mark, Windows on a Remote Desktop host gives the program a per-user copy of
  # the Windows folder, and the barcode font would be installed into that copy, unseen.
  if(MSVC)
    target_link_options(${objetivo} PRIVATE /TSAWARE)
  else()
    target_link_options(${objetivo} PRIVATE -Wl,--tsaware)
  endif()
endfunction()
