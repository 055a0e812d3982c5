#!/usr/bin/env bash
# package-test.sh <cpack> <build folder>
# Builds the Debian package of the build folder, checks its contents and dependencies,
# unpacks it into a temporary root, creates the demo database with the unpacked
# qnadmin-demodb and starts the unpacked qnadmin on it offscreen; the program's test
# hook QNADMIN_QUIT_WHEN_SHOWN makes it end once its main window is shown.
set -euo pipefail
cpack=$1
build=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/qnadmin-package.XXXXXX")
trap 'rm -rf "$work"' EXIT

fail() {
  echo "package test: $*" >&2
  exit 1
}

echo "== cpack -G DEB"
"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack failed"; }
shopt -s nullglob
debs=("$work"/out/qnadmin_*.deb)
[ ${#debs[@]} -eq 1 ] || fail "expected one qnadmin_*.deb, found: ${debs[*]-none}"
deb=${debs[0]}
echo "$(basename "$deb"): $(du -k "$deb" | cut -f1) KiB"

echo "== control fields"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for p in libqt6widgets6 libqt6sql6 libqt6sql6-sqlite libqt6sql6-mysql libqt6sql6-odbc libquazip1-qt6-1 \
  libsqlite3-0 qt6-translations-l10n; do
  grep -Eq "(^|, )$p( |,|$)" <<<"$depends" || fail "Depends lacks $p"
done
[ "$(dpkg-deb -f "$deb" Package)" = qnadmin ] || fail "package name is not qnadmin"

echo "== contents"
dpkg-deb -x "$deb" "$work/root"
root=$work/root
libdir=$root/usr/lib/qnadmin
for f in usr/bin/qnadmin usr/bin/qnadmin-demodb usr/share/applications/qnadmin.desktop \
  usr/share/icons/hicolor/scalable/apps/qnadmin.svg usr/share/icons/hicolor/48x48/apps/qnadmin.png \
  usr/lib/qnadmin/libqn_lib_formats.so usr/lib/qnadmin/libqn_lib_ui.so usr/lib/qnadmin/libqn_lib_db.so \
  usr/lib/qnadmin/libqn_lib_grid.so usr/lib/qnadmin/libqn_lib_suite.so usr/lib/qnadmin/libqn_app.so \
  usr/lib/qnadmin/libqn_db.so; do
  [ -e "$root/$f" ] || fail "missing /$f"
done
grep -qx 'Exec=qnadmin' "$root/usr/share/applications/qnadmin.desktop" || fail "desktop entry does not start qnadmin"
grep -qx 'Icon=qnadmin' "$root/usr/share/applications/qnadmin.desktop" || fail "desktop entry names no icon"
if command -v desktop-file-validate >/dev/null 2>&1; then
  desktop-file-validate "$root/usr/share/applications/qnadmin.desktop"
fi

echo "== run paths"
for f in "$root"/usr/bin/qnadmin "$root"/usr/bin/qnadmin-demodb "$libdir"/*.so; do
  runpath=$(readelf -d "$f" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p')
  case "$f" in
  */bin/*) want='$ORIGIN/../lib/qnadmin' ;;
  *) want='$ORIGIN' ;;
  esac
  [ "$runpath" = "$want" ] || fail "$(basename "$f"): RUNPATH '$runpath', expected '$want'"
done
# Without any help from the environment, the unpacked programs load the unpacked libraries.
while read -r name _ path _; do
  [ "$(dirname "$(realpath -m "$path")")" = "$(realpath "$libdir")" ] || fail "qnadmin loads $name from $path"
done < <(env -u LD_LIBRARY_PATH ldd "$root/usr/bin/qnadmin" | grep 'libqn_')

echo "== demo database and program start"
export LD_LIBRARY_PATH=$libdir${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}
export HOME=$work/home XDG_CONFIG_HOME=$work/home/config XDG_DATA_HOME=$work/home/data
export XDG_RUNTIME_DIR=$work/home/runtime QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 LC_ALL=C.UTF-8
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
demo=$work/demo
"$root/usr/bin/qnadmin-demodb" "$demo/quoran-demo.sqlite" "$demo/public/Jyvanto/QUORAN.ini" "$demo"
status=0
output=$(cd "$work" && QUORAN_PUBLIC_DIR=$demo/public QNADMIN_QUIT_WHEN_SHOWN=1 \
  timeout 120 "$root/usr/bin/qnadmin" /U=ADMIN /P=demo 2>"$work/qnadmin.err") || status=$?
echo "$output"
[ "$status" -eq 0 ] || { cat "$work/qnadmin.err" >&2; fail "qnadmin ended with status $status"; }
grep -qx 'main window shown: QUORAN Admin' <<<"$output" || { cat "$work/qnadmin.err" >&2; fail "main window not shown"; }
echo "package test: passed"
