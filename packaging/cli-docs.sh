#!/usr/bin/env bash
# Writes the arvelle-cli manual page and its bash completion from the program's own help, whose command
# list is every command's usage line: a command added to arvelle-cli appears in both without more ado.
# Each further FILE is copied into OUT_DIR compressed as a Debian package wants it (FILE.gz, no time stamp).
#   cli-docs.sh ARVELLE_CLI OUT_DIR VERSION [FILE...]
set -euo pipefail
CLI="$1" OUT="$2" VERSION="$3"
shift 3
mkdir -p "$OUT"
HELP="$(QT_QPA_PLATFORM=offscreen "$CLI" --help)"
USAGES="$(printf '%s\n' "$HELP" | sed -n '/^commands:$/,$p' | sed -n 's/^  //p')"
[ -n "$USAGES" ] || { echo "cli-docs: no command list in '$CLI --help'" >&2; exit 1; }

# A command's name is the first word of its usage line that is no option ("--yes restore FOLDER").
name_of() { awk '{ for (i = 1; i <= NF; i++) if ($i !~ /^-/) { print $i; exit } }'; }
name_of_each() { awk '{ for (i = 1; i <= NF; i++) if ($i !~ /^-/) { print $i; next } }'; }
roff() { sed -e 's/\\/\\e/g' -e 's/-/\\-/g' -e 's/^\./\\\&./'; }

{
  echo ".TH ARVELLE-CLI 1 \"December 2026\" \"Arvelle $VERSION\" \"User Commands\""
  echo ".SH NAME"
  echo "arvelle-cli \\- the headless front end of Arvelle"
  echo ".SH SYNOPSIS"
  echo ".B arvelle-cli"
  echo "[\\fB\\-\\-workdir\\fR \\fIDIR\\fR] [\\fB\\-\\-yes\\fR] \\fICOMMAND\\fR [\\fIARGS\\fR]"
  echo ".br"
  echo ".B arvelle-cli"
  echo "\\fB\\-\\-help\\fR | \\fB\\-\\-version\\fR"
  echo ".SH DESCRIPTION"
  echo "Runs the operations of the desktop program \\fBarvelle\\fR(1) from scripts: folder and file"
  echo "choices are arguments, messages and report lists are printed one line each, and questions are"
  echo "answered with their default button, or with Yes under \\fB\\-\\-yes\\fR."
  echo ".SH OPTIONS"
  echo ".TP"
  echo ".BR \\-\\-workdir \" \" \\fIDIR\\fR"
  echo "The work folder (default: \\fBARVELLE_WORKDIR\\fR, else the club folder opened at the first start,"
  echo "else the user's documents folder + \"Arvelle\")."
  echo ".TP"
  echo ".B \\-\\-yes"
  echo "Answer every question with Yes."
  echo ".SH COMMANDS"
  while IFS= read -r usage; do
    echo ".TP"
    echo ".B $(printf '%s\n' "$usage" | name_of | roff)"
    echo "$(printf '%s' "$usage" | roff)"
  done <<<"$USAGES"
  echo ".SH EXIT STATUS"
  echo "0 on success, 1 when the operation failed or was refused, 2 for wrong usage."
  echo ".SH SEE ALSO"
  echo ".BR arvelle (1)"
} >"$OUT/arvelle-cli.1"
gzip -9nf "$OUT/arvelle-cli.1"
for f in "$@"; do
  gzip -9nc "$f" >"$OUT/$(basename "$f").gz"
done

# Completion: the command names, then each command's options as its usage line names them.
{
  echo "# bash completion for arvelle-cli, made from its usage lines"
  echo "_arvelle_cli() {"
  echo "    local cur=\"\${COMP_WORDS[COMP_CWORD]}\" prev=\"\${COMP_WORDS[COMP_CWORD-1]}\" cmd=\"\" i"
  echo "    for ((i = 1; i < COMP_CWORD; i++)); do"
  echo "        case \"\${COMP_WORDS[i]}\" in"
  echo "            --workdir) ((i++)) ;;"
  echo "            --yes) ;;"
  echo "            *) cmd=\"\${COMP_WORDS[i]}\"; break ;;"
  echo "        esac"
  echo "    done"
  echo "    if [[ \$prev == --workdir ]]; then"
  echo "        COMPREPLY=(\$(compgen -d -- \"\$cur\"))"
  echo "        return"
  echo "    fi"
  echo "    local opts=\"\""
  echo "    case \"\$cmd\" in"
  printf '        "") opts="--workdir --yes --help --version %s" ;;\n' \
    "$(printf '%s\n' "$USAGES" | name_of_each | sort -u | tr '\n' ' ' | sed 's/ $//')"
  # A command with several usage lines offers the options of all of them.
  printf '%s\n' "$USAGES" | awk '
    { name = ""; for (i = 1; i <= NF; i++) if ($i !~ /^-/) { name = $i; break }
      if (!(name in seen)) { seen[name] = 1; order[++n] = name }
      line = $0
      while (match(line, /--[a-z][a-z0-9-]*/)) {
        opt = substr(line, RSTART, RLENGTH); line = substr(line, RSTART + RLENGTH)
        if (!((name, opt) in has)) { has[name, opt] = 1; opts[name] = opts[name] (opts[name] == "" ? "" : " ") opt }
      } }
    END { for (i = 1; i <= n; i++) printf "        %s) opts=\"%s\" ;;\n", order[i], opts[order[i]] }'
  echo "    esac"
  echo "    if [[ -z \$cmd || \$cur == -* ]]; then"
  echo "        COMPREPLY=(\$(compgen -W \"\$opts\" -- \"\$cur\"))"
  echo "    else"
  echo "        COMPREPLY=(\$(compgen -f -- \"\$cur\"))"
  echo "    fi"
  echo "}"
  echo "complete -o filenames -F _arvelle_cli arvelle-cli"
} >"$OUT/arvelle-cli.bash"
