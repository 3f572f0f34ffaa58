# Debian packages that building, running and testing the calculator need.
build_packages=(cmake g++ make qt6-base-dev libjpeg-dev fonts-wine fonts-dejavu-core qt6-wayland)
test_packages=(python3 dbus-bin dbus-daemon xvfb xauth x11-utils openbox desktop-file-utils appstream locales clang-14 libclang-rt-14-dev strace xdotool imagemagick weston)
# Making the Debian package (tools/make-package), and checking it in a fresh Debian root.
package_packages=(dpkg-dev file)
package_test_packages=(lintian debootstrap)
