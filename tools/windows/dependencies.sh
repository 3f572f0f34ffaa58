# shellcheck shell=bash
# Qt and libjpeg-turbo for 64-bit Windows, built from Debian's source packages with Debian's mingw-w64
# compilers into a cache outside the repository (PIPECALC_WINDOWS_CACHE, by default
# ~/.cache/pipecalc-windows) and reused while the versions match. Sourced from the repository's root
# by the Windows scripts; leaves the CMake arguments for a Windows build in `windows_cmake_args`.

toolchain=$PWD/cmake/mingw-w64-x86_64.cmake
jobs=$(nproc)
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)

# What Qt is built with. The host tools (moc, uic, rcc) are Debian's own, so the sources must be
# of their very version.
qt_version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev-tools)
jpeg_version=$(dpkg-query -W -f='${source:Version}' libjpeg62-turbo-dev)
compiler_version=$(dpkg-query -W -f='${Version}' g++-mingw-w64-x86-64-posix)
qt_features=(
    -release -shared -nomake tests -nomake examples
    -no-opengl -no-dbus -no-pkg-config -no-icu -no-glib -no-freetype
    -qt-zlib -qt-libpng -no-libjpeg -qt-pcre -qt-doubleconversion -qt-harfbuzz
    -no-feature-sql -no-feature-network -no-feature-xml -no-feature-printsupport
    -no-feature-concurrent -no-feature-tabletevent -no-feature-vulkan -no-feature-gif
    -no-feature-ico -no-feature-androiddeployqt
    # Qt's DirectWrite font database needs Direct2D's headers; the GDI one is what Windows' own
    # controls use anyway.
    -no-feature-direct2d -no-feature-directwrite3
)
recipe=$(printf '%s\n' "${qt_features[@]}" | cat - "$toolchain" | sha256sum | cut -c1-12)
cache=${PIPECALC_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/pipecalc-windows}
prefix=$cache/qt-${qt_version#*:}_jpeg-${jpeg_version#*:}_mingw-${compiler_version#*:}_$recipe
qt_prefix=$prefix/qt
jpeg_prefix=$prefix/libjpeg-turbo

# apt-get source needs a deb-src entry: the same archives as the deb entries of Debian's own list.
ensure_source_entries() {
    apt-cache showsrc qt6-base 2>/dev/null | grep -q '^Package:' && return
    local list=/etc/apt/sources.list.d/pipecalc-debian-sources.sources
    echo "Adding Debian's source archives to apt ($list)"
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
        sed 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources
    else
        sed -n 's/^deb \(\[[^]]*\] \)\{0,1\}\([^ ]*\) \([^ ]*\) \(.*\)$/Types: deb-src\nURIs: \2\nSuites: \3\nComponents: \4\n/p' \
            /etc/apt/sources.list
    fi | "${as_root[@]}" tee "$list" >/dev/null
    "${as_root[@]}" apt-get update -qq
}

# Unpacks a Debian source package of the given version (its patches applied) into a fresh folder.
unpack_source() {
    local package=$1 version=$2 into=$3
    rm -rf "$into"
    mkdir -p "$into"
    (cd "$into" && apt-get source -qq "$package=$version" >/dev/null 2>&1) ||
        (cd "$into" && apt-get source "$package=$version")
    find "$into" -mindepth 1 -maxdepth 1 -type d
}

build_libjpeg_turbo() {
    local work=$prefix/work/libjpeg-turbo source
    source=$(unpack_source libjpeg-turbo "$jpeg_version" "$work")
    cmake -S "$source" -B "$work/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$jpeg_prefix" \
        -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_JPEG8=OFF \
        -DCMAKE_ASM_NASM_COMPILER=nasm -Wno-dev >"$work/configure.log"
    cmake --build "$work/build" -j"$jobs" >"$work/build.log"
    cmake --install "$work/build" >/dev/null
}

build_qt() {
    local work=$prefix/work/qt6-base source
    source=$(unpack_source qt6-base "$qt_version" "$work")
    mkdir -p "$work/build"
    (cd "$work/build" &&
        "$source/configure" -prefix "$qt_prefix" -xplatform win32-g++ -qt-host-path /usr \
            "${qt_features[@]}" -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
            -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake >"$work/configure.log" 2>&1) ||
        { tail -40 "$work/configure.log"; return 1; }
    cmake --build "$work/build" -j"$jobs" >"$work/build.log" 2>&1 || { tail -40 "$work/build.log"; return 1; }
    cmake --install "$work/build" >/dev/null
}

if [ ! -f "$prefix/complete" ]; then
    echo "Building Qt $qt_version and libjpeg-turbo $jpeg_version for Windows into $prefix"
    ensure_source_entries
    rm -rf "$prefix"
    mkdir -p "$prefix"
    build_libjpeg_turbo
    build_qt
    # The sources and build trees are not needed again; only the installed prefixes are.
    rm -rf "$prefix/work"
    touch "$prefix/complete"
fi

windows_cmake_args=(-G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_PREFIX_PATH="$qt_prefix;$jpeg_prefix"
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake -DPIPECALC_WERROR=ON)
