#!/usr/bin/env bash
# Checks that the Wine wrapper hands back what the program did: its status, a crash as a failure, its
# output, and a loud failure when Wine is missing.
#   wine-run-tests.sh WRAPPER EXITPROBE.exe
set -uo pipefail
wrapper=$1
probe=$2
passed=0
failed=0

# expect NAME WANTED-STATUS WANTED-OUTPUT COMMAND...: output is standard output and error together,
# matched as a fragment. Capturing it also proves that nothing Wine leaves running holds the output open.
expect() {
    local name=$1 wanted_status=$2 wanted_output=$3
    shift 3
    local output status
    output=$("$@" 2>&1)
    status=$?
    if [ "$status" -eq "$wanted_status" ] && [[ "$output" == *"$wanted_output"* ]]; then
        passed=$((passed + 1))
        echo "ok: $name"
    else
        failed=$((failed + 1))
        echo "FAILED: $name: status $status (wanted $wanted_status), output: $output"
    fi
}

expect "success is 0" 0 "" "$wrapper" "$probe" exit 0
expect "a status passes through" 7 "" "$wrapper" "$probe" exit 7
expect "output passes through" 0 "from windows" "$wrapper" "$probe" print "from windows"
# 0xC0000005, access violation, in 8 bits. Under Wine's debugger this would be 0.
expect "a crash fails" 5 "" "$wrapper" "$probe" crash
expect "missing wine is loud" 127 "wine is not installed" env PATH=/nonexistent "$BASH" "$wrapper" "$probe" exit 0

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
