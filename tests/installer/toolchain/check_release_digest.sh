#!/bin/sh
# check_release_digest.sh SOURCE_DIR SCRATCH_DIR: a release configuration
# without a 64-digit SDK archive digest must fail and name the cache value;
# one with a valid digest compiles it in, in lower case.
set -u
source_dir=$1
scratch=$2
status=0
# The release table must be complete too; a valid one keeps this check on the SDK digest.
table="-DZELVOR_RELEASE_TABLE=$source_dir/tests/installer/pipeline/release_tables/good.txt"
for value in "" "abc" "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdeg"; do
  rm -rf "$scratch"
  if output=$(cmake -S "$source_dir" -B "$scratch" -DZELVOR_RELEASE=ON "$table" "-DZELVOR_SDK_ARCHIVE_SHA256=$value" 2>&1); then
    echo "FAIL: a release configuration with ZELVOR_SDK_ARCHIVE_SHA256='$value' succeeded"
    status=1
  elif ! printf '%s' "$output" | grep -q "ZELVOR_SDK_ARCHIVE_SHA256 must be"; then
    echo "FAIL: the error for '$value' does not name ZELVOR_SDK_ARCHIVE_SHA256:"
    printf '%s\n' "$output"
    status=1
  fi
done
rm -rf "$scratch"
digest=0123456789ABCDEF0123456789abcdef0123456789abcdef0123456789abcdef
if ! cmake -S "$source_dir" -B "$scratch" -DZELVOR_RELEASE=ON "$table" "-DZELVOR_SDK_ARCHIVE_SHA256=$digest" >/dev/null 2>&1; then
  echo "FAIL: a release configuration with a valid digest failed"
  status=1
elif ! grep -q '"0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef"' \
       "$scratch/generated/installer/toolchain/sdk_archive_digest.h"; then
  echo "FAIL: the compiled-in digest is not the given one in lower case"
  status=1
fi
rm -rf "$scratch"
[ $status -eq 0 ] && echo "release digest configuration checked"
exit $status
