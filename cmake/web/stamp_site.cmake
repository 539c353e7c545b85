# Lays out the site: each build's files in a folder named after its version and their hashes,
# v/<version>/, so that several versions can be served side by side and a page never mixes two;
# the top-level page and the service worker load the newest. Older folders stay for the pages
# and links that still use them.
#   cmake -DGAME=<emcc output folder> -DPAGE=<page sources> -DSITE=<site> -DVERSION=<x.y.z> -P ...
cmake_minimum_required(VERSION 3.25)
set(versioned tablefoot.js tablefoot.wasm tablefoot.data page.css shell.js progress.js update.js)
set(all "")
foreach(f ${versioned})
  if(EXISTS ${GAME}/${f})
    file(SHA256 ${GAME}/${f} h)
  else()
    file(SHA256 ${PAGE}/${f} h)
  endif()
  string(APPEND all ${h})
endforeach()
string(SHA256 stamp "${all}")
string(SUBSTRING ${stamp} 0 10 stamp)
set(version ${VERSION}-${stamp})

set(folder ${SITE}/v/${version})
file(MAKE_DIRECTORY ${folder})
foreach(f ${versioned})
  if(EXISTS ${GAME}/${f})
    file(COPY_FILE ${GAME}/${f} ${folder}/${f} ONLY_IF_DIFFERENT)
  else()
    file(COPY_FILE ${PAGE}/${f} ${folder}/${f} ONLY_IF_DIFFERENT)
  endif()
endforeach()
foreach(f manifest.webmanifest icon-192.png icon-512.png)
  file(COPY_FILE ${PAGE}/${f} ${SITE}/${f} ONLY_IF_DIFFERENT)
endforeach()

# The page and the worker last: until they change, visitors get the version before.
file(READ ${PAGE}/sw.js worker)
string(REPLACE "const VERSION = 'dev';" "const VERSION = '${version}';" worker "${worker}")
file(WRITE ${SITE}/sw.js.new "${worker}")
file(READ ${PAGE}/index.html page)
string(REPLACE "@VERSION@" "${version}" page "${page}")
# The style sheet goes inside the page, so that its first paint waits for no other file.
file(READ ${PAGE}/page.css style)
string(REPLACE "@PAGE_CSS@" "${style}" page "${page}")
file(WRITE ${SITE}/index.html.new "${page}")
file(WRITE ${SITE}/version.txt.new "${version}\n")
file(RENAME ${SITE}/index.html.new ${SITE}/index.html)
file(RENAME ${SITE}/sw.js.new ${SITE}/sw.js)
file(RENAME ${SITE}/version.txt.new ${SITE}/version.txt)
