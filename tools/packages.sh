# shellcheck shell=bash disable=SC2034 # the lists are for the scripts that source this file
# Debian packages that building, running and testing the calculator need (Qt's private headers and
# FreeType's for framework/layout/StrikeGlyphCache.cpp, xcb's for framework/window/NativeFrameX11.cpp,
# Qt's own texts in Russian for framework/QtTranslation.cpp).
build_packages=(cmake g++ make qt6-base-dev qt6-base-private-dev libfreetype-dev libjpeg-dev libxcb1-dev
    fonts-wine fonts-dejavu-core qt6-wayland qt6-translations-l10n)
test_packages=(python3 python3-pil libjpeg-turbo-progs dbus-bin dbus-daemon xvfb xauth x11-utils x11-xserver-utils openbox desktop-file-utils appstream locales clang strace xdotool imagemagick weston
    at-spi2-core python3-pyatspi gir1.2-atspi-2.0 qt6-gtk-platformtheme qt6ct python3-gi clang-format shellcheck iproute2)
# Making fresh roots of a release (tools/release-roots.sh): mmdebstrap, and for a user other than
# root the helpers that map the user's subordinate ids into its namespaces.
root_packages=(mmdebstrap uidmap debian-archive-keyring util-linux)
# Making the Debian package (tools/make-package), and checking it in a fresh Debian root.
package_packages=(dpkg-dev file)
package_test_packages=(lintian "${root_packages[@]}")
# Building for Windows (tools/build-windows), on Debian 13: Qt and libjpeg-turbo come from Debian's
# source packages, built with Debian's mingw-w64 compilers and Qt's host tools; the installer is made
# with Debian's NSIS. Elsewhere the build runs in a Debian 13 root (tools/windows/on-debian-13),
# which this machine makes with the host packages.
windows_packages=(cmake ninja-build python3 g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix
    mingw-w64-x86-64-dev binutils-mingw-w64-x86-64 nasm qt6-base-dev qt6-base-dev-tools dpkg-dev patch
    xz-utils nsis)
windows_host_packages=("${root_packages[@]}")
# Running the Windows build's tests (tools/run-windows-tests) on this machine: Wine in an X server,
# and what the tests that are not Windows programs use (the pictures' and the signing's checks).
windows_test_packages=(cmake python3 python3-pil libjpeg-turbo-progs locales imagemagick fonts-dejavu-core
    osslsigncode openssl wine wine64 fonts-wine xvfb xauth x11-utils openbox dbus xdotool xclip)
# What tools/walk-with-orca adds: the screen reader and speech that goes to no sound card.
screen_reader_packages=(orca speech-dispatcher speech-dispatcher-audio-plugins espeak-ng)

# The packages of the sanitizer runtime of the release's default Clang, which builds the sanitizer
# suite and the fuzzer (libclang-rt-N-dev on every release), and of its symbolizer (llvm-N), which
# names the functions in a sanitizer's report so that the leak suppressions can match them; named
# once that Clang is installed.
clang_runtime_packages() {
    local major
    major=$(clang++ -dumpversion) && echo "libclang-rt-${major%%.*}-dev llvm-${major%%.*}"
}
# Running the test command in fresh roots of the other releases (tools/run-release-tests).
release_test_packages=("${root_packages[@]}" git)
