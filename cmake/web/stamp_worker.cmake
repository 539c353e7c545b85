# Names the service worker's cache after the files it serves, so a new build replaces the old
# cache and an unchanged build keeps it.
file(GLOB files ${SITE}/tablefoot.js ${SITE}/tablefoot.wasm ${SITE}/tablefoot.data ${SITE}/index.html
  ${SITE}/shell.js ${SITE}/page.css)
set(all "")
foreach(f ${files})
  file(SHA256 ${f} h)
  string(APPEND all ${h})
endforeach()
string(SHA256 stamp "${all}")
string(SUBSTRING ${stamp} 0 12 stamp)
file(READ ${SITE}/sw.js worker)
string(REGEX REPLACE "const CACHE = '[^']*'" "const CACHE = 'tablefoot-${VERSION}-${stamp}'" worker "${worker}")
file(WRITE ${SITE}/sw.js "${worker}")
