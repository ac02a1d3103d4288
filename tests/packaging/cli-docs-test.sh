#!/usr/bin/env bash
# The arvelle-cli manual page and bash completion name every command of the program's own help, and the
# completion offers a command's options.
#   cli-docs-test.sh ARVELLE_CLI DOCS_DIR
set -euo pipefail
CLI="$1" DOCS="$2"
fail() { echo "FAIL: $*" >&2; exit 1; }
# Each usage line's first word that is no option ("--yes restore FOLDER" is restore).
commands="$(QT_QPA_PLATFORM=offscreen "$CLI" --help 2>/dev/null | sed -n '/^commands:$/,$p' | sed -n 's/^  //p' |
  awk '{ for (i = 1; i <= NF; i++) if ($i !~ /^-/) { print $i; next } }' | sort -u)"
[ "$(printf '%s\n' "$commands" | wc -l)" -gt 30 ] || fail "too few commands in --help"
page="$(zcat "$DOCS/arvelle-cli.1.gz")"
for c in $commands; do
  grep -qxF ".B $(printf '%s' "$c" | sed 's/-/\\-/g')" <<<"$page" || fail "manual page lacks $c"
done
grep -q '^\.TH ARVELLE-CLI 1' <<<"$page" || fail "manual page header"
grep -q '^\.TH ARVELLE 1' <<<"$(zcat "$DOCS/arvelle.1.gz")" || fail "arvelle manual page"

# shellcheck disable=SC1090
source "$DOCS/arvelle-cli.bash"
complete_words() {
  COMP_WORDS=("$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _arvelle_cli
  printf '%s\n' "${COMPREPLY[@]}"
}
for c in $commands; do
  got="$(complete_words arvelle-cli "${c:0:3}")"
  grep -qxF -- "$c" <<<"$got" || fail "completion lacks $c"
done
got="$(complete_words arvelle-cli --workdir /tmp view --)"
for o in --month --collection --presentation; do
  grep -qxF -- "$o" <<<"$got" || fail "view completes without $o: $got"
done
got="$(complete_words arvelle-cli --yes demo --m)"
[ "$got" = "--month" ] || fail "demo --m completes to '$got'"
got="$(complete_words arvelle-cli --)"
grep -qxF -- "--workdir" <<<"$got" || fail "no --workdir before the command"
echo "manual pages and completion name all $(printf '%s\n' "$commands" | wc -l) commands"
