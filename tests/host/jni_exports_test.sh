#!/usr/bin/env bash
# The phone library exports the functions the Java host calls and nothing else: no C++ symbol of
# the game or the engine inside it.
#   jni_exports_test.sh LIBRARY
set -euo pipefail
symbols=$(nm -D --defined-only "$1" | awk '{ print $NF }')
grep -q '^Java_com_tavik_' <<<"$symbols" || { echo "FAIL: no JNI function exported"; exit 1; }
grep -q '^JNI_OnLoad$' <<<"$symbols" || { echo "FAIL: JNI_OnLoad not exported"; exit 1; }
others=$(grep -v -E '^(Java_com_tavik_[A-Za-z0-9_]+|JNI_OnLoad)$' <<<"$symbols" || true)
if [[ -n $others ]]; then
  echo "FAIL: exported beside the JNI functions:"
  echo "$others"
  exit 1
fi
echo "$(wc -l <<<"$symbols") symbols exported, all of them JNI functions"
