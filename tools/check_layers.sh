#!/usr/bin/env bash
# Fails on an include that climbs a layer. Each file under src/ may include its own layer and the
# layers below; the game's layers reach SDL, GL, Bullet, the browser, files, the environment and
# other processes only through the platform. The order (lowest first):
#   0 platform  1 foundation  2 config  3 match  4 flow  5 scene  6 autoplay  7 app
# One folder per layer, so a file's layer is its top folder. The game's layers (1 to 6) also may
# not include <unistd.h>, <sys/...> or <fstream>, nor call the C library's file, environment and
# process functions (fopen, getenv, system, fork, exec..., access, mkdtemp) or write through
# <filesystem> (remove, rename, create_directories...): those belong to the platform or the app.
# Usage: check_layers.sh [SRC_DIR]
set -euo pipefail
src="${1:-$(cd "$(dirname "$0")/.." && pwd)/src}"
cd "$src"

find . -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.inc' \) -print0 | sort -z |
  xargs -0 grep -Hn '' /dev/null |
  awk -F: '
function rank(path) {
    sub(/^\.\//, "", path)
    if (path ~ /^platform\//) return 0
    if (path ~ /^foundation\//) return 1
    if (path ~ /^config\//) return 2
    if (path ~ /^match\//) return 3
    if (path ~ /^flow\//) return 4
    if (path ~ /^scene\//) return 5
    if (path ~ /^autoplay\//) return 6
    if (path ~ /^app\//) return 7
    return -1
}
function refuse(what) {
    printf "%s:%s: the game %s; reach it through the platform\n", substr(file, 3), line, what
    bad = 1
}
BEGIN {
    split("platform foundation config match flow scene autoplay app", name, " ")
    libc = "fopen|freopen|fdopen|tmpfile|tmpnam|mkstemp|mkdtemp|opendir|unlink|rmdir|mkdir|chdir|access|" \
           "getenv|secure_getenv|setenv|unsetenv|putenv|system|popen|pclose|fork|vfork|" \
           "exec(l|lp|le|v|vp|vpe|ve)|posix_spawnp?"
    calls = "(^|[^.>:A-Za-z0-9_])(std::|::)?(" libc ")[[:space:]]*\\("
    # Names the standard library also gives to algorithms or members: refused only when called
    # as the C library functions (std::rename, ::open; std::remove is the algorithm).
    cnames = "(^|[^.>:A-Za-z0-9_])(::(rename|remove|open|creat|truncate)|std::rename)[[:space:]]*\\("
    writes = "(^|[^A-Za-z0-9_])(std::filesystem|fs)::(remove|remove_all|rename|create_directory|" \
             "create_directories|create_hard_link|create_symlink|create_directory_symlink|copy|" \
             "copy_file|copy_symlink|resize_file|permissions|current_path)[[:space:]]*\\("
    bad = 0
}
{
    file = $1; line = $2
    text = $0; sub(/^[^:]*:[^:]*:/, "", text)
    from = rank(file)
    if (from < 0) {
        if (!(file in unplaced)) {
            unplaced[file] = 1
            printf "%s: in no layer (add its folder to tools/check_layers.sh)\n", substr(file, 3)
            bad = 1
        }
        next
    }
    if (text ~ /^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]/) {
        if (match(text, /"[^"]+"/)) {
            target = substr(text, RSTART + 1, RLENGTH - 2)
            to = rank(target)
            if (to > from) {
                printf "%s:%s: %s includes %s, a layer above (%s)\n", substr(file, 3), line,
                       name[from + 1], target, name[to + 1]
                bad = 1
            }
        } else if (from >= 1 && from <= 6 &&
                   match(text, /<(SDL[^>]*|epoxy\/[^>]*|GL\/[^>]*|GLES[^>]*|bt[A-Za-z]*\.h|Bullet[^>]*|emscripten[^>]*|fstream|unistd\.h|sys\/[^>]*)>/)) {
            refuse("includes " substr(text, RSTART, RLENGTH))
        }
        next
    }
    if (from < 1 || from > 6) next
    # The code of the line: comments and string literals dropped.
    code = text
    gsub(/"([^"\\]|\\.)*"/, "\"\"", code)
    sub(/\/\/.*/, "", code)
    if (code ~ /^[[:space:]]*(\/\*|\*)/) next
    if (match(code, calls) || match(code, cnames)) {
        call = substr(code, RSTART, RLENGTH)
        sub(/^[^A-Za-z_:]/, "", call)
        sub(/[[:space:]]*\($/, "", call)
        refuse("calls " call)
    } else if (match(code, writes)) {
        call = substr(code, RSTART, RLENGTH)
        sub(/^[^A-Za-z_]/, "", call)
        sub(/[[:space:]]*\($/, "", call)
        refuse("writes files through " call)
    }
}
END { exit bad }
'
