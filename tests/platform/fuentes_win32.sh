#!/usr/bin/env bash
# Runs the Win32 font installation under Wine, in a fresh prefix per case, and reads the
# prefix's registry files and folders from outside as well:
#   maquina  the Fonts folder is writable
#   usuario  it is not (a folder without write permission): the per-user installation
#   ninguna  neither folder is: the error
#
#   fuentes_win32.sh TST_FUENTES_WIN32.EXE FUENTE.TTF
#
# Permissions only bind a user other than root, so as root the cases run as "nobody".
# Wine registers the fonts of the Unix user's font folders, so HOME is a folder of our own,
# and nothing of the caller's XDG folders (fonts under XDG_DATA_HOME) may leak in.
set -euo pipefail
unset XDG_DATA_HOME XDG_CONFIG_HOME XDG_CACHE_HOME

exe=$1
fuente=$2
wine=${VELMO_WINE64:-/usr/lib/wine/wine64}
[[ -x $wine ]] || wine=$(command -v wine64 || true)
if [[ -z $wine || ! -x $wine ]]; then
  echo "fuentes_win32: falta wine64 (scripts/setup lo instala)" >&2
  exit 1
fi
wineserver=$(dirname "$wine")/wineserver
[[ -x $wineserver ]] || wineserver=wineserver

raiz=$(mktemp -d)
trap 'rm -rf "$raiz"' EXIT
cp "$exe" "$raiz/tst.exe"
cp "$fuente" "$raiz/fuente.ttf"
chmod 755 "$raiz"
chmod 644 "$raiz/tst.exe" "$raiz/fuente.ttf"

como=()
if [[ $(id -u) -eq 0 ]]; then
  chown -R nobody:nogroup "$raiz"
  como=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi

# One prefix is made (wineboot takes most of the time) and copied for each case.
export WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml='
"${como[@]}" env HOME="$raiz/casa" WINEPREFIX="$raiz/plantilla" bash -c '
  mkdir -p "$HOME" && "$1" wineboot -i >/dev/null 2>&1 && "$2" -w' _ "$wine" "$wineserver"

fallos=0
caso() {
  local modo=$1
  local prefijo=$raiz/$modo
  local ruta_win="Z:${raiz//\//\\}\\fuente.ttf"
  # Everything a case runs, under one virtual display (Wine needs one for windows).
  local guion
  guion=$(
    cat <<EOF
set -euo pipefail
export HOME=$raiz/casa WINEPREFIX=$prefijo
cp -a "$raiz/plantilla" "$prefijo"
usuario=\$(ls "$prefijo/drive_c/users" | grep -vx Public | head -n1)
fuentes_usuario="$prefijo/drive_c/users/\$usuario/AppData/Local/Microsoft/Windows/Fonts"
case $modo in
  usuario) chmod a-w "$prefijo/drive_c/windows/Fonts" ;;
  ninguna) chmod a-w "$prefijo/drive_c/windows/Fonts"
           mkdir -p "\$fuentes_usuario" && chmod a-w "\$fuentes_usuario" ;;
esac
cd "$raiz"
"$wine" tst.exe $modo '$ruta_win'
"$wineserver" -w
echo "\$fuentes_usuario" > "$raiz/$modo.usuario"
EOF
  )
  echo "== $modo"
  if ! "${como[@]}" timeout 240 xvfb-run -a bash -c "$guion"; then
    echo "FALLA: $modo: el programa de prueba falló o no terminó" >&2
    fallos=$((fallos + 1))
    return
  fi
  # The same facts, read from the prefix itself: the registry files Wine keeps and the files.
  local sistema=$prefijo/system.reg usuarioreg=$prefijo/user.reg
  local fuentes_usuario
  fuentes_usuario=$(cat "$raiz/$modo.usuario")
  local clave='[Software\\\\Microsoft\\\\Windows NT\\\\CurrentVersion\\\\Fonts]'
  valor() { # archivo.reg -> the value's line under the font key, if any
    awk -v clave="$clave" '
      index($0, "[") == 1 { dentro = (index($0, clave) == 1) }
      dentro && index($0, "\"Code 2 of 5 interleaved\"=") == 1 { print }' "$1"
  }
  comprobar() { # condición descripción
    if eval "$1"; then echo "ok (prefijo): $2"; else
      echo "FALLA (prefijo): $2" >&2
      fallos=$((fallos + 1))
    fi
  }
  case $modo in
    maquina)
      # The program installed the font twice, the second time a newer one: four more bytes.
      comprobar 'cmp -s <(cat "$fuente"; head -c 4 /dev/zero) "$prefijo/drive_c/windows/Fonts/code25I.ttf"' \
        'C:\windows\Fonts\code25I.ttf es la fuente reinstalada'
      comprobar '[[ $(valor "$sistema") == "\"Code 2 of 5 interleaved\"=\"code25I.ttf\"" ]]' \
        'system.reg guarda el valor'
      ;;
    usuario)
      comprobar 'cmp -s "$fuente" "$fuentes_usuario/code25I.ttf"' \
        'la fuente está en la carpeta de fuentes del usuario'
      comprobar '[[ ! -e $prefijo/drive_c/windows/Fonts/code25I.ttf ]]' \
        'nada en C:\windows\Fonts'
      comprobar '[[ $(valor "$usuarioreg") == *"AppData\\\\Local\\\\Microsoft\\\\Windows\\\\Fonts\\\\code25I.ttf\"" ]]' \
        'user.reg guarda la ruta completa'
      comprobar '[[ -z $(valor "$sistema") ]]' 'system.reg no tiene el valor'
      ;;
    ninguna)
      comprobar '[[ -z $(ls -A "$fuentes_usuario") ]]' 'no queda ningún archivo'
      comprobar '[[ -z $(valor "$sistema") && -z $(valor "$usuarioreg") ]]' \
        'el registro no tiene el valor'
      ;;
  esac
}

for modo in maquina usuario ninguna; do
  caso "$modo"
done
if ((fallos)); then
  echo "fuentes_win32: $fallos comprobaciones fallaron" >&2
  exit 1
fi
echo "fuentes_win32: todo bien"
