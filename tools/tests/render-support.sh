# What the render tool's tests share; sourced, with $render the tool and $work a folder of the
# test's own that holds every file they write: the files the runs read and write in $files, the
# runs' messages beside it.

fail() {
    echo "FAILED: $*"
    exit 1
}

# A 32-bit float WAV file of interleaved samples: write_wav FILE CHANNELS RATE FRAMES EXPRESSION,
# the expression of the sample at frame i, channel c (Python).
write_wav() {
    python3 - "$@" <<'PYTHON'
import math, struct, sys
path, channels, rate, frames, expression = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4]), sys.argv[5]
samples = [eval(expression, {"math": math, "i": i, "c": c}) for i in range(frames) for c in range(channels)]
data = struct.pack("<%df" % len(samples), *samples)
header = b"WAVE" + b"fmt " + struct.pack("<IHHIIHH", 16, 3, channels, rate, rate * 4 * channels, 4 * channels, 32)
with open(path, "wb") as f:
    f.write(b"RIFF" + struct.pack("<I", len(header) + 8 + len(data)) + header + b"data" + struct.pack("<I", len(data)) + data)
PYTHON
}

# The names in $files and below, with their kinds, link targets and contents' checksums: what a
# refused run must leave as it was.
snapshot() {
    (cd "$files" && find . -printf '%p %y %l\n' | LC_ALL=C sort && find . -type f -print0 | LC_ALL=C sort -z | xargs -0r md5sum)
}

# run_case EXIT LINE ARGUMENT...: runs the tool, which is to end with EXIT and write LINE (a whole
# line, or a grep -E pattern when it starts with "~") among its messages; "-" expects none.
# Standard output goes to $work/printed.txt, the messages to $work/error.txt.
run_case() {
    local expected_exit="$1" line="$2"
    shift 2
    local status=0
    # A deadline and a limit on memory, so that a run that waits or reads without end fails the
    # test instead of stopping it or filling the machine's memory (the tool takes some 20 MB).
    (
        ulimit -v 2097152
        exec timeout 300 "$render" "$@"
    ) >"$work/printed.txt" 2>"$work/error.txt" </dev/null || status=$?
    [ "$status" = "$expected_exit" ] || { cat "$work/error.txt"; fail "exit $status, not $expected_exit: $*"; }
    case "$line" in
    -) ;;
    "~"*) grep -Eq "${line#"~"}" "$work/error.txt" || { cat "$work/error.txt"; fail "no line like \"${line#"~"}\": $*"; } ;;
    *) grep -Fxq "$line" "$work/error.txt" || { cat "$work/error.txt"; fail "no line \"$line\": $*"; } ;;
    esac
}

# refused LINE ARGUMENT...: a run that ends with exit 1 and LINE and leaves every file as it was.
refused() {
    local before
    before="$(snapshot)"
    run_case 1 "$@"
    [ "$(snapshot)" = "$before" ] || { diff <(echo "$before") <(snapshot); fail "a refused run changed files: ${*:2}"; }
}

# await_files FOLDER COUNT RUN: waits until FOLDER holds COUNT names (a run's temporary file beside
# the output), killing the run RUN and failing after a deadline.
await_files() {
    local deadline=$((SECONDS + 10))
    until [ "$(ls -A "$1" | wc -l)" = "$2" ]; do
        [ $SECONDS -lt $deadline ] || { kill -KILL "$3"; fail "no temporary file appeared in $1"; }
        sleep 0.01
    done
}

# await_end RUN SECONDS PROBLEM: waits until the run RUN has ended (gone, or a zombie: the state,
# the third field of its stat, Z), killing it and failing with PROBLEM after SECONDS.
await_end() {
    local deadline=$((SECONDS + $2))
    while [ -e "/proc/$1" ] && [ "$(cut -d' ' -f3 "/proc/$1/stat" 2>/dev/null)" != Z ]; do
        [ $SECONDS -lt $deadline ] || { kill -KILL "$1"; fail "$3"; }
        sleep 0.01
    done
}
