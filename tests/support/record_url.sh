#!/bin/sh
# Stands in for the web browser in the banner-click tests: the test prefix's
# Wine browser setting names this script, which appends each address it is
# asked to open to the file named by ZELVOR_URL_RECORD instead of opening it.
for address in "$@"; do
  printf '%s\n' "$address" >>"$ZELVOR_URL_RECORD"
done
