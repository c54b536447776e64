#!/usr/bin/env bash
# Fails when a file includes a header of a folder its target may not use.
# A target may use its own folder and the folders of the targets it links,
# transitively, as the build wrote them into <build>/jvx_layers.txt
# ("M <folder> <target> <links...>" per library, "T <folder> <links...>" per
# test program). Inside libDataModel the interpreter's families point one
# way, and the print layout stands on all the others, by the rules below.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
table=${1:-${BUILD_DIR:-$root/build}/jvx_layers.txt}
[[ -f "$table" ]] || { echo "check-includes: no layer table at $table (build first)" >&2; exit 2; }

interp=datamodel/interpreter
layout=datamodel/layout
rules="
$interp/expression  $interp/builtins $interp/script $interp/convert $interp/elster $layout
$interp/builtins    $interp/script $interp/convert $interp/elster $layout
$interp/script      $interp/builtins $interp/convert $interp/elster $layout
$interp/convert     $interp/elster $layout
$interp/elster      $interp/convert $layout
datamodel/model     $layout
datamodel/values    $layout
datamodel/goto      $layout
datamodel/host      $layout
$layout
"

cd "$root"
git ls-files '*.cpp' '*.h' | while read -r file; do
  grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"[^"]+/[^"]+"' "$file" || true
done | awk -v table="$table" -v rules="$rules" '
# reach[t, folder]: target t may include headers of that folder.
function closure(t,   n, i, d, k, kk) {
  if (t in done) return
  done[t] = 1
  if (!(t in folderOf)) return
  reach[t, folderOf[t]] = 1
  n = split(links[t], d, " ")
  for (i = 1; i <= n; i++) {
    closure(d[i])
    for (k in reach) { split(k, kk, SUBSEP); if (kk[1] == d[i]) reach[t, kk[2]] = 1 }
  }
}
# The longest known folder that is a prefix of the path.
function ownerOf(path,   best, f) {
  best = ""
  for (f in known) if (index(path, f "/") == 1 && length(f) > length(best)) best = f
  return best
}
BEGIN {
  while ((getline line < table) > 0) {
    n = split(line, w, " ")
    if (w[1] == "M") {
      folderOf[w[3]] = w[2]; known[w[2]] = 1; l = ""
      for (i = 4; i <= n; i++) l = l " " w[i]
      links[w[3]] = l; owner[w[2]] = w[3]
    } else if (w[1] == "T") {
      known[w[2]] = 1; l = ""
      for (i = 3; i <= n; i++) l = l " " w[i]
      testLinks[w[2]] = l
    }
  }
  for (t in folderOf) closure(t)
  n = split(rules, r, "\n")
  for (i = 1; i <= n; i++) {
    m = split(r[i], w, " ")
    for (j = 2; j <= m; j++) forbidden[w[1], w[j]] = 1
    if (m > 0) families[w[1]] = 1
  }
  bad = 0
}
function allowed(fileOwner, target,   t, d, n, i) {
  if (fileOwner == target) return 1
  if (fileOwner in testLinks) {
    n = split(testLinks[fileOwner], d, " ")
    for (i = 1; i <= n; i++) if ((d[i], target) in reach) return 1
    return 0
  }
  return ((owner[fileOwner], target) in reach)
}
function family(path,   f) {
  for (f in families) if (index(path, f "/") == 1) return f
  return ""
}
{
  split($0, parts, ":"); file = parts[1]; lineNo = parts[2]
  match($0, /"[^"]+"/); header = substr($0, RSTART + 1, RLENGTH - 2)
  from = ownerOf(file); to = ownerOf(header)
  if (from == "" || to == "") next
  if (!allowed(from, to)) {
    printf "%s:%s: %s may not include %s (folder %s)\n", file, lineNo, from, header, to; bad = 1
  }
  a = family(file); b = family(header)
  if (a != "" && b != "" && ((a, b) in forbidden)) {
    printf "%s:%s: %s may not include %s (the folders of the data model point one way)\n", file, lineNo, a, header; bad = 1
  }
}
END { exit bad }
'
