# shellcheck shell=bash
# Shared by the web scripts: where the cache lives and what emscripten needs to run here.
export WEB_CACHE=${TABLEFOOT_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tablefoot-web}
export NODE_PATH=/usr/share/nodejs
mkdir -p "$WEB_CACHE"
