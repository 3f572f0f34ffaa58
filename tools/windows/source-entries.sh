# shellcheck shell=bash
# apt-get source needs deb-src entries: the same archives as the deb entries of Debian's own list,
# and Debian 12's, whose libjpeg-turbo 1:2.1.5-2 stands in when the newer one's source cannot be
# had (the two differ in their packaging alone). Sourced by tools/windows/dependencies.sh, and by
# tools/windows/on-debian-13 to set up its root.
jpeg_fallback_version=1:2.1.5-2

ensure_source_entries() {
    local as_root=() list=/etc/apt/sources.list.d/pipecalc-debian-sources.sources
    [ "$(id -u)" -eq 0 ] || as_root=(sudo)
    local known
    known=$(apt-cache showsrc qt6-base libjpeg-turbo 2>/dev/null || true)
    grep -qx 'Package: qt6-base' <<<"$known" && grep -qx "Version: $jpeg_fallback_version" <<<"$known" && return
    echo "Adding Debian's source archives to apt ($list)"
    {
        if [ -f /etc/apt/sources.list.d/debian.sources ]; then
            sed 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources
        else
            sed -n 's/^deb \(\[[^]]*\] \)\{0,1\}\([^ ]*\) \([^ ]*\) \(.*\)$/Types: deb-src\nURIs: \2\nSuites: \3\nComponents: \4\n/p' \
                /etc/apt/sources.list
        fi
        # Debian 12, from Debian's own archive of those.
        printf '\nTypes: deb-src\nURIs: %s\nSuites: bookworm\nComponents: main\nSigned-By: %s\n' \
            "$(apt-get indextargets --format '$(REPO_URI)' 'Created-By: Packages' 'Label: Debian' | head -1)" \
            /usr/share/keyrings/debian-archive-keyring.gpg
    } | "${as_root[@]}" tee "$list" >/dev/null
    "${as_root[@]}" apt-get update -qq
}
