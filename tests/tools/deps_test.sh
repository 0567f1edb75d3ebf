#!/usr/bin/env bash
# tools/deps.sh against stand-ins for dpkg-query, apt-get and sudo, which
# install nothing: with everything installed it runs no apt-get; where the
# package manager's lock is held it waits for it, says so, and installs once
# the lock is free; where the lock stays held it gives up after its bound and
# says why; a lock it may not open fails at once. The stand-in apt-get refuses to run, as apt-get does, while this
# script holds a lock file of its own (never the machine's).
set -euo pipefail
deps=${1:?usage: deps_test.sh path/to/tools/deps.sh}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
stubs=$work/bin
mkdir -p "$stubs"
lock=$work/lock-frontend
log=$work/apt-get.log
touch "$lock" "$log"

cat >"$stubs/dpkg-query" <<'EOF'
#!/usr/bin/env bash
# Every package is installed but those in STUB_MISSING.
for p in $STUB_MISSING; do [ "$p" = "${!#}" ] && exit 1; done
printf 'install ok installed'
EOF
cat >"$stubs/apt-get" <<'EOF'
#!/usr/bin/env bash
if [ -n "${STUB_DENIED:-}" ]; then
  echo "$*: denied" >>"$STUB_LOG"
  echo "E: Could not open lock file /var/lib/dpkg/lock-frontend - open (13: Permission denied)" >&2
  echo "E: Unable to acquire the dpkg frontend lock (/var/lib/dpkg/lock-frontend), are you root?" >&2
  exit 100
fi
if ! flock -n "$STUB_LOCK" true; then
  echo "$*: locked" >>"$STUB_LOG"
  echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (unattended-upgr)" >&2
  echo "E: Unable to acquire the dpkg frontend lock (/var/lib/dpkg/lock-frontend), is another process using it?" >&2
  exit 100
fi
echo "$*: ran" >>"$STUB_LOG"
EOF
printf '#!/usr/bin/env bash\nexec "$@"\n' >"$stubs/sudo"
chmod +x "$stubs"/*

export PATH="$stubs:$PATH" STUB_LOCK="$lock" STUB_LOG="$log" KRT_DEPS_LOCK_POLL=1
# The stand-ins, never the machine's programs, answer deps.sh.
for tool in dpkg-query apt-get sudo; do
  [ "$(command -v "$tool")" = "$stubs/$tool" ] || { echo "FAIL: $tool is not the stand-in"; exit 1; }
done

failures=0
check() {  # check DESCRIPTION COMMAND...
  if ! "${@:2}"; then
    echo "FAIL: $1"
    failures=$((failures + 1))
  fi
}
contains() { grep -qF -- "$2" "$1"; }

# Everything installed: no output, no apt-get.
STUB_MISSING="" timeout 60 bash "$deps" >"$work/out" 2>&1
check "nothing to install prints nothing" test ! -s "$work/out"
check "nothing to install runs no apt-get" test ! -s "$log"

# A package missing and the lock held until apt-get has been refused once:
# deps.sh waits, says so once, and installs after the lock is freed.
exec 9>"$lock"
flock -x 9
STUB_MISSING="xdotool" KRT_DEPS_LOCK_WAIT=60 timeout 60 bash "$deps" >"$work/out" 2>&1 &
deps_pid=$!
for _ in $(seq 600); do
  grep -q locked "$log" && break
  sleep 0.1
done
flock -u 9
status=0
wait "$deps_pid" || status=$?
check "waits for the lock and ends well (status $status)" test "$status" -eq 0
check "says once that it waits" test "$(grep -c "waiting for it, at most 60 s" "$work/out")" -eq 1
check "names the lock and its holder" contains "$work/out" "lock-frontend. It is held by process 4242 (unattended-upgr)"
check "tries again after a refusal" test "$(head -n1 "$log")" = "update -qq: locked"
check "installs the missing package once, last" \
  test "$(grep -c ': ran' "$log")-$(tail -n1 "$log")" = "2-install -y -qq --no-install-recommends xdotool: ran"
check "updates before installing" test "$(grep ': ran' "$log" | head -n1)" = "update -qq: ran"

# The lock held past the bound: deps.sh gives up, says why, installs nothing.
: >"$log"
flock -x 9
status=0
STUB_MISSING="xdotool" KRT_DEPS_LOCK_WAIT=2 timeout 60 bash "$deps" >"$work/out" 2>&1 || status=$?
flock -u 9
exec 9>&-
check "gives up with a failure (status $status)" test "$status" -ne 0 -a "$status" -ne 124
check "says it gave up on the lock" contains "$work/out" "still holds the package manager's lock after 2 s"
check "installs nothing while the lock is held" test "$(grep -c ': ran' "$log")" -eq 0

# A lock apt-get may not open is no lock held: deps.sh fails at once.
: >"$log"
status=0
STUB_MISSING="xdotool" STUB_DENIED=yes KRT_DEPS_LOCK_WAIT=60 timeout 60 bash "$deps" >"$work/out" 2>&1 || status=$?
check "fails on a lock it may not open (status $status)" test "$status" -ne 0 -a "$status" -ne 124
check "does not wait for a lock it may not open" test "$(grep -c "waiting" "$work/out")-$(cat "$log")" = "0-update -qq: denied"
check "shows apt-get's reason" contains "$work/out" "are you root?"

if [ "$failures" -ne 0 ]; then
  echo "--- deps.sh said:"; cat "$work/out"
  echo "--- apt-get ran:"; cat "$log"
  exit 1
fi
echo "deps.sh: all checks passed"
