# shellcheck shell=bash disable=SC2034 # release_facts and the like set variables for their callers
# The releases the calculator is built and tested on, and fresh roots of them made by mmdebstrap.
# Sourced by tools/run-release-tests, tools/windows/on-debian-13 and the package test. Roots are made
# and entered as root, or as another user in a user namespace of its own (release_roots_usable), in
# which root is that user and the other ids of the roots' files are the user's subordinate ones
# (/etc/subuid, /etc/subgid): what a command in a root writes in a folder bound in is the user's.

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

# release_sources CODENAME: the archive's entries that a new installation of the release has,
# updates and security fixes included.
release_sources() {
    release_facts "$1" || return 1
    local keyring=/usr/share/keyrings/$release_distribution-archive-keyring.gpg
    cat <<EOF
Types: deb
URIs: $release_mirror
Suites: $1 $1-updates
Components: $release_components
Signed-By: $keyring

Types: deb
URIs: $release_security_mirror
Suites: $1-security
Components: $release_components
Signed-By: $keyring
EOF
}

# unshare's options that give a user other than root the ids of a root's files.
root_ids=()
[ "$(id -u)" -eq 0 ] || root_ids=(--map-root-user --map-auto)

# with_root_ids COMMAND...: runs COMMAND with the ids of the roots' files, to unpack or remove one.
with_root_ids() {
    if [ ${#root_ids[@]} -eq 0 ]; then "$@"; else unshare "${root_ids[@]}" "$@"; fi
}

# Whether roots can be made and entered here; if not, says why and what it takes.
release_roots_usable() {
    local why
    why=$(unshare "${root_ids[@]}" --mount --pid --fork true 2>&1) && return
    echo "$why" >&2
    echo "Fresh roots are made and entered as root, or in user namespaces, which $(id -un) cannot have here:" \
        "see \"Releases\" in README.md for what it takes." >&2
    return 1
}

# mmdebstrap, with root's ids as the rest: in its unshare mode it then makes no user namespace of its
# own, whose root would be a stranger to this user's folders (a test's world among them). It hands
# apt a descriptor by its number to write to through sh (`cat >&N`), and dash takes only numbers
# below 10: it starts with no descriptor open but the standard three.
run_mmdebstrap() (
    for fd in /proc/self/fd/*; do
        fd=${fd##*/}
        [ "$fd" -le 2 ] || eval "exec $fd>&-"
    done
    with_root_ids mmdebstrap --mode=unshare "$@"
)

# The Ubuntu archive's keyring, to check what mmdebstrap fetches: the host's, or else the one that
# Debian 13 packages (checked by Debian's keys on the way).
ubuntu_archive_keyring() {
    local cache=$1 host_keyring=/usr/share/keyrings/ubuntu-archive-keyring.gpg
    if [ -f "$host_keyring" ]; then
        echo "$host_keyring"
        return
    fi
    local keyring=$cache/ubuntu-archive-keyring.gpg
    if [ ! -f "$keyring" ]; then
        release_facts trixie
        run_mmdebstrap --variant=extract --include=ubuntu-keyring --keyring=/usr/share/keyrings/debian-archive-keyring.gpg \
            trixie "$keyring.tar" "$release_mirror" >"$keyring.log" 2>&1 &&
            tar -xOf "$keyring.tar" ./usr/share/keyrings/ubuntu-archive-keyring.gpg >"$keyring.part" ||
            { tail -n 20 "$keyring.log" >&2; rm -f "$keyring".*; return 1; }
        mv "$keyring.part" "$keyring"
        rm -f "$keyring".*
    fi
    echo "$keyring"
}

# release_root_archive CACHE CODENAME: prints the path of a minimal root of the release (a tar.gz in
# CACHE, made by mmdebstrap on first use, with the release's archive entries), to unpack afresh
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
    local cache=$1 codename=$2 archive=$3 keyring=/usr/share/keyrings/debian-archive-keyring.gpg
    release_facts "$codename" || return 1
    if [ "$release_distribution" = ubuntu ]; then
        keyring=$(ubuntu_archive_keyring "$cache") || return 1
    fi
    local part=$cache/$codename.part.tar.gz
    release_sources "$codename" >"$cache/$codename.sources"
    # Its minbase is the packages of priority required, which on Ubuntu leaves out apt.
    run_mmdebstrap --variant=minbase --include=apt --keyring="$keyring" \
        --customize-hook='rm -f "$1/etc/apt/sources.list"' \
        --customize-hook="upload $cache/$codename.sources /etc/apt/sources.list.d/$release_distribution.sources" \
        "$codename" "$part" "$release_mirror" >"$part.log" 2>&1 ||
        { tail -n 20 "$part.log" >&2; rm -f "$part" "$part.log" "$cache/$codename.sources"; return 1; }
    mv "$part" "$archive"
    rm -f "$part.log" "$cache/$codename.sources"
}

# unpack_release_root ARCHIVE ROOT: a fresh root from its archive. Its /dev is the machine's, bound
# in when it is entered: no one but root may make device files.
unpack_release_root() {
    mkdir -p "$2"
    with_root_ids tar -C "$2" --exclude='./dev/*' -xzf "$1"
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
    unshare "${root_ids[@]}" --mount --pid --fork --kill-child --propagation private \
        bash -c 'set -e
            root=$1 archives=$2
            shift 2
            # chroot is in /usr/sbin, or on the releases that merged it in, /usr/bin.
            PATH=$PATH:/usr/sbin:/sbin
            # A mount of its own, for what the command does with mounts in its own namespaces.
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
    with_root_ids rm -rf --one-file-system "$root"
}
