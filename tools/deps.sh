#!/usr/bin/env bash
# Installs what the build and the tests need on Debian 12, when missing; with
# everything installed it does nothing and runs no apt-get.
#
# Where another program holds the package manager's lock (the automatic
# updates of a fresh machine's first boot, say), apt-get would fail at once:
# this waits for the lock instead, saying so, for at most KRT_DEPS_LOCK_WAIT
# seconds in all (300 unless set).
set -euo pipefail
# The guides name the DejaVu faces (Sans, Sans Mono and Serif): the core
# package holds their upright faces, the extra one their italic ones.
pkgs=(g++ cmake ninja-build libgtest-dev qt6-base-dev qt6-qpa-plugins libqt6printsupport6
      gnuplot-nox fonts-liberation2 fonts-dejavu-core fonts-dejavu-extra poppler-utils clang libclang-rt-14-dev
      qt6-translations-l10n xvfb openbox xdotool x11-utils)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

lock_wait=${KRT_DEPS_LOCK_WAIT:-300}
poll=${KRT_DEPS_LOCK_POLL:-5}
deadline=$((SECONDS + lock_wait))
SUDO=()
[ "$(id -u)" -ne 0 ] && SUDO=(sudo)
waiting=""

# Runs apt-get with the arguments given. apt-get update fails at once where
# the lists' lock is held (its lock timeout covers the dpkg locks only), and
# so does install without a timeout: a run that fails on a lock is run again
# every KRT_DEPS_LOCK_POLL seconds (5 unless set) until the deadline. Its
# messages show where it fails.
apt_get() {
  local out
  while :; do
    if out=$("${SUDO[@]}" env LC_ALL=C DEBIAN_FRONTEND=noninteractive apt-get "$@" 2>&1 >/dev/null); then
      [ -z "$out" ] || printf '%s\n' "$out" >&2
      return 0
    fi
    local lock
    # A lock held by another program (and not one apt-get may not open, as
    # without root) is "Could not get lock <file>", for each of the locks.
    lock=$(grep -m1 'Could not get lock' <<<"$out" || true)
    if [ -z "$lock" ]; then
      printf '%s\n' "$out" >&2
      return 1
    fi
    if [ "$SECONDS" -ge "$deadline" ]; then
      printf '%s\n' "$out" >&2
      echo "tools/deps.sh: another program still holds the package manager's lock after ${lock_wait} s;" \
           "run tools/deps.sh again once it has ended (KRT_DEPS_LOCK_WAIT sets how long to wait)." >&2
      return 1
    fi
    if [ -z "$waiting" ]; then
      echo "Another program holds the package manager's lock (${lock#E: }): waiting for it, at most ${lock_wait} s."
      waiting=yes
    fi
    local left=$((deadline - SECONDS))
    sleep $((left < poll ? left : poll))
  done
}

echo "Installing: ${missing[*]}"
apt_get update -qq
apt_get install -y -qq --no-install-recommends "${missing[@]}"
