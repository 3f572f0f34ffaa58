# shellcheck shell=bash
# Qt and libjpeg-turbo for 64-bit Windows, built from Debian 13's source packages with its mingw-w64
# compilers (GCC 14) into a cache outside the repository (PIPECALC_WINDOWS_CACHE, by default
# ~/.cache/pipecalc-windows) and reused while the versions and the recipe match; with them, what
# the packages' third-party notices are made from (their licences and sources). Sourced from the
# repository's root on Debian 13, where tools/windows/on-debian-13 runs tools/windows/build; leaves
# the CMake arguments for a Windows build in `windows_cmake_args`, and in `qt_prefix` and
# `runtime_folder` the Windows Qt and the compiler's runtime DLLs that the program runs with.

toolchain=$PWD/cmake/mingw-w64-x86_64.cmake
# The project's changes to Qt's source, each a patch with its reason.
qt_patches=("$PWD"/tools/windows/qt6-base-*.patch)
jobs=$(nproc)
source tools/windows/source-entries.sh

# What Qt is built with. The host tools (moc, uic, rcc) are Debian's own, so the sources must be
# of their very version.
qt_version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev-tools)
compiler_version=$(dpkg-query -W -f='${Version}' g++-mingw-w64-x86-64-posix)
mingw_version=$(dpkg-query -W -f='${Version}' mingw-w64-x86-64-dev)
qt_features=(
    # A unity build compiles Qt's sources a batch at a time: 1662 s of processor time where one
    # at a time took 2654 (on this machine), most of the Windows build's cost on a machine of 2 cores.
    -release -shared -nomake tests -nomake examples -unity-build
    -no-opengl -no-dbus -no-pkg-config -no-icu -no-glib -no-freetype
    -qt-zlib -qt-libpng -no-libjpeg -qt-pcre -qt-doubleconversion -qt-harfbuzz
    -no-feature-sql -no-feature-network -no-feature-xml -no-feature-printsupport
    -no-feature-concurrent -no-feature-tabletevent -no-feature-vulkan -no-feature-gif
    -no-feature-ico -no-feature-androiddeployqt
    # Qt's DirectWrite font database needs Direct2D's headers; the GDI one is what Windows' own
    # controls use anyway.
    -no-feature-direct2d -no-feature-directwrite3
)
jpeg_options=(-DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_JPEG8=OFF)
recipe=$(printf '%s\n' "${qt_features[@]}" "${jpeg_options[@]}" "mingw-w64 $mingw_version" |
    cat - "$toolchain" "${qt_patches[@]}" | sha256sum | cut -c1-12)
cache=${PIPECALC_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/pipecalc-windows}

# Downloads a Debian source package of the given version into a fresh folder and unpacks it there
# with its patches applied; prints the unpacked folder.
unpack_source() {
    local package=$1 version=$2 into=$3
    rm -rf "$into"
    mkdir -p "$into"
    (cd "$into" && apt-get source -qq "$package=$version" >/dev/null 2>&1) ||
        (cd "$into" && apt-get source "$package=$version") >&2 || return 1
    find "$into" -mindepth 1 -maxdepth 1 -type d
}

# The cache folder for a libjpeg-turbo version: the versions and the recipe name it.
prefix_for() {
    echo "$cache/qt-${qt_version#*:}_jpeg-${1#*:}_mingw-${compiler_version#*:}_$recipe"
}

# The newest libjpeg-turbo of the archive, unless its source cannot be had (Debian 12's then).
ensure_source_entries
newest_jpeg=$(apt-cache showsrc libjpeg-turbo | sed -n 's/^Version: //p' | sort -V | tail -1)
jpeg_version=$newest_jpeg
if [ ! -f "$(prefix_for "$jpeg_version")/complete" ]; then
    probe=$(mktemp -d)
    (cd "$probe" && apt-get source -qq --download-only "libjpeg-turbo=$jpeg_version" >/dev/null 2>&1) ||
        jpeg_version=$jpeg_fallback_version
    rm -rf "$probe"
fi
prefix=$(prefix_for "$jpeg_version")
qt_prefix=$prefix/qt
jpeg_prefix=$prefix/libjpeg-turbo
runtime_folder=$prefix/runtime
notices_folder=$prefix/notices

# Where a source package came from: its files, with their SHA-256 sums, as Debian's archive and
# snapshot.debian.org keep them.
describe_source() {
    local package=$1 version=$2 work=$3
    printf '%s %s\n' "$package" "$version"
    (cd "$work" && find . -maxdepth 1 -type f \( -name '*.dsc' -o -name '*.tar.*' \) -printf '%f\n' |
        LC_ALL=C sort | xargs sha256sum)
}

build_libjpeg_turbo() {
    local work=$prefix/work/libjpeg-turbo source
    source=$(unpack_source libjpeg-turbo "$jpeg_version" "$work")
    cmake -S "$source" -B "$work/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$jpeg_prefix" "${jpeg_options[@]}" \
        -DCMAKE_ASM_NASM_COMPILER=nasm -Wno-dev >"$work/configure.log"
    cmake --build "$work/build" -j"$jobs" >"$work/build.log"
    cmake --install "$work/build" >/dev/null
    describe_source libjpeg-turbo "$jpeg_version" "$work" >"$notices_folder/libjpeg-turbo.source"
    printf '%s\n' "${jpeg_options[@]}" >"$notices_folder/libjpeg-turbo.configure"
    cp "$source/LICENSE.md" "$notices_folder/libjpeg-turbo.LICENSE.md"
    cp "$source/README.ijg" "$notices_folder/libjpeg-turbo.README.ijg"
    cp "$source/debian/copyright" "$notices_folder/libjpeg-turbo.copyright"
}

build_qt() {
    local work=$prefix/work/qt6-base source
    source=$(unpack_source qt6-base "$qt_version" "$work")
    local change
    for change in "${qt_patches[@]}"; do
        patch -d "$source" -p1 --quiet <"$change"
    done
    mkdir -p "$work/build"
    (cd "$work/build" &&
        "$source/configure" -prefix "$qt_prefix" -xplatform win32-g++ -qt-host-path /usr \
            "${qt_features[@]}" -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
            -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake >"$work/configure.log" 2>&1) ||
        { tail -40 "$work/configure.log"; return 1; }
    cmake --build "$work/build" -j"$jobs" >"$work/build.log" 2>&1 || { tail -40 "$work/build.log"; return 1; }
    cmake --install "$work/build" >/dev/null
    describe_source qt6-base "$qt_version" "$work" >"$notices_folder/qt6-base.source"
    printf '%s\n' "${qt_features[@]}" >"$notices_folder/qt6-base.configure"
    cat "${qt_patches[@]}" >"$notices_folder/qt6-base.patch"
    cp "$source/debian/copyright" "$notices_folder/qt6-base.copyright"
    cp "$source/LICENSES/LGPL-3.0-only.txt" "$source/LICENSES/GPL-3.0-only.txt" "$notices_folder/"
}

# The compiler's runtime DLLs that the program and Qt are linked against, with the copyright files
# of their packages, beside Qt: the tests run with them where the compiler is not installed.
copy_runtime() {
    local dll package
    mkdir -p "$runtime_folder"
    for dll in libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll; do
        dll=$(realpath "$(x86_64-w64-mingw32-g++-posix -print-file-name="$dll")")
        cp "$dll" "$runtime_folder/"
        package=$(dpkg-query -S "$dll" | cut -d: -f1)
        printf '%s %s\n' "$package" "$(dpkg-query -W -f='${source:Package} ${source:Version}' "$package")" \
            >>"$notices_folder/runtime.packages"
        cp -L "/usr/share/doc/$package/copyright" "$notices_folder/$package.copyright"
    done
    sort -u -o "$notices_folder/runtime.packages" "$notices_folder/runtime.packages"
    echo "$compiler_version" >"$notices_folder/compiler.version"
}

if [ ! -f "$prefix/complete" ]; then
    [ "$jpeg_version" = "$newest_jpeg" ] ||
        echo "libjpeg-turbo $newest_jpeg's source does not download: $jpeg_version's is built instead"
    echo "Building Qt $qt_version and libjpeg-turbo $jpeg_version for Windows into $prefix"
    rm -rf "$prefix"
    mkdir -p "$prefix" "$notices_folder"
    build_libjpeg_turbo
    build_qt
    copy_runtime
    # The sources and build trees are not needed again; only the installed prefixes are.
    rm -rf "$prefix/work"
    touch "$prefix/complete"
fi

# Qt's own texts in Russian, which qtbase's source does not hold: qtbase_ru.qm from Debian's
# architecture-independent package of Qt's translations for the same Qt version, where this Qt
# looks for them (translations/ in its prefix), with its source and copyright for the notices. It
# takes no part in building Qt, so a Qt already in the cache is given it as it is.
qt_translation=$qt_prefix/translations/qtbase_ru.qm
add_qt_translation() {
    local work=$prefix/work/qt6-translations package=qt6-translations-l10n upstream version='' candidate
    local deb source source_version
    upstream=$(sed 's/^[0-9]*://; s/[+~-].*//' <<<"$qt_version")
    for candidate in $(apt-cache show "$package" | sed -n 's/^Version: //p'); do
        [[ $candidate == "$upstream"[-+~]* ]] && version=$candidate
    done
    [ -n "$version" ] || { echo "the archive has no $package of Qt $upstream" >&2; return 1; }
    rm -rf "$work"
    mkdir -p "$work/source"
    (cd "$work" && apt-get download -qq "$package=$version" 2>/dev/null) ||
        (cd "$work" && apt-get download "$package=$version") >&2 || return 1
    deb=$(find "$work" -maxdepth 1 -name '*.deb')
    dpkg-deb -x "$deb" "$work/files"
    # The Source field names the source package, with its version when that differs.
    source=$(dpkg-deb -f "$deb" Source)
    source=${source:-$package}
    source_version=$version
    if [[ $source == *'('*')' ]]; then
        source_version=${source##*(}
        source_version=${source_version%)}
    fi
    source=${source%% *}
    (cd "$work/source" && apt-get source -qq --download-only "$source=$source_version" >/dev/null 2>&1) ||
        (cd "$work/source" && apt-get source --download-only "$source=$source_version") >&2 || return 1
    describe_source "$source" "$source_version" "$work/source" >"$notices_folder/qt6-translations.source"
    cp "$work/files/usr/share/doc/$package/copyright" "$notices_folder/qt6-translations.copyright"
    mkdir -p "$(dirname "$qt_translation")"
    cp "$work/files/usr/share/qt6/translations/qtbase_ru.qm" "$qt_translation.part"
    mv "$qt_translation.part" "$qt_translation"
    rm -rf "$prefix/work"
}
if [ ! -f "$qt_translation" ]; then
    echo "Adding Qt's Russian texts to the Windows Qt in $qt_prefix"
    add_qt_translation
fi

# The rest of a Windows build's settings are its preset's (CMakePresets.json), among them: Qt's
# plugins' targets, which Debian's Qt leaves out unless asked and the package takes its plugins
# from; and the interpreter by the name that every release has, since the tests run outside
# Debian 13 too.
# shellcheck disable=SC2034 # for the script that sources this one
windows_cmake_args=(-DCMAKE_PREFIX_PATH="$qt_prefix;$jpeg_prefix" -DPIPECALC_THIRD_PARTY="$notices_folder")
