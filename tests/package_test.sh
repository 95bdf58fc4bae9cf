#!/bin/sh
# Installs the program with cmake --install into a scratch root; validates the launcher and the
# AppStream file, printing the validator's report; builds the .deb and its -dbgsym package with
# dpkg-buildpackage from a copy of the tracked sources, requires lintian to find nothing to
# report, checks the package's files, its dependencies and that its binary is stripped, with no
# RUNPATH, then starts the packaged program on a private X server.
set -eu
build=$1
source_dir=$(cd "$(dirname "$0")/.." && pwd)
tests_dir=$source_dir/tests
# shellcheck source=tests/x11_display.sh
. "$source_dir/tests/x11_display.sh"
app_id=org.treelist.treelist
installed="
/usr/bin/treelist
/usr/share/applications/$app_id.desktop
/usr/share/icons/hicolor/scalable/apps/$app_id.svg
/usr/share/icons/hicolor/16x16/apps/$app_id.png
/usr/share/icons/hicolor/24x24/apps/$app_id.png
/usr/share/icons/hicolor/32x32/apps/$app_id.png
/usr/share/icons/hicolor/48x48/apps/$app_id.png
/usr/share/metainfo/$app_id.metainfo.xml
/usr/share/man/man1/treelist.1"

fail() { echo "$*"; exit 1; }

# cmake --install
DESTDIR="$work/installed" cmake --install "$build" --prefix /usr >/dev/null
for file in $installed; do
    [ -f "$work/installed$file" ] || fail "cmake --install did not install $file"
done
desktop=$work/installed/usr/share/applications/$app_id.desktop
metainfo=$work/installed/usr/share/metainfo/$app_id.metainfo.xml
desktop-file-validate "$desktop"
# The launcher and the software centre call the program by one name, and in Russian by the
# window's caption.
entry() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(entry 'Name\[ru\]')" = "$title" ] || fail "the launcher's Russian name is not the caption"
grep -qxF "  <name>$(entry Name)</name>" "$metainfo" ||
    fail "the AppStream name is not the launcher's, $(entry Name)"
grep -qxF "  <name xml:lang=\"ru\">$title</name>" "$metainfo" ||
    fail "the AppStream Russian name is not the caption"
# The AppStream file, validated as lintian validates it, over the installed tree, the whole
# report shown. The program has no homepage, and none is made up for it: from AppStream 1.0
# on that is a warning (debian/treelist.lintian-overrides says so to lintian); any other
# warning or error fails.
appstreamcli validate-tree --no-net --pedantic --explain "$work/installed" >"$work/appstream.log" 2>&1 ||
    true
echo "appstreamcli validate-tree --pedantic ($(appstreamcli --version)):"
cat "$work/appstream.log"
grep -E '^ *[EW]: ' "$work/appstream.log" | grep -v ': url-homepage-missing$' &&
    fail "the AppStream file does not validate"
grep -qE '^. Validation (was successful|failed)' "$work/appstream.log" ||
    fail "appstreamcli validated nothing"

# The .deb, built as Debian builds a package, from the tracked sources alone.
mkdir -p "$work/package/treelist"
git -C "$source_dir" ls-files -z | (cd "$source_dir" && tar --null -T - -cf -) |
    tar -xf - -C "$work/package/treelist"
# Committed there, so that git can tell afterwards what the build left behind.
git -C "$work/package/treelist" init --quiet
git -C "$work/package/treelist" add --all
git -C "$work/package/treelist" -c user.name=test -c user.email=test@treelist.invalid \
    commit --quiet --message "the tracked sources"
(cd "$work/package/treelist" && dpkg-buildpackage -b -us -uc >"$work/package/build.log" 2>&1) ||
    { tail -n 40 "$work/package/build.log"; fail "dpkg-buildpackage failed"; }
# Each release's package is named for it.
version=1.0+deb$(. /etc/os-release && echo "$VERSION_ID")
deb=$work/package/treelist_${version}_amd64.deb
dbgsym=$work/package/treelist-dbgsym_${version}_amd64.deb
changes=$work/package/treelist_1.0_amd64.changes
for file in "$deb" "$dbgsym" "$changes"; do
    [ -f "$file" ] || fail "dpkg-buildpackage made no $(basename "$file"): $(ls "$work/package")"
done
[ "$(dpkg-deb -f "$dbgsym" Depends)" = "treelist (= $version)" ] ||
    fail "the -dbgsym package depends on $(dpkg-deb -f "$dbgsym" Depends), not on its treelist"
# Anything lintian says, even at its pedantic and informational levels, fails.
lintian -I -E --pedantic "$deb" "$dbgsym" "$changes" >"$work/lintian.log" 2>&1 ||
    { cat "$work/lintian.log"; fail "lintian failed"; }
grep -v 'running with root privileges' "$work/lintian.log" >"$work/lintian.tags" || true
echo "lintian -I -E --pedantic on $(basename "$deb"), $(basename "$dbgsym") and $(basename "$changes"):"
if [ -s "$work/lintian.tags" ]; then
    cat "$work/lintian.tags"
    fail "lintian found the above"
fi
echo "(nothing to report)"
# The build leaves nothing in the checkout that git does not ignore.
leftovers=$(git -C "$work/package/treelist" status --porcelain)
[ -z "$leftovers" ] || fail "the build left files in the checkout that git does not ignore: $leftovers"
# In the package the man page is compressed, as Debian keeps it.
installed=$(echo "$installed" | sed 's|/treelist\.1$|/treelist.1.gz|')
installed="$installed
/usr/share/doc/treelist/copyright
/usr/share/doc/treelist/changelog.gz"
# Where the AppStream is 1.0 or later, lintian's override for the missing homepage.
appstreamcli --version | grep -q 'version: [1-9]' && installed="$installed
/usr/share/lintian/overrides/treelist"
files=$(dpkg-deb -c "$deb" | awk '{ print $6 }' | sed 's|^\.||')
for file in $installed; do
    echo "$files" | grep -qx "$file" || fail "the package lacks $file"
done
unexpected=$(echo "$files" | grep -v '/$' | grep -vx -F "$installed" || true)
[ -z "$unexpected" ] || fail "the package holds files it should not: $unexpected"
depends=$(dpkg-deb -f "$deb" Depends)
for package in libc6 libqt6widgets6 libqt6gui6 libqt6core6 libstdc++6 fonts-wine; do
    echo "$depends" | grep -q "$package" || fail "Depends lacks $package: $depends"
done
recommends=$(dpkg-deb -f "$deb" Recommends)
for package in qt6-wayland qt6-translations-l10n; do
    echo "$recommends" | grep -q "$package" || fail "Recommends lacks $package: $recommends"
done

dpkg-deb -x "$deb" "$work/root"
binary=$work/root/usr/bin/treelist
file "$binary" | grep -q ', stripped' || fail "the packaged binary is not stripped: $(file "$binary")"
! readelf -d "$binary" | grep -q -E 'RUNPATH|RPATH' || fail "the packaged binary has a RUNPATH"
dpkg-deb -c "$dbgsym" >"$work/dbgsym.files"
grep -q '/usr/lib/debug/\.build-id/.*\.debug$' "$work/dbgsym.files" ||
    fail "the -dbgsym package holds no debugging symbols"

# The packaged program runs and shows its window.
"$work/root/usr/bin/treelist" &
app=$!
window=$(wait_window)
[ -n "$window" ] || fail "the installed program showed no window"
# A dock ties the window to its launcher by the class of the window.
class=$(xprop -id "$window" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = ".*", "\(.*\)"$/\1/p')
[ "$class" = "$(entry StartupWMClass)" ] ||
    fail "the window's class is '$class', the launcher's StartupWMClass '$(entry StartupWMClass)'"
close_window || fail "the installed program exited with status $?"
echo "installed, packaged ($(basename "$deb")), started and closed; Depends: $depends"
