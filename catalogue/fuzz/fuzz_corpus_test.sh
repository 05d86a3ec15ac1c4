#!/usr/bin/env bash
# The committed fuzz corpus is exactly what catalogue/fuzz/make_corpus.py
# writes: a changed generator or format shows here until the corpus is
# regenerated. The packed sample is left out: adding a game to the sample is
# how a newcomer adds games, and a dated copy of it is as good a seed.
# Usage: fuzz_corpus_test.sh NATIVE_CATTOOL
set -u
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
python3 "$root/catalogue/fuzz/make_corpus.py" "${1:?usage: fuzz_corpus_test.sh NATIVE_CATTOOL}" "$out" || exit 1
if diff -r --exclude=sample.dat "$out" "$root/catalogue/fuzz/corpus"; then
  echo "PASS: $(ls "$out" | wc -l) seeds as generated"
else
  echo "FAIL: run catalogue/fuzz/make_corpus.py and commit the corpus"
  exit 1
fi
