#!/usr/bin/env bash
# The Windows build, proven under Wine in fresh prefixes under Xvfb:
#   - the packages: both programs terminal-server aware, the licences, the TIFF plugin, and
#     a sources zip whose Debian source packages are whole;
#   - the installer installs silently, per machine and (/USUARIO) per user; the files, the
#     Start-menu entry and the association are where it says; "Abrir Velmo" (/ABRIR) starts
#     the program; the uninstaller removes them and leaves the user's files and the barcode
#     font;
#   - velmo.exe starts: its window maps, it installs the barcode font with its registry value,
#     writes its log and configuration beside itself, or for the user when that folder is
#     not writable; with the Fonts folder not writable the font goes to the user's fonts;
#   - velmo.exe FILE opens that template, also one whose folder and name are not ASCII, and
#     saves it there;
#   - velmo-frm.exe gives the same bytes as the Linux build for dump, info, build, convert and
#     fondo (the scan analysis) and the same pages and texts for render;
#   - what Windows does its own way: drive letters and backslashes in messages, a file held
#     open by another program, the read-only attribute, a save replacing a file.
#
#   prueba_wine.sh BUILD-WINDOWS BUILD-LINUX VERSION
#
# BUILD-WINDOWS holds the zip, the installer and the sources zip of VERSION; BUILD-LINUX the
# Linux velmo-frm and the test program that writes the sample templates. A check whose tool
# is missing, or whose tool answers nothing, fails. Permissions only bind a user other than root, so
# as root the Wine part runs as "nobody". Screenshots and outputs stay in
# BUILD-WINDOWS/prueba-wine.
set -euo pipefail

# Nothing of the caller's own folders reaches Wine: its prefixes and fonts are ours.
unset XDG_DATA_HOME XDG_CONFIG_HOME XDG_CACHE_HOME
# Wine turns arguments and file names into Windows' UTF-16 with the locale's encoding.
export LANG=C.UTF-8 LC_ALL=C.UTF-8

if [[ ${1:-} != --fase-wine ]]; then
  if (($# != 3)); then
    echo "uso: prueba_wine.sh BUILD-WINDOWS BUILD-LINUX VERSION" >&2
    exit 2
  fi
  obra=$(cd "$1" && pwd)
  linux=$(cd "$2" && pwd)
  version=$3
  aqui=$(cd "$(dirname "$0")" && pwd)
  faltan=()
  for herramienta in xvfb-run openbox xwininfo xdotool import pdfinfo pdftotext unzip cmp \
    x86_64-w64-mingw32-objdump dpkg-source sha256sum; do
    command -v "$herramienta" >/dev/null || faltan+=("$herramienta")
  done
  if ((${#faltan[@]})); then
    echo "FALLA: faltan herramientas: ${faltan[*]} (scripts/setup windows las instala)" >&2
    exit 1
  fi
  for f in "velmo-$version-win64.exe" "velmo-$version-win64.zip" "velmo-$version-win64-fuentes.zip"; do
    if [[ ! -f $obra/$f ]]; then
      echo "FALLA: falta $obra/$f" >&2
      exit 1
    fi
  done
  dir=$(mktemp -d /tmp/velmo-wine.XXXXXX)
  trap 'rm -rf "$dir"' EXIT
  export XDG_RUNTIME_DIR=$dir/xdg
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  mkdir -p "$dir/plantillas" "$dir/linux" "$dir/salida"
  cp "$obra/velmo-$version-win64.exe" "$dir/instalador.exe"
  cp "$obra/velmo-$version-win64.zip" "$dir/portable.zip"
  cp "$0" "$dir/prueba_wine.sh"
  x86_64-w64-mingw32-g++-posix -municode -static -O2 "$aqui/retener.cpp" -o "$dir/retener.exe"

  # What the packages are made of, read without running them.
  fallos_previos=0
  previa() { # DESCRIPCIÓN COMANDO...
    local que=$1
    shift
    if "$@"; then echo "ok: $que"; else
      echo "FALLA: $que" >&2
      fallos_previos=$((fallos_previos + 1))
    fi
  }
  mkdir -p "$dir/zip" "$dir/fuentes"
  unzip -q "$dir/portable.zip" -d "$dir/zip"
  zip_dir=$(echo "$dir/zip"/velmo-*-win64)
  # IMAGE_DLLCHARACTERISTICS_TERMINAL_SERVER_AWARE is 0x8000.
  consciente() {
    local c
    c=$(x86_64-w64-mingw32-objdump -p "$1" | awk '$1 == "DllCharacteristics" { print $2 }')
    [[ -n $c ]] && (((16#$c & 16#8000) != 0))
  }
  for exe in velmo.exe velmo-frm.exe; do
    previa "$exe: consciente de Terminal Server" consciente "$zip_dir/$exe"
  done
  for f in LEAME.txt Velmo-MIT.txt LGPL-3.0.txt GPL-3.0.txt zint-BSD-3-Clause.txt \
    Leptonica-BSD-2-Clause.txt MinGW-w64-runtime.txt Code25I-OFL-1.1.txt Qt-terceros.txt; do
    previa "zip: licencias/$f" test -s "$zip_dir/licencias/$f"
  done
  previa "zip: la licencia de Velmo es la MIT" grep -q "^MIT License" "$zip_dir/licencias/Velmo-MIT.txt"
  previa "zip: el complemento TIFF" test -s "$zip_dir/imageformats/qtiff.dll"
  previa "el complemento TIFF es de este Qt" \
    sh -c "x86_64-w64-mingw32-objdump -p '$zip_dir/imageformats/qtiff.dll' | grep -q 'DLL Name: Qt6Gui.dll'"
  # The sources zip: each Debian source package whole (every file its .dsc lists, with its
  # checksum) and the notes on how it was built.
  unzip -q "$obra/velmo-$version-win64-fuentes.zip" -d "$dir/fuentes"
  previa "fuentes: cómo se construyó" grep -q "qt6-base" "$dir/fuentes/velmo-fuentes/LEAME.txt"
  for p in qt6-base qt6-imageformats zint leptonlib; do
    dsc=$(ls "$dir/fuentes/velmo-fuentes/$p"/*.dsc 2>/dev/null | head -n1)
    previa "fuentes: $p tiene su .dsc" test -n "$dsc"
    [[ -n $dsc ]] || continue
    sumas=$(awk '/^Checksums-Sha256:/ { dentro = 1; next } /^[^ ]/ { dentro = 0 }
                 dentro && NF == 3 { print $1 "  " $3 }' "$dsc")
    previa "fuentes: $p con todos sus archivos" \
      sh -c "test -n '$sumas' && cd '$(dirname "$dsc")' && echo '$sumas' | sha256sum --quiet -c -"
  done

  # The templates: every version, every entry kind, dirty padding, hostile and broken files.
  VELMO_SEMILLAS_FUZZ=$dir/plantillas QT_QPA_PLATFORM=offscreen \
    "$linux/bin/forms_lib_semillas_fuzz" >/dev/null
  frm=$linux/bin/velmo-frm
  # Texts past the page's edge (the widest samples of a full template) are cut where each
  # system's font metrics put the edge; the sample whose rendered texts are compared keeps
  # inside.
  "$frm" build "$aqui/muestra_render.json" "$dir/plantillas/muestra.frm"
  # What the Linux build answers; the Windows build must answer the same.
  for f in "$dir"/plantillas/*.frm; do
    n=$(basename "$f" .frm)
    for orden in dump info; do
      set +e
      "$frm" "$orden" "$f" >"$dir/linux/$n.$orden" 2>/dev/null
      echo $? >"$dir/linux/$n.$orden.estado"
      set -e
    done
  done
  "$frm" dump "$dir/plantillas/v21_lleno.frm" >"$dir/plantillas/lleno.json"
  "$frm" build "$dir/plantillas/lleno.json" "$dir/linux/build.frm"
  "$frm" dump "$dir/linux/build.frm" >"$dir/linux/build.dump"
  # The example invoice's boxes, drawn as a 150-dpi image: what the scan analysis finds in it.
  "$frm" build "$aqui/../../examples/factura.json" "$dir/factura.frm"
  "$frm" render "$dir/factura.frm" --png "$dir/plantillas/escaneo.png" --dpi 150 --rows 0 \
    >/dev/null
  "$frm" fondo "$dir/plantillas/escaneo-1.png" --dpi 150 >"$dir/linux/fondo.json"
  "$frm" render "$dir/linux/build.frm" --pdf "$dir/linux/build.pdf" --rows 3 >/dev/null
  "$frm" convert "$dir/plantillas/v1_sucio.frm" "$dir/linux/convert.frm"
  for n in v21_ejemplo muestra; do
    "$frm" render "$dir/plantillas/$n.frm" --pdf "$dir/linux/$n.pdf" --rows 3 >/dev/null
    pdftotext -layout "$dir/linux/$n.pdf" "$dir/linux/$n.txt"
  done

  chmod -R a+rX "$dir"
  como=()
  if [[ $(id -u) -eq 0 ]]; then
    chown -R nobody:nogroup "$dir"
    como=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  fi
  set +e
  "${como[@]}" env -u XDG_RUNTIME_DIR timeout 1200 \
    xvfb-run -a -s "-screen 0 1280x900x24" bash "$dir/prueba_wine.sh" --fase-wine "$dir"
  estado=$?
  set -e
  rm -rf "$obra/prueba-wine"
  cp -r "$dir/salida" "$obra/prueba-wine"
  cp -r "$dir/linux" "$obra/prueba-wine/linux"
  if ((fallos_previos)); then
    echo "prueba_wine: $fallos_previos comprobaciones de los paquetes fallaron" >&2
    exit 1
  fi
  exit $estado
fi

# ---- The Wine part, under Xvfb, as a user whom permissions bind. -------------------------
dir=$2
cd "$dir"
export WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml=' HOME=$dir/casa
mkdir -p "$HOME"
wine=/usr/lib/wine/wine64
[[ -x $wine ]] || wine=$(command -v wine64)
wineserver=$(dirname "$wine")/wineserver
[[ -x $wineserver ]] || wineserver=wineserver
openbox >/dev/null 2>&1 &
openbox_pid=$!

fallos=0
ok() { echo "ok: $1"; }
falla() {
  echo "FALLA: $1" >&2
  fallos=$((fallos + 1))
}
comprobar() { # DESCRIPCIÓN COMANDO...
  local que=$1
  shift
  if "$@"; then ok "$que"; else falla "$que"; fi
}
# A Unix path as Windows programs under Wine name it.
win() { local r=${1//\//\\}; echo "Z:$r"; }

prefijo() { # NOMBRE: a fresh prefix, copied from one booted once
  export WINEPREFIX=$dir/$1
  if [[ ! -d $dir/base ]]; then
    WINEPREFIX=$dir/base "$wine" wineboot -i >/dev/null 2>&1
    WINEPREFIX=$dir/base "$wineserver" -w
  fi
  rm -rf "$WINEPREFIX"
  cp -a "$dir/base" "$WINEPREFIX"
  usuario=$(ls "$WINEPREFIX/drive_c/users" | grep -vx Public | head -n1)
  local_usuario=$WINEPREFIX/drive_c/users/$usuario/AppData/Local
}

# The value NOMBRE under the key CLAVE as `reg query` prints it, or nothing.
reg_args() { # RAÍZ\CLAVE NOMBRE|/ve
  reg_a=(query "$1")
  if [[ $2 == /ve ]]; then reg_a+=(/ve); else reg_a+=(/v "$2"); fi
}
reg_valor() { # RAÍZ\CLAVE NOMBRE|/ve
  reg_args "$@"
  "$wine" reg "${reg_a[@]}" 2>/dev/null | tr -d '\r' |
    awk -F'    ' 'NF >= 4 { print $4 }' | head -n1
}
# Whether the value is absent: reg must answer for a value that is there (so a reg that
# does not run counts as a failure, not as an absence) and fail for this one.
reg_ausente() { # RAÍZ\CLAVE NOMBRE|/ve
  "$wine" reg query 'HKLM\Software\Microsoft\Windows NT\CurrentVersion' /v CurrentVersion \
    >/dev/null 2>&1 || return 1
  reg_args "$@"
  ! "$wine" reg "${reg_a[@]}" >/dev/null 2>&1
}

titulos() { xwininfo -root -tree 2>/dev/null | grep -o '"[^"]*"' || true; }
# The main window's title begins so; a message box is titled "Diseño de Formularios".
ventana='^"Editor de Formularios Version 2'
mensaje='^"Diseño de Formularios"$'

# Waits for velmo's main window (60 s at most). A message box instead (an error at start)
# is a failure, kept as a screenshot.
esperar_ventana() {
  local i t
  for ((i = 0; i < 120; i++)); do
    t=$(titulos)
    if grep -q "$mensaje" <<<"$t"; then
      import -window root "$dir/salida/mensaje-$RANDOM.png" 2>/dev/null || true
      echo "un mensaje en lugar de la ventana" >&2
      return 1
    fi
    if grep -q "$ventana" <<<"$t"; then
      sleep 2
      ! titulos | grep -q "$mensaje"
      return
    fi
    sleep 0.5
  done
  return 1
}
# Starts velmo.exe with the given arguments and waits for its main window.
arrancar_velmo() { # EXE [ARGUMENTOS]
  "$wine" "$@" >"$dir/salida/velmo-$RANDOM.log" 2>&1 &
  disown
  esperar_ventana
}
captura() { # NOMBRE.png
  import -window root "$dir/salida/$1" && test -s "$dir/salida/$1"
}
cerrar_wine() {
  "$wineserver" -k 2>/dev/null || true
  "$wineserver" -w 2>/dev/null || true
}

clave_fuentes='HKLM\Software\Microsoft\Windows NT\CurrentVersion\Fonts'
familia='Code 2 of 5 interleaved'

instalados=(velmo.exe velmo-frm.exe Desinstalar.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll
  Qt6PrintSupport.dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll qt.conf
  platforms/qwindows.dll styles/qwindowsvistastyle.dll imageformats/qtiff.dll
  translations/qtbase_es.qm ejemplos/factura.frm ejemplos/factura.datos.json
  licencias/LEAME.txt licencias/Velmo-MIT.txt licencias/LGPL-3.0.txt licencias/GPL-3.0.txt
  licencias/zint-BSD-3-Clause.txt licencias/Leptonica-BSD-2-Clause.txt licencias/MinGW-w64-runtime.txt
  licencias/Code25I-OFL-1.1.txt licencias/Qt-terceros.txt)

echo "== instalador, para la máquina"
prefijo instalado
instalacion=$WINEPREFIX/drive_c/Program\ Files/Velmo
"$wine" instalador.exe /S
"$wineserver" -w
for f in "${instalados[@]}"; do
  comprobar "instalado: $f" test -f "$instalacion/$f"
done
comprobar "entrada del menú Inicio" \
  test -f "$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Velmo.lnk"
comprobar ".frm se abre con Velmo.Plantilla" \
  test "$(reg_valor 'HKLM\Software\Classes\.frm' /ve)" = Velmo.Plantilla
comprobar "orden de apertura" test "$(reg_valor 'HKLM\Software\Classes\Velmo.Plantilla\shell\open\command' /ve)" \
  = '"C:\Program Files\Velmo\velmo.exe" "%1"'
comprobar "icono de las plantillas" test "$(reg_valor 'HKLM\Software\Classes\Velmo.Plantilla\DefaultIcon' /ve)" \
  = 'C:\Program Files\Velmo\velmo.exe,0'
comprobar "entrada para desinstalar" test "$(reg_valor 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Velmo' UninstallString)" \
  = '"C:\Program Files\Velmo\Desinstalar.exe"'

echo "== velmo.exe arranca"
comprobar "la fuente no está antes" test ! -e "$WINEPREFIX/drive_c/windows/Fonts/code25I.ttf"
rm -f "$instalacion/velmo.ini" "$instalacion/velmo.Log"
if arrancar_velmo "$instalacion/velmo.exe"; then
  ok "la ventana aparece"
  comprobar "captura de la ventana" captura velmo-wine.png
  titulos | grep 'Editor\|Diseño' >"$dir/salida/ventanas.txt" || true
  comprobar "la fuente en C:\\windows\\Fonts" test -f "$WINEPREFIX/drive_c/windows/Fonts/code25I.ttf"
  comprobar "su valor en el registro" test "$(reg_valor "$clave_fuentes" "$familia")" = code25I.ttf
  comprobar "el log junto al programa" test -s "$instalacion/velmo.Log"
  comprobar "la configuración junto al programa" test -s "$instalacion/velmo.ini"
else
  falla "la ventana no aparece"
fi
cerrar_wine

echo "== velmo.exe ARCHIVO"
cp plantillas/v21_ejemplo.frm "$dir/Factura de prueba.frm"
if arrancar_velmo "$instalacion/velmo.exe" "$(win "$dir/Factura de prueba.frm")"; then
  titulos | grep 'Editor\|Diseño' >"$dir/salida/ventanas-archivo.txt" || true
  comprobar "el título nombra la plantilla, con la ruta de Windows" \
    grep -qF "$(win "$dir/Factura de prueba.frm")" "$dir/salida/ventanas-archivo.txt"
  comprobar "captura con la plantilla" captura velmo-wine-archivo.png
else
  falla "la ventana no aparece con un archivo"
fi
cerrar_wine

echo "== una plantilla en «Año 2026/Ñandú.frm»: abrir y guardar"
mkdir -p "$dir/Año 2026"
# A template without notices to show on opening, which would stand before the window.
cp plantillas/v21_ejemplo.frm "$dir/Año 2026/Ñandú.frm"
if arrancar_velmo "$instalacion/velmo.exe" "$(win "$dir/Año 2026/Ñandú.frm")"; then
  titulos | grep 'Editor' >"$dir/salida/ventanas-nandu.txt" || true
  comprobar "el título nombra «Año 2026\\Ñandú.frm»" \
    grep -qF "$(win "$dir/Año 2026/Ñandú.frm")" "$dir/salida/ventanas-nandu.txt"
  # Every element one pixel to the right (Ctrl+→), then Ctrl+S: the designer writes the file
  # back.
  id=$(xdotool search --name 'Editor de Formularios Version 2' | head -n1)
  if [[ -n $id ]]; then
    xdotool windowactivate --sync "$id" 2>/dev/null || xdotool windowfocus "$id"
    sleep 1
    xdotool key ctrl+a
    sleep 0.5
    xdotool key ctrl+Right
    sleep 0.5
    xdotool key ctrl+s
    sleep 3
  fi
  comprobar "captura tras guardar" captura velmo-wine-nandu.png
  comprobar "guardar escribe «Ñandú.frm»" \
    sh -c '! cmp -s "$1" "$2"' _ "$dir/Año 2026/Ñandú.frm" plantillas/v21_ejemplo.frm
  cerrar_wine
  "$wine" "$instalacion/velmo-frm.exe" dump "$(win "$dir/Año 2026/Ñandú.frm")" \
    >"$dir/salida/nandu-guardado.dump" 2>/dev/null
  comprobar "lo guardado se lee, con los elementos movidos" \
    sh -c 'test -s "$1" && ! cmp -s "$1" "$2"' _ "$dir/salida/nandu-guardado.dump" linux/v21_ejemplo.dump
else
  falla "la ventana no aparece con «Año 2026\\Ñandú.frm»"
fi
cerrar_wine

echo "== carpeta del programa sin permiso de escritura"
rm -f "$instalacion/velmo.ini" "$instalacion/velmo.Log"
chmod a-w "$instalacion"
if arrancar_velmo "$instalacion/velmo.exe"; then
  comprobar "nada nuevo junto al programa" test ! -e "$instalacion/velmo.ini" -a ! -e "$instalacion/velmo.Log"
  comprobar "el log del usuario" test -s "$local_usuario/Velmo/Velmo/velmo.Log"
  comprobar "la configuración del usuario" test -s "$local_usuario/Velmo/Velmo/velmo.ini"
else
  falla "la ventana no aparece sin permiso de escritura"
fi
cerrar_wine
chmod u+w "$instalacion"

echo "== instalar encima y «Abrir Velmo»"
# /ABRIR does what the wizard's "Abrir Velmo" does, through Explorer.
"$wine" instalador.exe /S /ABRIR
comprobar "«Abrir Velmo» abre la ventana" esperar_ventana
cerrar_wine
comprobar "instalado encima: velmo.exe" test -f "$instalacion/velmo.exe"

echo "== desinstalar"
mkdir -p "$WINEPREFIX/drive_c/users/$usuario/Documents"
cp plantillas/v21_ejemplo.frm "$WINEPREFIX/drive_c/users/$usuario/Documents/mia.frm"
touch "$instalacion/velmo.ini" "$instalacion/velmo.Log"
"$wine" "C:\\Program Files\\Velmo\\Desinstalar.exe" /S
"$wineserver" -w
sleep 1
"$wineserver" -w
for f in velmo.exe velmo-frm.exe Qt6Core.dll platforms/qwindows.dll translations/qtbase_es.qm \
  Desinstalar.exe; do
  comprobar "quitado: $f" test ! -e "$instalacion/$f"
done
comprobar "quedan la configuración y el log" test -e "$instalacion/velmo.ini" -a -e "$instalacion/velmo.Log"
comprobar "quedan las plantillas del usuario" test -f "$dir/Año 2026/Ñandú.frm"
comprobar "queda la plantilla del usuario" test -f "$WINEPREFIX/drive_c/users/$usuario/Documents/mia.frm"
comprobar "queda la fuente" test -f "$WINEPREFIX/drive_c/windows/Fonts/code25I.ttf"
comprobar "queda su valor" test "$(reg_valor "$clave_fuentes" "$familia")" = code25I.ttf
comprobar "quitada la entrada del menú Inicio" \
  test ! -e "$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Velmo.lnk"
comprobar "quitada la asociación" reg_ausente 'HKLM\Software\Classes\Velmo.Plantilla\shell\open\command' /ve
comprobar "quitado .frm" reg_ausente 'HKLM\Software\Classes\.frm' /ve
comprobar "quitada la entrada para desinstalar" \
  reg_ausente 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Velmo' UninstallString
cerrar_wine

echo "== instalador, para el usuario (/USUARIO)"
prefijo por-usuario
instalacion_u=$local_usuario/Programs/Velmo
ruta_u="C:\\users\\$usuario\\AppData\\Local\\Programs\\Velmo"
menu_u=$WINEPREFIX/drive_c/users/$usuario/AppData/Roaming/Microsoft/Windows/Start\ Menu/Programs/Velmo.lnk
"$wine" instalador.exe /S /USUARIO
"$wineserver" -w
for f in "${instalados[@]}"; do
  comprobar "instalado para el usuario: $f" test -f "$instalacion_u/$f"
done
comprobar "nada en Program Files" test ! -e "$WINEPREFIX/drive_c/Program Files/Velmo"
comprobar "entrada del menú Inicio del usuario" test -f "$menu_u"
comprobar "nada en el menú Inicio de todos" \
  test ! -e "$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Velmo.lnk"
comprobar ".frm del usuario se abre con Velmo.Plantilla" \
  test "$(reg_valor 'HKCU\Software\Classes\.frm' /ve)" = Velmo.Plantilla
comprobar "orden de apertura del usuario" \
  test "$(reg_valor 'HKCU\Software\Classes\Velmo.Plantilla\shell\open\command' /ve)" = "\"$ruta_u\\velmo.exe\" \"%1\""
comprobar "entrada para desinstalar del usuario" \
  test "$(reg_valor 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Velmo' UninstallString)" = "\"$ruta_u\\Desinstalar.exe\""
comprobar "nada en HKEY_LOCAL_MACHINE" reg_ausente 'HKLM\Software\Classes\Velmo.Plantilla\shell\open\command' /ve
comprobar "ni su entrada para desinstalar" \
  reg_ausente 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Velmo' UninstallString
if arrancar_velmo "$instalacion_u/velmo.exe"; then
  ok "la ventana aparece (instalado para el usuario)"
else
  falla "la ventana no aparece (instalado para el usuario)"
fi
cerrar_wine
"$wine" "$ruta_u\\Desinstalar.exe" /S
"$wineserver" -w
sleep 1
"$wineserver" -w
comprobar "quitado para el usuario: velmo.exe" test ! -e "$instalacion_u/velmo.exe"
comprobar "quitado para el usuario: Desinstalar.exe" test ! -e "$instalacion_u/Desinstalar.exe"
comprobar "quitada la entrada del menú del usuario" test ! -e "$menu_u"
comprobar "quitada la asociación del usuario" \
  reg_ausente 'HKCU\Software\Classes\Velmo.Plantilla\shell\open\command' /ve
comprobar "quitada la entrada para desinstalar del usuario" \
  reg_ausente 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Velmo' UninstallString
cerrar_wine

echo "== zip portable, carpeta Fonts sin permiso de escritura"
prefijo portable
portable=$WINEPREFIX/drive_c/velmo
mkdir -p "$portable"
unzip -q portable.zip -d "$portable"
portable=$(echo "$portable"/velmo-*-win64)
chmod a-w "$WINEPREFIX/drive_c/windows/Fonts"
if arrancar_velmo "$portable/velmo.exe"; then
  comprobar "la fuente en las fuentes del usuario" \
    test -f "$local_usuario/Microsoft/Windows/Fonts/code25I.ttf"
  comprobar "nada en C:\\windows\\Fonts" test ! -e "$WINEPREFIX/drive_c/windows/Fonts/code25I.ttf"
  valor=$(reg_valor 'HKCU\Software\Microsoft\Windows NT\CurrentVersion\Fonts' "$familia")
  comprobar "el valor del usuario con la ruta completa" \
    test "$valor" = "C:\\users\\$usuario\\AppData\\Local\\Microsoft\\Windows\\Fonts\\code25I.ttf"
else
  falla "la ventana no aparece desde el zip"
fi
cerrar_wine

echo "== velmo-frm.exe frente a Linux"
frm() { "$wine" "$portable/velmo-frm.exe" "$@"; }
for f in plantillas/*.frm; do
  n=$(basename "$f" .frm)
  for orden in dump info; do
    set +e
    frm "$orden" "$(win "$dir/$f")" >"$dir/salida/$n.$orden" 2>/dev/null
    e=$?
    set -e
    comprobar "$orden $n: mismo estado ($e)" test "$e" = "$(cat "linux/$n.$orden.estado")"
    comprobar "$orden $n: mismos bytes" cmp -s "$dir/salida/$n.$orden" "linux/$n.$orden"
  done
done
frm build "$(win "$dir/plantillas/lleno.json")" "$(win "$dir/salida/build.frm")"
comprobar "build: mismos bytes" cmp -s salida/build.frm linux/build.frm
frm convert "$(win "$dir/plantillas/v1_sucio.frm")" "$(win "$dir/salida/convert.frm")"
comprobar "convert: mismos bytes" cmp -s salida/convert.frm linux/convert.frm
# Pages and page size, which must be there to be compared.
paginas() { pdfinfo "$1" 2>/dev/null | grep -E '^(Pages|Page size):'; }
mismas_paginas() { # PDF PDF-LINUX
  local a b
  a=$(paginas "$1")
  b=$(paginas "$2")
  [[ -n $a && $a == "$b" ]]
}
for n in v21_ejemplo muestra; do
  frm render "$(win "$dir/plantillas/$n.frm")" --pdf "$(win "$dir/salida/$n.pdf")" --rows 3 >/dev/null
  pdftotext -layout "salida/$n.pdf" "salida/$n.txt"
  comprobar "render $n: mismas hojas y tamaño" mismas_paginas "salida/$n.pdf" "linux/$n.pdf"
done
comprobar "render muestra: mismos textos" cmp -s salida/muestra.txt linux/muestra.txt
comprobar "render muestra: con texto" test -s salida/muestra.txt

frm fondo "$(win "$dir/plantillas/escaneo-1.png")" --dpi 150 >salida/fondo.json
comprobar "fondo: casillas encontradas" grep -q '"Izquierda"' linux/fondo.json
comprobar "fondo: lo mismo que en Linux" cmp -s salida/fondo.json linux/fondo.json

echo "== velmo-frm.exe en «Año 2026/Ñandú.frm»"
mkdir -p "salida/Año 2026"
nandu=$dir/salida/Año\ 2026/Ñandú.frm
frm build "$(win "$dir/plantillas/lleno.json")" "$(win "$nandu")"
comprobar "build en «Año 2026/Ñandú.frm»: mismos bytes" cmp -s "$nandu" linux/build.frm
frm dump "$(win "$nandu")" >"salida/nandu.dump"
comprobar "dump de «Ñandú.frm»: mismos bytes" cmp -s salida/nandu.dump linux/build.dump
frm render "$(win "$nandu")" --pdf "$(win "$dir/salida/Año 2026/Ñandú.pdf")" --rows 3 >/dev/null
comprobar "render de «Ñandú.frm»: mismas hojas" mismas_paginas "salida/Año 2026/Ñandú.pdf" linux/build.pdf

echo "== lo que Windows hace a su manera"
set +e
frm dump 'C:/no/existe/plantilla.frm' >/dev/null 2>salida/no-existe.err
e=$?
set -e
comprobar "un archivo que no existe: estado 1" test "$e" = 1
comprobar "el mensaje lo nombra con la ruta de Windows" grep -qF 'C:\no\existe\plantilla.frm' salida/no-existe.err

cp linux/convert.frm salida/reemplazar.frm
frm build "$(win "$dir/plantillas/lleno.json")" "$(win "$dir/salida/reemplazar.frm")"
comprobar "guardar reemplaza un archivo que existe" cmp -s salida/reemplazar.frm linux/build.frm
comprobar "sin restos de archivos temporales" test -z "$(find salida -name 'reemplazar.frm?*')"

cp linux/convert.frm salida/solo-lectura.frm
"$wine" cmd /c attrib +r "$(win "$dir/salida/solo-lectura.frm")" >/dev/null 2>&1
set +e
frm build "$(win "$dir/plantillas/lleno.json")" "$(win "$dir/salida/solo-lectura.frm")" 2>salida/solo-lectura.err
e=$?
set -e
comprobar "sobre un archivo de solo lectura: estado 1" test "$e" = 1
comprobar "el archivo de solo lectura queda igual" cmp -s salida/solo-lectura.frm linux/convert.frm
comprobar "y el mensaje lo nombra" grep -qF "$(win "$dir/salida/solo-lectura.frm")" salida/solo-lectura.err

cp linux/convert.frm salida/abierto.frm
rm -f salida/retenido
"$wine" retener.exe "$(win "$dir/salida/abierto.frm")" "$(win "$dir/salida/retenido")" &
retener=$!
for ((i = 0; i < 100; i++)); do [[ -e salida/retenido ]] && break; sleep 0.2; done
comprobar "otro programa tiene el archivo abierto" test -e salida/retenido
set +e
frm build "$(win "$dir/plantillas/lleno.json")" "$(win "$dir/salida/abierto.frm")" 2>salida/abierto.err
e=$?
set -e
rm -f salida/retenido
wait "$retener" || true
comprobar "sobre un archivo abierto por otro: estado 1" test "$e" = 1
comprobar "el archivo abierto queda igual" cmp -s salida/abierto.frm linux/convert.frm
comprobar "y el mensaje lo nombra" grep -qF "$(win "$dir/salida/abierto.frm")" salida/abierto.err
comprobar "sin restos de archivos temporales" test -z "$(find salida -name 'abierto.frm?*')"
cerrar_wine
kill "$openbox_pid" 2>/dev/null || true

if ((fallos)); then
  echo "prueba_wine: $fallos comprobaciones fallaron" >&2
  exit 1
fi
echo "prueba_wine: todo bien"
