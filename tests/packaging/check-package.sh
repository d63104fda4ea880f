#!/usr/bin/env bash
# Installs the build into a temporary prefix, makes the Debian package with CPack and installs that
# into a scratch root with dpkg, then checks what a player's machine would get: the files and their
# places, the menu entry, the icon, the declared dependencies, and a program that starts and draws
# the game's pictures from where the package put them.
# Usage: check-package.sh BUILD_DIR VERSION, with CMAKE and CPACK naming the build's own tools if
# they are not the ones on the PATH. Nothing is installed on this machine.
set -euo pipefail

build=$1
version=$2
cmake=${CMAKE:-cmake}
cpack=${CPACK:-cpack}

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

for tool in desktop-file-validate xmllint dpkg-shlibdeps file objdump fakeroot; do
    command -v "$tool" >/dev/null || fail "$tool is missing: tools/install-deps.sh installs it"
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The package's files, as paths under the prefix, and nothing else: the program, its menu entry, icon
# and copyright, and every picture of the source's assets folder.
source=$(cd "$(dirname "$0")/../.." && pwd)
expected_files=$( (printf '%s\n' bin/idle-rpg share/applications/idle-rpg.desktop share/doc/idle-rpg/copyright \
    share/icons/hicolor/scalable/apps/idle-rpg.svg
    cd "$source/assets" && find . -name '*.svg' | sed 's|^\./|share/idle-rpg/assets/|') | LC_ALL=C sort)

files_under() {
    (cd "$1" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)
}

# dpkg on a scratch root, logging there too, not to the machine's log; as a user, under fakeroot so
# that files can be given to root. dpkg refuses to start without ldconfig on its PATH, and a user's
# PATH often has no sbin folder.
scratch_dpkg() {
    local dpkg=(env "PATH=/usr/local/sbin:/usr/sbin:/sbin:$PATH" dpkg --root="$work/root"
        --log="$work/root/var/log/dpkg.log")
    if [[ $(id -u) -eq 0 ]]; then
        "${dpkg[@]}" "$@"
    else
        fakeroot "${dpkg[@]}" --force-not-root "$@"
    fi
}

echo "== cmake --install into a temporary prefix"
"$cmake" --install "$build" --prefix "$work/prefix" >/dev/null
[[ $(files_under "$work/prefix") == "$expected_files" ]] ||
    fail "installed files differ from the expected ones:"$'\n'"$(files_under "$work/prefix")"
[[ -x $work/prefix/bin/idle-rpg ]] || fail "bin/idle-rpg is not executable"

echo "== the menu entry"
entry=$work/prefix/share/applications/idle-rpg.desktop
desktop-file-validate "$entry" || fail "desktop-file-validate refuses the entry"
# The keys of the [Desktop Entry] group, one KEY=VALUE a line.
entry_keys=$(awk '/^\[/ { group = $0; next } group == "[Desktop Entry]" && /=/' "$entry")
key() {
    awk -v key="$1" 'index($0, key "=") == 1 { print substr($0, length(key) + 2); exit }' <<<"$entry_keys"
}
for pair in "Type=Application" "Name=挂机RPG" "Name[zh_CN]=挂机RPG" "Exec=idle-rpg" "Icon=idle-rpg" \
    "Terminal=false"; do
    grep -qxF "$pair" <<<"$entry_keys" || fail "the entry lacks $pair"
done
[[ ";$(key Categories)" == *";Game;"* ]] || fail "the entry is not in the Game category: $(key Categories)"

echo "== the icon"
icon=$work/prefix/share/icons/hicolor/scalable/apps/idle-rpg.svg
xmllint --noout "$icon" || fail "the icon is not well-formed XML"
[[ $(xmllint --xpath 'local-name(/*)' "$icon") == svg &&
    $(xmllint --xpath 'namespace-uri(/*)' "$icon") == http://www.w3.org/2000/svg ]] ||
    fail "the icon's root is not an SVG element"
view_box=$(xmllint --xpath 'string(/*/@viewBox)' "$icon")
read -r _ _ box_width box_height <<<"$view_box"
[[ -n $box_width && $box_width == "$box_height" ]] || fail "the icon is not square: viewBox '$view_box'"
# A theme icon stands alone: it may point at nothing outside itself.
[[ $(xmllint --xpath 'count(//@*[local-name()="href"])' "$icon") == 0 ]] ||
    fail "the icon refers to other files"

echo "== cpack -G DEB"
"$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$work/cpack" >"$work/cpack.log" 2>&1 ||
    fail "cpack failed:"$'\n'"$(cat "$work/cpack.log")"
debs=("$work"/cpack/*.deb)
((${#debs[@]} == 1)) || fail "cpack made ${#debs[@]} packages"
deb=${debs[0]}
arch=$(dpkg --print-architecture)
[[ $(basename "$deb") == "idle-rpg_${version}-1_${arch}.deb" ]] ||
    fail "unexpected file name $(basename "$deb")"

echo "== the control data"
field() {
    dpkg-deb --field "$deb" "$1"
}
[[ $(field Package) == idle-rpg ]] || fail "Package: $(field Package)"
[[ $(field Version) == "${version}-1" ]] || fail "Version: $(field Version)"
[[ $(field Architecture) == "$arch" ]] || fail "Architecture: $(field Architecture)"
[[ $(field Section) == games ]] || fail "Section: $(field Section)"
[[ -n $(field Maintainer) ]] || fail "no Maintainer"
[[ $(field Description) == 挂机RPG* ]] || fail "Description: $(field Description)"
depends=$(field Depends)
echo "Depends: $depends"
echo "Recommends: $(field Recommends)"
# Package names only, one a line, every alternative included.
names_of() {
    tr ',|' '\n\n' <<<"$1" | sed 's/(.*)//; s/:any//; s/[[:space:]]//g' | grep -v '^$' | LC_ALL=C sort -u
}
declared=$(names_of "$depends")

# Every library the program links, found the way the loader finds it, is owned by a package that
# the package depends on; apart from those only the Chinese font is asked for.
owner_of() {
    local path=$1 candidate
    for candidate in "$path" "$(readlink -f "$path")"; do
        # Debian's merged /usr: dpkg knows a library by the name its package ships it under.
        for candidate in "$candidate" "${candidate#/usr}" "/usr$candidate"; do
            if dpkg-query --search "$candidate" >"$work/owner" 2>/dev/null; then
                cut -d: -f1 "$work/owner" | head -n1
                return
            fi
        done
    done
    fail "no package owns $path"
}
program=$work/prefix/bin/idle-rpg
needed=$(objdump -p "$program" | awk '$1 == "NEEDED" { print $2 }')
[[ -n $needed ]] || fail "the program links no library"
! objdump -p "$program" | grep -qE '^ *(RPATH|RUNPATH) ' ||
    fail "the program looks for libraries in folders of its own"
owners=$(for soname in $needed; do
    path=$(ldd "$program" | awk -v soname="$soname" '$1 == soname { print $3 }')
    [[ $path == /* ]] || fail "the loader does not find $soname"
    owner_of "$path"
done | LC_ALL=C sort -u)
expected_depends=$(printf '%s\n' $owners fonts-wqy-microhei fonts-noto-cjk qt6-translations-l10n | LC_ALL=C sort -u)
[[ $declared == "$expected_depends" ]] ||
    fail "Depends names"$'\n'"$declared"$'\n'"but the program's libraries, the font and Qt's Chinese texts need"$'\n'"$expected_depends"
[[ $depends == *"fonts-wqy-microhei | fonts-noto-cjk"* ]] || fail "the font is not asked for"
! grep -q -- '-dev$' <<<"$declared" || fail "a development package among the dependencies"
[[ $(names_of "$(field Recommends)") == *qt6-wayland* ]] || fail "Qt's Wayland plugin is not recommended"

echo "== the data: owners, modes, and the same files as cmake --install"
while read -r mode owner _ _ _ path; do
    [[ $owner == root/root ]] || fail "$path belongs to $owner"
    case $mode in
        d*) [[ $mode == drwxr-xr-x ]] ;;
        *) [[ $path == ./usr/bin/* && $mode == -rwxr-xr-x || $path != ./usr/bin/* && $mode == -rw-r--r-- ]] ;;
    esac || fail "$path has mode $mode"
done < <(dpkg-deb --contents "$deb")
dpkg-deb --extract "$deb" "$work/extracted"
[[ $(files_under "$work/extracted/usr") == "$expected_files" ]] ||
    fail "the package's files differ from the expected ones:"$'\n'"$(files_under "$work/extracted")"
for file in share/applications/idle-rpg.desktop share/doc/idle-rpg/copyright \
    share/icons/hicolor/scalable/apps/idle-rpg.svg; do
    cmp -s "$work/prefix/$file" "$work/extracted/usr/$file" || fail "$file differs from the installed one"
done
file --brief "$work/extracted/usr/bin/idle-rpg" | grep -q ', stripped' ||
    fail "the packaged program keeps its symbols"

echo "== dpkg --root: install into a scratch root, run, remove"
# The scratch root knows, from this machine, the packages that the dependencies name, so dpkg
# itself judges the declared versions against real ones, as on a machine that has them.
mkdir -p "$work/root/var/lib/dpkg/info" "$work/root/var/lib/dpkg/updates" "$work/root/var/lib/dpkg/triggers" \
    "$work/root/var/log"
for name in $declared; do
    dpkg-query --show --showformat='${db:Status-Abbrev}' "$name" 2>/dev/null | grep -q '^ii' || continue
    dpkg-query --show --showformat='Package: ${Package}\nStatus: install ok installed\nPriority: optional
Maintainer: ${Maintainer}\nArchitecture: ${Architecture}\nVersion: ${Version}\nDescription: stand-in\n\n' \
        "$name" >>"$work/root/var/lib/dpkg/status"
    : >"$work/root/var/lib/dpkg/info/$name.list"
done
scratch_dpkg --install "$deb" >"$work/dpkg.log" 2>&1 ||
    fail "dpkg --install failed:"$'\n'"$(cat "$work/dpkg.log")"
! grep -qiE 'warning|error' "$work/dpkg.log" || fail "dpkg --install complained:"$'\n'"$(cat "$work/dpkg.log")"
[[ $(dpkg-query --root="$work/root" --show --showformat='${db:Status-Abbrev}' idle-rpg) == "ii " ]] ||
    fail "the package is not installed and configured in the scratch root"
[[ $(files_under "$work/root/usr") == "$expected_files" ]] || fail "the scratch root holds other files"
[[ $("$work/root/usr/bin/$(key Exec)" --version) == "idle-rpg $version" ]] ||
    fail "the installed program does not start"

# The installed window draws the pictures the package put beside it: no word of missing pictures in
# its log, and its equipment tab (six empty slots, each its picture dimmed) is not the one the same
# program draws where it finds none.
screenshot() {
    QT_QPA_PLATFORM=offscreen "$1" --screenshot "$2.png" --tab 1 --frames 5 --seed 1 --data-dir "$2" \
        >"$2.out" 2>&1 || fail "$1 takes no screenshot:"$'\n'"$(cat "$2.out")"
}
screenshot "$work/root/usr/bin/idle-rpg" "$work/installed"
! grep -q '找不到游戏的图片' "$work/installed/idle-rpg-screenshot.log" ||
    fail "the installed program finds no pictures:"$'\n'"$(grep '找不到游戏的图片' "$work/installed/idle-rpg-screenshot.log")"
mkdir -p "$work/bare/bin"
cp "$work/root/usr/bin/idle-rpg" "$work/bare/bin/"
screenshot "$work/bare/bin/idle-rpg" "$work/bare-run"
grep -q '找不到游戏的图片' "$work/bare-run/idle-rpg-screenshot.log" || fail "a program without pictures says nothing"
! cmp -s "$work/installed.png" "$work/bare-run.png" || fail "the installed window shows no pictures"
scratch_dpkg --remove idle-rpg >"$work/dpkg.log" 2>&1 ||
    fail "dpkg --remove failed:"$'\n'"$(cat "$work/dpkg.log")"
[[ ! -e $work/root/usr ]] || fail "removing the package left:"$'\n'"$(find "$work/root/usr")"
grep -q ' status not-installed idle-rpg:' "$work/root/var/log/dpkg.log" || fail "dpkg logged no removal"

echo "the package is complete"
