#!/usr/bin/env bash
# package-test.sh <source folder> <package build folder>
# Builds the Debian package as the README says (scripts/package: an optimised build of the shipped
# programs in a folder of its own), checks its contents, its build and lintian's verdict, unpacks it
# into a temporary root and starts the unpacked qnadmin there, offscreen, with an INI that names no
# folder and a read-only program folder; the program's test hook QNADMIN_QUIT_WHEN_SHOWN makes it
# close its main window once shown.
set -euo pipefail
src=$(cd "$1" && pwd)
mkdir -p "$2"
build=$(cd "$2" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/qnadmin-package.XXXXXX")
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT

fail() {
  echo "package test: $*" >&2
  exit 1
}

# Warnings lintian gives that the package cannot avoid, each with its reason (none at present).
lintian_accepted=()

echo "== scripts/package (build folder $build)"
rm -f "$build"/qnadmin_*.deb
start=$SECONDS
QNADMIN_PACKAGE_DIR=$build "$src/scripts/package" >"$work/package.log" 2>&1 ||
  { cat "$work/package.log" >&2; fail "scripts/package failed"; }
echo "built in $((SECONDS - start)) s"
shopt -s nullglob
debs=("$build"/qnadmin_*.deb)
[ ${#debs[@]} -eq 1 ] || fail "expected one qnadmin_*.deb, found: ${debs[*]-none}"
deb=${debs[0]}
echo "$(basename "$deb"): $(du -k "$deb" | cut -f1) KiB"

echo "== optimised build"
grep -qx 'CMAKE_BUILD_TYPE:STRING=Release' "$build/CMakeCache.txt" || fail "the package build is not a Release build"
grep -q '^CMAKE_CXX_FLAGS:STRING=.*-O2' "$build/CMakeCache.txt" || fail "the package build is not compiled with -O2"
# CMake's Release flags come after Debian's: an -O there would override -O2.
if grep -E '^CMAKE_(CXX|C)_FLAGS_RELEASE:STRING=.*-O' "$build/CMakeCache.txt"; then
  fail "the package build's Release flags override Debian's -O2"
fi

echo "== control fields"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for p in libqt6widgets6 libqt6sql6 libqt6sql6-sqlite libqt6sql6-mysql libqt6sql6-odbc libquazip1-qt6-1 \
  libsqlite3-0 qt6-translations-l10n; do
  grep -Eq "(^|, )$p( |,|$)" <<<"$depends" || fail "Depends lacks $p"
done
[ "$(dpkg-deb -f "$deb" Package)" = qnadmin ] || fail "package name is not qnadmin"
version=$(dpkg-deb -f "$deb" Version)
maintainer=$(dpkg-deb -f "$deb" Maintainer)
echo "Maintainer: $maintainer"
grep -Eq '<[^@<>]+@[a-z0-9-]+(\.[a-z0-9-]+)+>$' <<<"$maintainer" || fail "maintainer address is no mail address"
! grep -Eqi '@(localhost|example\.)' <<<"$maintainer" || fail "maintainer address cannot receive mail"

echo "== maintainer scripts"
dpkg-deb -e "$deb" "$work/control"
! grep -l ldconfig "$work"/control/* || fail "a maintainer script calls ldconfig for the private libraries"

echo "== contents"
dpkg-deb -x "$deb" "$work/root"
root=$work/root
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
libdir=$root/usr/lib/$multiarch/qnadmin
doc=$root/usr/share/doc/qnadmin
for f in usr/bin/qnadmin usr/bin/qnadmin-demodb usr/share/man/man1/qnadmin.1.gz \
  usr/share/man/man1/qnadmin-demodb.1.gz usr/share/doc/qnadmin/copyright usr/share/doc/qnadmin/changelog.gz \
  usr/share/doc/qnadmin/README.md usr/share/doc/qnadmin/docs/admin-guide.md; do
  [ -f "$root/$f" ] || fail "missing /$f"
done
for lib in formats ui db grid suite; do
  [ -f "$libdir/libqn_lib_$lib.so" ] || fail "missing libqn_lib_$lib.so in /usr/lib/$multiarch/qnadmin"
done
for lib in app db paramtree tools dialogs admin; do
  [ -f "$libdir/libqn_$lib.so" ] || fail "missing libqn_$lib.so in /usr/lib/$multiarch/qnadmin"
done
# The program needs a user and a password on its command line, which a menu cannot give.
desktop=$(find "$root" -name '*.desktop')
[ -z "$desktop" ] || fail "the package ships a desktop entry that cannot start the program: $desktop"
# The changelog's newest entry is this version's.
top=$(zcat "$doc/changelog.gz" | head -1)
[[ $top == "qnadmin ($version) "* ]] || fail "changelog starts with '$top', not version $version"
# Every picture and page the README and the guide link to lies in the package.
for page in "$doc/README.md" "$doc/docs/admin-guide.md"; do
  while read -r link; do
    [ -e "$(dirname "$page")/$link" ] || fail "$(basename "$page") links to $link, which the package lacks"
  done < <(grep -o '](\([^):]*\))' "$page" | sed 's/^](\([^#)]*\).*$/\1/' | grep -v '^$' || true)
done
# The man page names every switch the program knows.
switches=$(grep -ho '"/[A-Z]\+=\?"' "$src/app/CommandLine.cpp" "$src/app/MainPageTable.cpp" | tr -d '"' | sort -u)
[ -n "$switches" ] || fail "no command-line switches found in the sources"
for s in $switches; do
  zcat "$root/usr/share/man/man1/qnadmin.1.gz" | grep -qF -- "$s" || fail "the man page does not name $s"
done

echo "== build paths and stripping"
for f in $(find "$root" -type f); do
  if strings -a "$f" | grep -qF -e "$src" -e "$build"; then
    fail "$(realpath --relative-to="$root" "$f") names a folder of the build machine"
  fi
done
elves=("$root"/usr/bin/qnadmin "$root"/usr/bin/qnadmin-demodb "$libdir"/*.so)
for f in "${elves[@]}"; do
  ! readelf -S "$f" | grep -Eq '\.(symtab|debug_info)\b' || fail "$(basename "$f") is not stripped"
  # Qt's checks (Q_ASSERT) are compiled in only without optimisation (QT_NO_DEBUG unset).
  ! nm -D --undefined-only "$f" | grep -q qt_assert || fail "$(basename "$f") carries Qt's debug checks"
done

echo "== run paths"
for f in "${elves[@]}"; do
  runpath=$(readelf -d "$f" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p')
  case "$f" in
  */bin/*) want="\$ORIGIN/../lib/$multiarch/qnadmin" ;;
  *) want='$ORIGIN' ;;
  esac
  [ "$runpath" = "$want" ] || fail "$(basename "$f"): RUNPATH '$runpath', expected '$want'"
done
# Without any help from the environment, the unpacked programs load the unpacked libraries.
while read -r name _ path _; do
  [ "$(dirname "$(realpath -m "$path")")" = "$(realpath "$libdir")" ] || fail "qnadmin loads $name from $path"
done < <(env -u LD_LIBRARY_PATH ldd "$root/usr/bin/qnadmin" | grep 'libqn_')

echo "== lintian"
suppress=()
for entry in "${lintian_accepted[@]}"; do suppress+=("${entry%%:*}"); done
lintian_args=(--fail-on error,warning --display-info)
[ ${#suppress[@]} -eq 0 ] || lintian_args+=(--suppress-tags "$(IFS=,; echo "${suppress[*]}")")
lintian "${lintian_args[@]}" "$deb" || fail "lintian found errors or warnings"

echo "== program start with an INI that names no folder, program folder read-only"
export HOME=$work/home XDG_CONFIG_HOME=$work/home/config XDG_DATA_HOME=$work/home/data
export XDG_RUNTIME_DIR=$work/home/runtime QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 LC_ALL=C.UTF-8
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
"$root/usr/bin/qnadmin-demodb" "$work/demo/quoran-demo.sqlite" "$work/demo/QUORAN.ini" "$work/demo" >/dev/null
mkdir -p "$work/public/Jyvanto"
printf '[Options]\r\nDatabaseDriverName=SQLITE\r\nDatabaseName=%s\r\n' "$work/demo/quoran-demo.sqlite" \
  >"$work/public/Jyvanto/QUORAN.ini"
chmod -R a-w "$root"
before=$(find "$root" | sort)
status=0
output=$(cd "$work" && QUORAN_PUBLIC_DIR=$work/public QNADMIN_QUIT_WHEN_SHOWN=1 \
  timeout 120 "$root/usr/bin/qnadmin" /U=ADMIN /P=demo 2>"$work/qnadmin.err") || status=$?
echo "$output"
[ "$status" -eq 0 ] || { cat "$work/qnadmin.err" >&2; fail "qnadmin ended with status $status"; }
grep -qx 'main window shown: QUORAN Admin' <<<"$output" || { cat "$work/qnadmin.err" >&2; fail "main window not shown"; }
[ "$(find "$root" | sort)" = "$before" ] || fail "the program wrote into its own folder"
profile=$XDG_DATA_HOME/Jyvanto/User/ADMIN/ADMIN.JUP
grep -q '^\[FrmMainQnAdminPos\]' "$profile" 2>/dev/null || fail "no window placement kept in $profile"
echo "profile: ${profile#"$work"/}"
echo "package test: passed"
