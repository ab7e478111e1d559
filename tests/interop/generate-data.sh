#!/usr/bin/env bash
# Regenerates the Mono-written save files under tests/data/nrbf/ from their .txt descriptions and
# copies them into the nrbf fuzz seed corpus. The interop tests check that they stay current.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mcs -nologo -out:"$work/NrbfFixture.exe" "$root/tests/interop/NrbfFixture.cs"
mkdir -p "$root/fuzz/corpus/nrbf"
for text in "$root"/tests/data/nrbf/*.txt; do
    name=$(basename "$text" .txt)
    mono "$work/NrbfFixture.exe" write "$text" "$root/tests/data/nrbf/$name.dat"
    cp "$root/tests/data/nrbf/$name.dat" "$root/fuzz/corpus/nrbf/$name.dat"
done
