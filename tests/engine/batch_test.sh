#!/usr/bin/env bash
# The engine as a shell script drives it:
#   - the user guide's loop over many inputs, one folder per input, and the
#     same inputs in one shared folder;
#   - a console that closes early ("| head -1");
#   - one line on the standard error stream for each run that ends badly,
#     none for a good run;
#   - CR LF at the end of every line of every file the engine writes;
#   - a second run on a folder where another run is at work, its .DAT
#     replaced meanwhile: the folder ends with one run's result set;
#   - the gnuplot script plotting from another folder once the folder the
#     engine ran in is gone, in folders named with a blank, quotes and "ñ".
#
#   tests/engine/batch_test.sh ENGINE SLOW_IO_LIBRARY EXAMPLE.DAT
#
# SLOW_IO_LIBRARY slows every file change of the engine (tests/engine/slow_io.c)
# so that two runs surely overlap. Exit status 0 when every check holds.
set -uo pipefail

engine=$1
slow_io=$2
example=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

# Fit inputs: the example with KEY=VALUE replaced ("KEY=VALUE" pairs).
input() {  # output-file key=value...
  local out=$1
  shift
  cp "$example" "$out"
  local pair
  for pair in "$@"; do
    sed -i "s/^${pair%%=*}=.*/$pair/" "$out"
  done
}

first_line() { head -n 1 "$1" | tr -d '\r'; }
is_failure_report() { first_line "$1" | grep -q 'ERROR\|MALFUNCTION'; }

# Every line of FILE ends with CR LF (an empty file has none).
crlf_only() {
  [[ ! -s $1 ]] && return 0
  # The last byte is a line end, and no line lacks its CR.
  [[ $(tail -c 1 "$1" | od -An -c | tr -d ' ') == '\n' ]] || return 1
  ! LC_ALL=C grep -q -v $'\r$' "$1"
}

mkdir -p "$work/runs"
input "$work/runs/good3.DAT" "NUMBER OF ITERATIONS=20"
# A fit of a few seconds, during which a second run starts.
input "$work/long.DAT" "NUMBER OF ITERATIONS=200"
input "$work/runs/good3b.DAT" "NUMBER OF ITERATIONS=5"
input "$work/runs/badkey.DAT" "NUMBER OF ITERATIONS=abc"
# Two Gaussians of one power and one exponent: a singular system.
input "$work/runs/singular.DAT" "AUTO INITIAL EXP=N" "GTOs INITIAL EXPONENT 2=0.1"
declare -A expect=([good3]=0 [good3b]=0 [badkey]=1 [singular]=4)

# --- The guide's loop: one folder per input ---------------------------------
cd "$work" || exit 2
for f in runs/*.DAT; do
  d=fits/$(basename "$f" .DAT)
  mkdir -p "$d" && cp "$f" "$d/" || continue
  "$engine" "$d/$(basename "$f")" </dev/null >"$d.out" 2>"$d.err"
  echo $? >"$d.status"
done
for name in "${!expect[@]}"; do
  d=fits/$name
  status=$(cat "$d.status")
  [[ $status == "${expect[$name]}" ]] || fail "$name: exit status $status, expected ${expect[$name]}"
  if [[ ${expect[$name]} == 0 ]]; then
    ! is_failure_report "$d/$name.RES" || fail "$name: a failure report after a good run"
    [[ -s "$d/G(r).RES" && -s "$d/F(r).RES" && -s "$d/$name.PLT" ]] || fail "$name: a good report beside no G(r).RES, F(r).RES or .PLT"
    [[ ! -s $d.err ]] || fail "$name: a good run wrote on the error stream: $(cat "$d.err")"
  else
    is_failure_report "$d/$name.RES" || fail "$name: no failure report"
    [[ ! -e "$d/G(r).RES" && ! -e "$d/F(r).RES" ]] || fail "$name: a failure report beside fitted numbers"
    # One line naming the input and, in the report's words, the end and its cause.
    [[ $(wc -l <"$d.err") == 1 ]] || fail "$name: not one line on the error stream: $(cat "$d.err")"
    grep -qF "VEQ-KRT: $d/$name.DAT: $(first_line "$d/$name.RES" | sed 's/^ *//')" "$d.err" ||
      fail "$name: the error line names neither the input nor the report's first line: $(cat "$d.err")"
  fi
  for file in "$d"/*; do
    [[ $file == *.DAT ]] && continue
    crlf_only "$file" || fail "$file: a line that does not end with CR LF"
  done
done

grep -q "Cause: the system of overlap integrals is singular" fits/singular.err || fail "singular: no cause on the error stream"
grep -q '"NUMBER OF ITERATIONS"' fits/badkey.err || fail "badkey: the key is not named on the error stream"

# --- The same inputs in one shared folder -----------------------------------
# Each input keeps its own report; "G(r).RES" is the last run's, and a report
# of a good run there reads the fitted numbers of its own run only when it
# ran last.
for f in runs/*.DAT; do
  "$engine" "$f" </dev/null >/dev/null 2>&1
done
for name in "${!expect[@]}"; do
  if [[ ${expect[$name]} == 0 ]]; then
    ! is_failure_report "runs/$name.RES" || fail "shared folder: $name lost its report"
  else
    is_failure_report "runs/$name.RES" || fail "shared folder: $name has no failure report"
  fi
done
last=$(ls runs/*.DAT | sort | tail -n 1)
last=$(basename "$last" .DAT)
if [[ ${expect[$last]} == 0 ]]; then
  cmp -s "runs/G(r).RES" "fits/$last/G(r).RES" || fail "shared folder: G(r).RES is not the last run's"
else
  [[ ! -e "runs/G(r).RES" ]] || fail "shared folder: G(r).RES beside the last run's failure"
fi

# --- A console that closes early --------------------------------------------
mkdir -p pipe && cp runs/good3.DAT pipe/
LD_PRELOAD=$slow_io "$engine" pipe/good3.DAT </dev/null 2>pipe.err | head -n 1 >/dev/null
status=${PIPESTATUS[0]}
[[ $status == 0 ]] || fail "piped into head: exit status $status"
cmp -s "pipe/G(r).RES" "fits/good3/G(r).RES" || fail "piped into head: the fit was lost"
[[ ! -s pipe.err ]] || fail "piped into head: $(cat pipe.err)"

# --- A second run while one is at work, the .DAT replaced meanwhile ---------
for try in 1 2; do
  rm -rf two && mkdir two && cp long.DAT two/x.DAT
  LD_PRELOAD=$slow_io "$engine" two/x.DAT </dev/null >two.first 2>&1 &
  first=$!
  # The first run is at work once its report written in advance stands.
  for _ in $(seq 1 500); do
    [[ -e two/x.RES ]] && break
    sleep 0.01
  done
  cp runs/good3b.DAT two/x.DAT
  "$engine" two/x.DAT </dev/null >two.second 2>&1
  second=$?
  wait "$first"
  first_status=$?
  [[ $first_status == 0 && $second == 0 ]] || fail "two runs (try $try): exit statuses $first_status and $second"
  grep -q "waits until it ends" two.second || fail "two runs (try $try): the second run did not wait for the first"
  # The folder holds the second run's whole set: the files of good3b alone.
  for file in "G(r).RES" "F(r).RES" x.GNU x.DIB; do
    other=$file
    [[ $file == x.* ]] && other=good3b.${file#x.}
    cmp -s "two/$file" "fits/good3b/$other" || fail "two runs (try $try): $file is not the second run's"
  done
  # The report as well, but for its elapsed times (the lines with seconds, '').
  cmp -s <(tr -d '\r' <two/x.RES | grep -v "''") <(tr -d '\r' <fits/good3b/good3b.RES | grep -v "''") ||
    fail "two runs (try $try): the report is not the second run's"
  ls two | grep -q '\.tmp$' && fail "two runs (try $try): a temporary file is left"
done

# --- The gnuplot script from another folder, the engine's folder gone ------
if command -v gnuplot >/dev/null 2>&1; then
  for folder in "a b'c ñ" 'q"d ñ'; do
    rm -rf ran elsewhere "$folder"
    mkdir -p ran elsewhere "$folder"
    cp runs/good3.DAT "$folder/x.DAT"
    (cd ran && "$engine" "../$folder/x.DAT" </dev/null >/dev/null 2>&1) || fail "gnuplot ($folder): the fit failed"
    rmdir ran
    cp "$folder/x.PLT" elsewhere/x.PLT
    (cd elsewhere && gnuplot -e "set terminal svg; set output 'fit.svg'" -e "load 'x.PLT'; set output 'fit.svg'; replot" \
      </dev/null >/dev/null 2>gnuplot.err) || fail "gnuplot ($folder): $(cat elsewhere/gnuplot.err)"
    grep -q "Fitted function G(r)" elsewhere/fit.svg 2>/dev/null || fail "gnuplot ($folder): no curve in the picture"
    grep -q "warning\|rror" elsewhere/gnuplot.err && fail "gnuplot ($folder): $(cat elsewhere/gnuplot.err)"
  done
else
  echo "gnuplot is not installed: the script's paths are not plotted"
fi

if ((failures > 0)); then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "every check held"
