# shellcheck shell=bash disable=SC2034 # release_facts and the like set variables for their callers
# The releases the calculator is built and tested on, and fresh roots of them made by debootstrap.
# Sourced by tools/run-release-tests and the package test; making a root needs root and debootstrap.

supported_releases=(bookworm trixie noble resolute)

# release_facts CODENAME: sets release_title, release_distribution, release_mirror,
# release_security_mirror and release_components for one of the supported releases.
release_facts() {
    case $1 in
    bookworm) release_title='Debian 12' ;;
    trixie) release_title='Debian 13' ;;
    noble) release_title='Ubuntu 24.04 LTS' ;;
    resolute) release_title='Ubuntu 26.04 LTS' ;;
    *)
        echo "not a release the calculator is built for: $1 (${supported_releases[*]})" >&2
        return 1
        ;;
    esac
    case $1 in
    bookworm | trixie)
        release_distribution=debian release_mirror=http://deb.debian.org/debian
        release_security_mirror=http://deb.debian.org/debian-security release_components='main'
        ;;
    *)
        release_distribution=ubuntu release_mirror=http://archive.ubuntu.com/ubuntu
        release_security_mirror=http://security.ubuntu.com/ubuntu
        release_components='main restricted universe multiverse'
        ;;
    esac
}

# The code name of the release this machine runs.
host_release() {
    (. /etc/os-release && echo "${VERSION_CODENAME:-unknown}")
}

# write_release_sources ROOT CODENAME: the archive's entries that a new installation of the release
# has, updates and security fixes included.
write_release_sources() {
    local root=$1 codename=$2
    release_facts "$codename" || return 1
    local keyring=/usr/share/keyrings/$release_distribution-archive-keyring.gpg
    rm -f "$root/etc/apt/sources.list"
    cat >"$root/etc/apt/sources.list.d/$release_distribution.sources" <<EOF
Types: deb
URIs: $release_mirror
Suites: $codename $codename-updates
Components: $release_components
Signed-By: $keyring

Types: deb
URIs: $release_security_mirror
Suites: $codename-security
Components: $release_components
Signed-By: $keyring
EOF
}

# The Ubuntu archive's keyring, for debootstrap to check what it fetches: the host's, or else the one
# that Debian 13 packages, installed in a root of that release (checked by Debian's keys on the way).
ubuntu_archive_keyring() {
    local cache=$1 host_keyring=/usr/share/keyrings/ubuntu-archive-keyring.gpg
    if [ -f "$host_keyring" ]; then
        echo "$host_keyring"
        return
    fi
    if [ ! -f "$cache/ubuntu-archive-keyring.gpg" ]; then
        local root
        root=$(mktemp -d "$cache/keyring.XXXXXX")
        tar -C "$root" -xzf "$(release_root_archive "$cache" trixie)" || return 1
        cp /etc/resolv.conf "$root/etc/resolv.conf"
        chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive \
            sh -c 'apt-get update -qq && apt-get install -y -qq ubuntu-keyring' >"$root.log" 2>&1 ||
            { tail -n 20 "$root.log" >&2; rm -rf "$root" "$root.log"; return 1; }
        cp "$root/usr/share/keyrings/ubuntu-archive-keyring.gpg" "$cache/ubuntu-archive-keyring.gpg.part"
        mv "$cache/ubuntu-archive-keyring.gpg.part" "$cache/ubuntu-archive-keyring.gpg"
        rm -rf "$root" "$root.log"
    fi
    echo "$cache/ubuntu-archive-keyring.gpg"
}

# release_root_archive CACHE CODENAME: prints the path of a minimal root of the release (a tar.gz in
# CACHE, made by debootstrap on first use, with the release's archive entries), to unpack afresh
# for each use. Two runs at once make it once.
release_root_archive() {
    local cache=$1 codename=$2
    release_facts "$codename" || return 1
    local archive=$cache/$codename-minbase.tar.gz
    mkdir -p "$cache"
    (
        flock 9
        [ -f "$archive" ] || make_release_root_archive "$cache" "$codename" "$archive"
    ) 9>"$cache/$codename.lock" || return 1
    echo "$archive"
}

make_release_root_archive() {
    local cache=$1 codename=$2 archive=$3 root
    local bootstrap=(debootstrap --variant=minbase) script=()
    release_facts "$codename" || return 1
    if [ "$release_distribution" = ubuntu ]; then
        local keyring
        keyring=$(ubuntu_archive_keyring "$cache") || return 1
        # Older debootstraps do not know newer Ubuntu names; every Ubuntu release since 7.10
        # bootstraps with the same script.
        bootstrap+=("--keyring=$keyring") script=(/usr/share/debootstrap/scripts/gutsy)
    fi
    root=$(mktemp -d "$cache/$codename.XXXXXX")
    chmod 755 "$root"
    "${bootstrap[@]}" "$codename" "$root" "$release_mirror" "${script[@]}" >"$root.log" 2>&1 ||
        { tail -n 20 "$root.log" >&2; rm -rf "$root" "$root.log"; return 1; }
    write_release_sources "$root" "$codename"
    rm -rf "$root"/var/lib/apt/lists/* "$root"/var/cache/apt/archives/*.deb
    tar -C "$root" -czf "$archive.part" . && mv "$archive.part" "$archive"
    rm -rf "$root" "$root.log"
}

# run_in_release_root ROOT ARCHIVES COMMAND...: runs COMMAND as root inside ROOT, with a clean
# environment, the kernel's file systems, a /dev/shm and /run of its own, and ARCHIVES as apt's
# folder of downloaded packages. Mounts and processes live in namespaces of their own, so that
# whatever the command leaves running ends with it and nothing stays mounted. RELEASE_ROOT_BINDS,
# when set, names folders of this machine (absolute paths, separated by colons) that the root sees
# at the same paths, bound in.
run_in_release_root() {
    local root=$1 archives=$2
    shift 2
    cp /etc/resolv.conf "$root/etc/resolv.conf"
    mkdir -p "$archives"
    unshare --mount --pid --fork --kill-child --propagation private \
        bash -c 'set -e
            root=$1 archives=$2
            shift 2
            # The root a mount of its own, as a system root is, so that the mount namespaces made
            # inside (each test in one, tests/support/enter-world) can keep their mounts private.
            mount --bind "$root" "$root"
            mount -t proc proc "$root/proc"
            mount --rbind /sys "$root/sys"
            mount --rbind /dev "$root/dev"
            mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm"
            mount -t tmpfs -o mode=755 tmpfs "$root/run"
            mount --bind "$archives" "$root/var/cache/apt/archives"
            IFS=: read -ra binds <<<"${RELEASE_ROOT_BINDS:-}"
            for bind in "${binds[@]}"; do
                mkdir -p "$root$bind"
                mount --bind "$bind" "$root$bind"
            done
            chroot "$root" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
                HOME=/root TERM=dumb "$@"' run-in-release-root "$root" "$archives" "$@"
}

# remove_release_root ROOT: removes an unpacked root, once nothing is mounted inside it.
remove_release_root() {
    local root
    root=$(realpath "$1")
    if grep -q " $root/" /proc/self/mountinfo; then
        echo "still mounted inside $root: left in place" >&2
        return 1
    fi
    rm -rf --one-file-system "$root"
}
