# shellcheck shell=bash
# Sourced: the table of the libraries (libraries.txt) and where their
# fetched sources are.

# libraries: the table's rows, NAME SOURCE PACKAGE LICENCE..., in build order.
libraries() { sed -e 's/#.*//' -e '/^[[:space:]]*$/d' "$(dirname "${BASH_SOURCE[0]}")/libraries.txt"; }

# source_of DEPS SOURCE: the unpacked Debian source package SOURCE in the
# libraries' folder DEPS (fetch-sources.sh's DEPS/src/SOURCE-VERSION).
source_of() { find "$1/src" -mindepth 1 -maxdepth 1 -type d -name "$2-*" | head -n1; }
