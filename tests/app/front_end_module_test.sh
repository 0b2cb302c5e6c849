#!/usr/bin/env bash
# The desktop program and its front-end module: a headless run loads no SDL library, and a copy
# of the program without the module still runs headless, while a window, a picture or a key
# step fails with a message that names the module.
# Usage: front_end_module_test.sh PROGRAM
set -uo pipefail
program="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() {
  echo "FAILED: $*" >&2
  failed=1
}

# Beside its module: the headless run's libraries hold no SDL.
loaded=$(LD_DEBUG=files "$program" --headless --seconds 0.1 --prefs "$work/a.json" 2>&1 >/dev/null)
[ $? -eq 0 ] || fail "headless run beside the module: $loaded"
grep -q 'file=.*libSDL' <<<"$loaded" && fail "a headless run loaded SDL: $(grep -o 'file=[^ ]*libSDL[^ ]*' <<<"$loaded" | sort -u)"

# Alone.
cp "$program" "$work/scuffleton"
cd "$work"
printf '{"steps": [{"key": "Escape"}]}' > key.json
printf '{"steps": [{"after": 0.05, "focus": false}]}' > focus.json
./scuffleton --headless --seconds 0.1 --prefs a.json > /dev/null 2> err.txt ||
  fail "headless run without the module: $(cat err.txt)"
expect_failure() {  # what, the words the message must hold, arguments...
  local what="$1" words="$2"
  shift 2
  ./scuffleton --prefs a.json "$@" > /dev/null 2> err.txt
  local code=$?
  [ "$code" -ne 0 ] || fail "$what without the module: exit 0"
  grep -q "scuffleton-desktop.so" err.txt && grep -q -- "$words" err.txt ||
    fail "$what without the module: exit $code, message: $(cat err.txt)"
}
expect_failure "the window" "cannot be loaded" --seconds 0.1
expect_failure "--screenshot" "^scuffleton: --screenshot: " --headless --seconds 0.1 --screenshot s.png
expect_failure "a key step" '"key"' --headless --script key.json
expect_failure "a focus step" 'step 1 (focus false)' --headless --script focus.json
[ ! -e s.png ] || fail "--screenshot without the module left a file"
exit "$failed"
