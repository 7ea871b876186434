#!/usr/bin/env bash
# Installs the Debian package on a clean Debian 12 and starts it there as an ordinary user,
# as a person setting up a new machine would. Needs root and debootstrap; not part of the
# test command (it downloads a few hundred MB).
#
#   bash scripts/check-package-in-chroot.sh [PACKAGE.deb] [FOLDER]
#
# PACKAGE.deb defaults to the one scripts/package.sh made; FOLDER (default: a new one under
# /tmp) receives the clean system and is removed at the end unless KEEP_CHROOT=1. The
# packages come from the mirrors this machine's apt already uses for bookworm, its updates
# and its security updates (or from MIRROR, when set, for the first two). Along the
# way it prints what a fresh machine would install for the run command and for the test
# command, what installing the package takes, the X server's window tree with the program's
# windows, and leaves a screenshot in build-package/chroot-screenshot.png.
set -euo pipefail
cd "$(dirname "$0")/.."
deb="$(realpath "${1:-$(ls build-package/ovrane_*.deb)}")"
root="${2:-$(mktemp -d /tmp/ovrane-chroot.XXXXXX)}"
[ "$(id -u)" -eq 0 ] || { echo "run as root (debootstrap and chroot)" >&2; exit 2; }
command -v debootstrap >/dev/null || apt-get install -y -qq --no-install-recommends debootstrap

# The first of the machine's apt sources (sources.list and sources.list.d/, in the one-line
# and the deb822 form alike, as apt itself reads them) that serves this machine's binary
# packages of main for a suite; nothing when there is none.
apt_mirror() {
  { apt-get indextargets --no-release-info --format '$(REPO_URI) $(RELEASE) $(COMPONENT) $(ARCHITECTURE)' \
      'Identifier: Packages' 2>/dev/null || true; } |
    awk -v suite="$1" -v arch="$(dpkg --print-architecture)" \
      '!found && $2 == suite && $3 == "main" && $4 == arch { print $1; found = 1 }'
}
mirror="${MIRROR:-$(apt_mirror bookworm)}"
updates="${MIRROR:-$(apt_mirror bookworm-updates)}"
security="$(apt_mirror bookworm-security)"
if [ -z "$mirror" ]; then
  echo "no apt source of this machine serves bookworm's main packages: add one, or set MIRROR" >&2
  exit 2
fi
sources="deb $mirror bookworm main"
[ -n "$updates" ] && sources+=$'\n'"deb $updates bookworm-updates main"
[ -n "$security" ] && sources+=$'\n'"deb $security bookworm-security main"

run_list="$(bash scripts/install-dependencies.sh --list | tr '\n' ' ')"
test_list="$(bash scripts/install-dependencies.sh --tests --list | tr '\n' ' ')"
mkdir -p build-package

# Everything mounted for the chroot lives in a mount namespace of its own, so the mounts go
# with it however the check ends; a process namespace of its own shows the chroot only its
# own processes and ends them all at the end. The steps inside come from a file: what they run may read
# standard input.
inside="$(mktemp /tmp/ovrane-chroot-steps.XXXXXX)"
cat >"$inside" <<'INSIDE'
set -euo pipefail
root="$1"; deb="$2"; mirror="$3"; run_list="$4"; test_list="$5"; sources="$6"
chmod 0755 "$root"  # a new system's root is open to every user (mktemp made it 0700)
step() { printf '\n== %s\n' "$*"; }
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive "$@"; }

step "debootstrap --variant=minbase bookworm $root $mirror"
debootstrap --variant=minbase bookworm "$root" "$mirror" >"$root.debootstrap.log" 2>&1 || {
  cat "$root.debootstrap.log" >&2; exit 1; }
rm -f "$root.debootstrap.log"
printf '%s\n' "$sources" >"$root/etc/apt/sources.list"
mount -t proc proc "$root/proc"
mount --bind /dev "$root/dev"
mount -t tmpfs tmpfs "$root/dev/shm"
mount -t tmpfs tmpfs "$root/tmp"
cp /etc/resolv.conf "$root/etc/resolv.conf"
in_root apt-get update -qq

# What the two set-up commands would install on this fresh system (apt's own figures; it is
# asked and answers no).
for which in run test; do
  list="$run_list"; [ "$which" = test ] && list="$test_list"
  step "the $which command's packages: apt-get install --no-install-recommends $list"
  in_root apt-get install --no-install-recommends --assume-no $list 2>&1 | grep -E '^(Need to get|After this operation)' || true
done

cp "$deb" "$root/tmp/"
step "apt-get install --no-install-recommends ./$(basename "$deb") (asked only)"
in_root sh -c "cd /tmp && apt-get install --no-install-recommends --assume-no ./$(basename "$deb")" 2>&1 |
  grep -E '^(Need to get|After this operation)' || true
step "apt-get install ./$(basename "$deb")"
in_root sh -c "cd /tmp && apt-get install -y ./$(basename "$deb")" >"$root/tmp/install.log" 2>&1 || {
  cat "$root/tmp/install.log" >&2; exit 1; }
grep -E '^(Need to get|After this operation)' "$root/tmp/install.log" || true
in_root dpkg -L ovrane | grep -E '^/usr/(bin|share/ovrane|share/applications|share/mime/packages|share/metainfo)/.'
# shared-mime-info's trigger builds the system's database from the package's MIME file.
if [ -f "$root/usr/share/mime/application/x-ovrane-jukebox.xml" ]; then
  echo "the system's MIME database knows application/x-ovrane-jukebox"
fi

step "the X server and the tools to look at it: xvfb xauth x11-utils imagemagick"
in_root apt-get install -y -qq --no-install-recommends xvfb xauth x11-utils imagemagick >/dev/null 2>&1

step "ovrane started by an ordinary user under xvfb-run"
in_root useradd --create-home --shell /bin/bash listener
cat >"$root/tmp/start.sh" <<'EOF'
set -u
export XDG_RUNTIME_DIR=/tmp/runtime-listener
mkdir -p -m 0700 "$XDG_RUNTIME_DIR"
ovrane >/tmp/ovrane.log 2>&1 &
program=$!
# The first start looks for songs and the player before it shows its frame: wait for the
# frame's window (at most two minutes, a busy machine is slow), then look.
for _ in $(seq 240); do
  xwininfo -root -tree | grep -q 'The Ovrane of all MP3 Organizers' && break
  kill -0 $program 2>/dev/null || break
  sleep 0.5
done
sleep 2
xwininfo -root -tree | grep '"' | grep -v '"has no name"' || true
import -window root /tmp/chroot-screenshot.png
if kill -0 $program 2>/dev/null; then echo "ovrane is running (process $program)"; alive=0; else alive=1; fi
for process in /proc/[0-9]*; do
  [ "$(stat -c %u "$process" 2>/dev/null)" = "$(id -u)" ] || continue
  case "$(tr '\0' ' ' <"$process/cmdline" 2>/dev/null)" in ovrane* | */ovplayer*) echo "running: $(tr '\0' ' ' <"$process/cmdline")";; esac
done
kill $program 2>/dev/null
wait $program 2>/dev/null
cat /tmp/ovrane.log
exit $alive
EOF
chmod a+rx "$root/tmp/start.sh"
status=0
in_root su listener -c "xvfb-run -a -s '-screen 0 1280x800x24' bash /tmp/start.sh" || status=$?
cp "$root/tmp/chroot-screenshot.png" build-package/ 2>/dev/null || true
[ "$status" -eq 0 ] && echo "ok: the package installs and the program shows its window" || echo "FAILED: the program did not stay up" >&2
exit "$status"
INSIDE
status=0
unshare --mount --pid --fork --propagation private bash "$inside" "$root" "$deb" "$mirror" "$run_list" "$test_list" "$sources" || status=$?
rm -f "$inside"
if [ "${KEEP_CHROOT:-0}" != 1 ]; then rm -rf --one-file-system "$root"; fi
exit $status
