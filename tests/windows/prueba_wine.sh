#!/usr/bin/env bash
# The Windows build, proven under Wine in fresh prefixes under Xvfb:
#   - the installer installs silently; the files, the Start-menu entry and the association
#     are where it says; the uninstaller removes them and leaves the user's files and the
#     barcode font;
#   - velmo.exe starts: its window maps, it installs the barcode font with its registry value,
#     writes its log and configuration beside itself, or for the user when that folder is
#     not writable; with the Fonts folder not writable the font goes to the user's fonts;
#   - velmo.exe FILE opens that template;
#   - velmo-frm.exe gives the same bytes as the Linux build for dump, info, build and convert
#     and the same pages and texts for render;
#   - what Windows does its own way: drive letters and backslashes in messages, a file held
#     open by another program, the read-only attribute, a save replacing a file.
#
#   prueba_wine.sh BUILD-WINDOWS BUILD-LINUX
#
# BUILD-WINDOWS holds the zip and the installer; BUILD-LINUX the Linux velmo-frm and the test
# program that writes the sample templates. Permissions only bind a user other than root, so
# as root the Wine part runs as "nobody". Screenshots and outputs stay in
# BUILD-WINDOWS/prueba-wine.
set -euo pipefail

if [[ ${1:-} != --fase-wine ]]; then
  obra=$(cd "$1" && pwd)
  linux=$(cd "$2" && pwd)
  aqui=$(cd "$(dirname "$0")" && pwd)
  dir=$(mktemp -d /tmp/velmo-wine.XXXXXX)
  trap 'rm -rf "$dir"' EXIT
  export XDG_RUNTIME_DIR=$dir/xdg
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  mkdir -p "$dir/plantillas" "$dir/linux" "$dir/salida"
  cp "$obra"/velmo-*-win64.exe "$dir/instalador.exe"
  cp "$obra"/velmo-*-win64.zip "$dir/portable.zip"
  cp "$0" "$dir/prueba_wine.sh"
  x86_64-w64-mingw32-g++-posix -municode -static -O2 "$aqui/retener.cpp" -o "$dir/retener.exe"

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
reg_valor() { # RAÍZ\CLAVE NOMBRE|/ve
  local args=(query "$1")
  if [[ $2 == /ve ]]; then args+=(/ve); else args+=(/v "$2"); fi
  "$wine" reg "${args[@]}" 2>/dev/null | tr -d '\r' |
    awk -F'    ' 'NF >= 4 { print $4 }' | head -n1
}

titulos() { xwininfo -root -tree 2>/dev/null | grep -o '"[^"]*"' || true; }

# Starts velmo.exe with the given arguments and waits for its main window (60 s at most).
arrancar_velmo() { # EXE [ARGUMENTOS]
  "$wine" "$@" >"$dir/salida/velmo-$RANDOM.log" 2>&1 &
  disown
  local i
  for ((i = 0; i < 120; i++)); do
    if titulos | grep -q 'Editor de Formularios\|Diseño de Formulario'; then
      sleep 2
      return 0
    fi
    sleep 0.5
  done
  return 1
}
cerrar_wine() {
  "$wineserver" -k 2>/dev/null || true
  "$wineserver" -w 2>/dev/null || true
}

clave_fuentes='HKLM\Software\Microsoft\Windows NT\CurrentVersion\Fonts'
familia='Code 2 of 5 interleaved'

echo "== instalador"
prefijo instalado
instalacion=$WINEPREFIX/drive_c/Program\ Files/Velmo
"$wine" instalador.exe /S
"$wineserver" -w
for f in velmo.exe velmo-frm.exe Desinstalar.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll \
  Qt6PrintSupport.dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll qt.conf \
  platforms/qwindows.dll styles/qwindowsvistastyle.dll \
  translations/qtbase_es.qm ejemplos/factura.frm ejemplos/factura.datos.json; do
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
if arrancar_velmo "$instalacion/velmo.exe"; then
  ok "la ventana aparece"
  import -window root "$dir/salida/velmo-wine.png" 2>/dev/null || true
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
  import -window root "$dir/salida/velmo-wine-archivo.png" 2>/dev/null || true
else
  falla "la ventana no aparece con un archivo"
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
comprobar "queda la plantilla del usuario" test -f "$WINEPREFIX/drive_c/users/$usuario/Documents/mia.frm"
comprobar "queda la fuente" test -f "$WINEPREFIX/drive_c/windows/Fonts/code25I.ttf"
comprobar "queda su valor" test "$(reg_valor "$clave_fuentes" "$familia")" = code25I.ttf
comprobar "quitada la entrada del menú Inicio" \
  test ! -e "$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Velmo.lnk"
comprobar "quitada la asociación" test -z "$(reg_valor 'HKLM\Software\Classes\Velmo.Plantilla\shell\open\command' /ve)"
comprobar "quitado .frm" test -z "$(reg_valor 'HKLM\Software\Classes\.frm' /ve)"
comprobar "quitada la entrada para desinstalar" \
  test -z "$(reg_valor 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Velmo' UninstallString)"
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
paginas() { pdfinfo "$1" | grep -E '^(Pages|Page size):'; }
for n in v21_ejemplo muestra; do
  frm render "$(win "$dir/plantillas/$n.frm")" --pdf "$(win "$dir/salida/$n.pdf")" --rows 3 >/dev/null
  pdftotext -layout "salida/$n.pdf" "salida/$n.txt"
  comprobar "render $n: mismas hojas y tamaño" test "$(paginas "salida/$n.pdf")" = "$(paginas "linux/$n.pdf")"
done
comprobar "render muestra: mismos textos" cmp -s salida/muestra.txt linux/muestra.txt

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
