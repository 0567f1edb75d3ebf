# Shared by the bench scripts (sourced, not run).
#
#   krt_messages LNG N...        the texts of messages N... in the current
#                                language of the language file LNG, one a line
#   krt_time_labels LNG          the labels of the report's three time lines
#                                (messages 1285, 1256, 1257) into time_labels
#   krt_strip_times FILE [DIR]   FILE without its time lines, with the folder
#                                name DIR (when given) written as <run>
#   krt_tabulated_input FILE DATA-FILE ITERATIONS [MTC]
#                                writes the fit input FILE: the tabulated data
#                                DATA-FILE by three s-type Gaussians of
#                                initial exponents 0.1, 1 and 10, Taylor's
#                                method for ITERATIONS iterations, and the
#                                [MTC] keys MTC (default: no search)
#   krt_run EXE DIR NAME PATH [CPU]
#                                runs EXE on DIR/NAME.DAT inside DIR, on the
#                                reference path (PATH = reference) or the fast
#                                one; console into DIR/console.txt, exit status
#                                into DIR/.status, user and system CPU seconds
#                                into the file CPU when given; prints the
#                                wall-clock seconds
#   krt_program_folder EXE DIR   copies the engine EXE into the program
#                                folder DIR beside the shipped language file
#                                and prints the copy's path: runs read the
#                                shipped English texts, whatever language a
#                                build folder's own language file was set to

# The engine speaks the user's own choice of language where one is kept
# (VEQ-KRT/language.ini in the user's configuration folder): the bench's
# runs read none, so that they speak the language of their program folder.
export XDG_CONFIG_HOME=/nonexistent

krt_program_folder() {  # exe dir
  mkdir -p "$2"
  cp "$1" "$2/VEQ-KRT"
  cp "$(dirname "${BASH_SOURCE[0]}")/../data/language.lng" "$2/language.lng"
  printf '%s\n' "$2/VEQ-KRT"
}

krt_messages() {  # lng n...
  local lng=$1
  shift
  tr -d '\r' <"$lng" | awk -F= -v wanted="$*" '
    BEGIN { n = split(wanted, w, " "); for (i = 1; i <= n; ++i) order[w[i]] = i }
    /^\[/ { section = substr($0, 2, index($0, "]") - 2); next }
    section == "language" && $1 == "language" { lang = $2; next }
    lang != "" && section == lang && ($1 in order) { text[order[$1]] = substr($0, length($1) + 2) }
    END { for (i = 1; i <= n; ++i) print text[i] }
  '
}

krt_time_labels() {  # lng
  mapfile -t time_labels < <(krt_messages "$1" 1285 1256 1257)
}

krt_strip_times() {  # file [run folder]
  awk -v n="${#time_labels[@]}" -v labels="$(printf '%s\n' "${time_labels[@]}")" -v dir="${2:-}" '
    BEGIN { split(labels, l, "\n") }
    { for (k = 1; k <= n; ++k) if (l[k] != "" && index($0, l[k]) == 1) next
      if (dir != "") while ((i = index($0, dir)) > 0) $0 = substr($0, 1, i - 1) "<run>" substr($0, i + length(dir))
      print }
  ' "$1"
}

krt_tabulated_input() {  # file data-file iterations [mtc]
  cat >"$1" <<EOF
[FUNC]
NUMBER OF FUNCTIONS=-1
FDP DATA FILE=$2

[TRIM]
TRIMMING TYPE=N

[GTO]
NUMBER OF GAUSSIAN FUNCTIONS=3
AUTO INITIAL EXP=N
R POWER OF GTO 1=0
GTOs INITIAL EXPONENT 1=0.1
GTOs EXPONENT FIXED 1=N
R POWER OF GTO 2=0
GTOs INITIAL EXPONENT 2=1.0
GTOs EXPONENT FIXED 2=N
R POWER OF GTO 3=0
GTOs INITIAL EXPONENT 3=10.0
GTOs EXPONENT FIXED 3=N

[MTC]
${4:-INITIAL MONTECARLO=N}

[MISC]
CALCULATION METHOD=1
NUMBER OF ITERATIONS=$3
EXIT VALUE=1.0E-10
EXIT CRITERIA=1
GRAPH POINTS=200
EOF
}

krt_run() {  # exe dir name path [cpu file]
  local exe=$1 dir=$2 name=$3 path=$4 cpu=${5:-} status=0 t0 t1
  local -a timer=()
  [[ -n $cpu ]] && timer=(/usr/bin/time -f '%U %S' -o "$cpu")
  t0=$(date +%s.%N)
  if [[ $path == reference ]]; then
    (cd "$dir" && VEQKRT_REFERENCE=1 "${timer[@]}" "$exe" "$name.DAT" >console.txt 2>&1 </dev/null) || status=$?
  else
    (cd "$dir" && env -u VEQKRT_REFERENCE "${timer[@]}" "$exe" "$name.DAT" >console.txt 2>&1 </dev/null) || status=$?
  fi
  t1=$(date +%s.%N)
  echo "$status" >"$dir/.status"
  awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.2f", b - a }'
}
