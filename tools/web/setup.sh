#!/usr/bin/env bash
# Installs the browser toolchain and builds Bullet and SDL2 for wasm, once, into a cache
# outside the source tree. Later runs find the stamps and return at once.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/env.sh"

# One setup at a time: two builds sharing the cache wait for each other.
exec 9>"$WEB_CACHE/.lock"
flock 9

sudo_cmd() { if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi; }

need=""
# Firefox ESR and WebKitGTK (the iPhone's engine) run the browser test in windows under Xvfb;
# brotli writes the site's precompressed copies.
for p in emscripten chromium python3-fonttools firefox-esr webkit2gtk-driver xvfb xauth brotli; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need="$need $p"
done
# A node that brings its own npm (as some distributions of node do) conflicts with Debian's npm.
command -v npm >/dev/null || need="$need npm"
if [ -n "$need" ]; then
  echo "web: installing$need"
  sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive sudo_cmd apt-get install -y -qq --no-install-recommends $need
fi

# puppeteer-core drives the system Chromium; no browser download.
if [ ! -f "$WEB_CACHE/node/node_modules/puppeteer-core/package.json" ]; then
  mkdir -p "$WEB_CACHE/node"
  cp "$here/package.json" "$WEB_CACHE/node/package.json"
  (cd "$WEB_CACHE/node" && PUPPETEER_SKIP_DOWNLOAD=1 npm install --no-audit --no-fund --loglevel=error)
fi

# Source packages: the machine's apt sources list only binary packages. Each `deb` entry gets a
# `deb-src` twin with the same archive, suites and keys, so the sources come from wherever this
# machine already takes its packages.
deb_src_twins() { # prints deb822 stanzas
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && [ "$(basename "$f")" != tablefoot-deb-src.sources ] || continue
    awk 'BEGIN { RS = ""; FS = "\n" }
      {
        types = ""; enabled = 1; out = ""
        for (i = 1; i <= NF; ++i) {
          if ($i ~ /^#/) continue
          if ($i ~ /^Types:/) { types = $i; continue }
          if ($i ~ /^Enabled:[ \t]*no/) enabled = 0
          out = out $i "\n"
        }
        if (enabled && types ~ /[: \t]deb([ \t]|$)/) printf "Types: deb-src\n%s\n", out
      }' "$f"
  done
  if [ -f /etc/apt/sources.list ]; then
    # One-line entries: deb [options] URI suite component...
    awk '$1 == "deb" {
        line = $0; keys = ""
        if (match(line, /\[[^]]*\]/)) { opts = substr(line, RSTART + 1, RLENGTH - 2); line = substr(line, 1, RSTART - 1) substr(line, RSTART + RLENGTH) }
        n = split(line, w, " ")
        if (n < 3) next
        printf "Types: deb-src\nURIs: %s\nSuites: %s\nComponents:", w[2], w[3]
        for (i = 4; i <= n; ++i) printf " %s", w[i]
        printf "\n"
        if (match(opts, /signed-by=[^ ]*/)) printf "Signed-By: %s\n", substr(opts, RSTART + 10, RLENGTH - 10)
        printf "\n"; opts = ""
      }' /etc/apt/sources.list
  fi
}

fetch_source() { # name pattern
  local name=$1 dir="$WEB_CACHE/src"
  mkdir -p "$dir"
  if ! ls "$dir"/${name}_*.orig.tar.* >/dev/null 2>&1; then
    if ! grep -rqsE "^(Types:.*deb-src|deb-src )" /etc/apt/sources.list /etc/apt/sources.list.d/; then
      local twins
      twins=$(deb_src_twins)
      if [ -z "$twins" ]; then
        echo "web: no deb entry in the apt sources to take source packages from" >&2
        exit 1
      fi
      echo "web: adding deb-src twins of the apt sources"
      printf '%s\n' "$twins" | sudo_cmd tee /etc/apt/sources.list.d/tablefoot-deb-src.sources >/dev/null
      sudo_cmd apt-get update -qq
    fi
    (cd "$dir" && apt-get source --download-only -qq "$name")
  fi
}

unpack() { # name -> prints source dir
  local name=$1
  local out="$WEB_CACHE/src/$name"
  if [ ! -d "$out" ]; then
    mkdir -p "$out.tmp"
    tar -xf "$(ls "$WEB_CACHE"/src/${name}_*.orig.tar.* | head -1)" -C "$out.tmp" --strip-components=1
    mv "$out.tmp" "$out"
  fi
  echo "$out"
}

jobs=${JOBS:-3}
# Raise when a library's build recipe below changes: the cached build is then redone.
recipe=1
built() { [ "$(cat "$WEB_CACHE/$1/.done" 2>/dev/null)" = "recipe $recipe" ]; }

# Bullet throws nothing, so it is built without exceptions: it links with the game's WebAssembly
# exceptions, and its calls go through no exception machinery. (Its own folder: a cache built
# with JavaScript exceptions for older checkouts stays where they look for it.)
if ! built bullet-noexcept; then
  fetch_source bullet
  src=$(unpack bullet)
  rm -rf "$WEB_CACHE/bullet-noexcept" "$WEB_CACHE/build-bullet-noexcept"
  emcmake cmake -S "$src" -B "$WEB_CACHE/build-bullet-noexcept" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$WEB_CACHE/bullet-noexcept" -DUSE_DOUBLE_PRECISION=OFF -DBUILD_SHARED_LIBS=OFF \
    -DBUILD_EXTRAS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF \
    -DBUILD_UNIT_TESTS=OFF -DBUILD_BULLET3=OFF -DBUILD_PYBULLET=OFF -DINSTALL_LIBS=ON \
    -DCMAKE_CXX_FLAGS="-fno-exceptions" >/dev/null
  cmake --build "$WEB_CACHE/build-bullet-noexcept" -j "$jobs" --target LinearMath BulletCollision BulletDynamics
  mkdir -p "$WEB_CACHE/bullet-noexcept/lib" "$WEB_CACHE/bullet-noexcept/include"
  find "$WEB_CACHE/build-bullet-noexcept" -name '*.a' -exec cp {} "$WEB_CACHE/bullet-noexcept/lib/" \;
  (cd "$src/src" && find . -name '*.h' -exec cp --parents {} "$WEB_CACHE/bullet-noexcept/include/" \;)
  rm -rf "$WEB_CACHE/build-bullet-noexcept"
  echo "recipe $recipe" > "$WEB_CACHE/bullet-noexcept/.done"
fi

if ! built sdl2; then
  fetch_source libsdl2
  src=$(unpack libsdl2)
  rm -rf "$WEB_CACHE/sdl2" "$WEB_CACHE/build-sdl2"
  emcmake cmake -S "$src" -B "$WEB_CACHE/build-sdl2" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$WEB_CACHE/sdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF >/dev/null
  cmake --build "$WEB_CACHE/build-sdl2" -j "$jobs"
  cmake --install "$WEB_CACHE/build-sdl2" >/dev/null
  rm -rf "$WEB_CACHE/build-sdl2"
  echo "recipe $recipe" > "$WEB_CACHE/sdl2/.done"
fi
echo "web: toolchain ready in $WEB_CACHE"
