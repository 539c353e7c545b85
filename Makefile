# make play: set up, build (Release) and play.  make test: set up, build, run every test.
# make web: build the browser game into build-web/site/ and serve it (HOST=0.0.0.0 for a phone).
# Both install the Debian packages they need when one is missing (as root or through sudo).

PACKAGES := build-essential cmake ninja-build pkg-config libsdl2-dev libbullet-dev libglm-dev \
  nlohmann-json3-dev libstb-dev libepoxy-dev libgtest-dev libbenchmark-dev xvfb xauth xdotool \
  libgl1-mesa-dri libegl-dev fonts-dejavu-core clang-format gnuplot-nox \
  shellcheck

# The sanitizer and fuzz builds: clang with its runtimes (libFuzzer, ASan, UBSan).
SAN_PACKAGES := clang libclang-rt-14-dev

JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PLAY_DIR := build
TEST_DIR := build-test
# One sanitizer build serves the tests and the fuzzers (the coverage hooks libFuzzer needs cost
# the tests little), so CI compiles the game once more, not twice.
ASAN_DIR := build-asan
# Seconds each fuzzer runs under make fuzz (CI passes fewer).
FUZZ_SECONDS ?= 120

SAN_FLAGS := -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer
# Leaks inside Mesa and D-Bus are theirs (named in the file); everything else fails the run.
# intercept_tls_get_addr=0: the sanitizer's record of the dynamic TLS of Mesa's libraries can hold
# a bogus range (seen under ctest), and the leak checker's tracer then crashes at exit
# ("Tracer caught signal 11") after the test has passed.
SAN_ENV := ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1:intercept_tls_get_addr=0 \
  LSAN_OPTIONS=suppressions=$(CURDIR)/tools/sanitizer/lsan.supp:print_suppressions=0 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

NEED ?= $(PACKAGES)

.PHONY: play test deps deps-san build build-test bench clean san-configure sanitize fuzz fuzz-build web web-build web-test

deps:
	@missing=""; for p in $(NEED); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "installing:$$missing"; \
	  if [ "$$(id -u)" = 0 ]; then SUDO=""; else SUDO=sudo; fi; \
	  $$SUDO apt-get update -qq && DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y -qq --no-install-recommends $$missing; \
	fi

build: deps
	cmake -S . -B $(PLAY_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DTABLEFOOT_ASSERTS=OFF -DTABLEFOOT_TESTS=OFF -DTABLEFOOT_BENCH=OFF
	cmake --build $(PLAY_DIR) -j $(JOBS) --target tablefoot

play: build
	./tools/play.sh $(PLAY_DIR)/tablefoot

build-test: deps
	cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTABLEFOOT_ASSERTS=ON -DTABLEFOOT_WERROR=ON -DTABLEFOOT_STRICT_WARNINGS=ON
	cmake --build $(TEST_DIR) -j $(JOBS)

test: build-test
	cd $(TEST_DIR) && ctest --output-on-failure -j $(JOBS)
	JOBS=$(JOBS) ./tools/web/test.sh $(TEST_DIR)/tablefoot

# The browser build: toolchain and wasm libraries are set up once, in a cache outside the tree.
web-build:
	JOBS=$(JOBS) ./tools/web/build.sh page

web: web-build
	./tools/web/serve.sh

web-test: build-test
	JOBS=$(JOBS) ./tools/web/test.sh $(TEST_DIR)/tablefoot

bench: build-test
	$(TEST_DIR)/bench/tablefoot_bench --benchmark_min_time=0.5

deps-san:
	@$(MAKE) --no-print-directory deps NEED="$(SAN_PACKAGES)"

FUZZERS := fuzz_save fuzz_prefs fuzz_bests fuzz_daily fuzz_input fuzz_session fuzz_progress_code fuzz_attempt_link \
  $(patsubst %,fuzz_asset_%,params patterns coin_layouts table rod_animation upgrades levels daily_levels settings scene)

san-configure: deps deps-san
	cmake -S . -B $(ASAN_DIR) -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTABLEFOOT_ASSERTS=ON \
	  -DCMAKE_CXX_FLAGS="$(SAN_FLAGS) -fsanitize=fuzzer-no-link" -DCMAKE_EXE_LINKER_FLAGS="$(SAN_FLAGS)" \
	  -DTABLEFOOT_BENCH=OFF -DTABLEFOOT_FUZZ=ON

# The whole test suite built with clang, ASan and UBSan.
sanitize: san-configure
	cmake --build $(ASAN_DIR) -j $(JOBS)
	clang -shared -fPIC -O2 -o $(ASAN_DIR)/keep_loaded.so tools/sanitizer/keep_loaded.c
	cd $(ASAN_DIR) && $(SAN_ENV) LD_PRELOAD=$(CURDIR)/$(ASAN_DIR)/keep_loaded.so ctest --output-on-failure -j $(JOBS)

fuzz-build: san-configure
	cmake --build $(ASAN_DIR) -j $(JOBS) --target $(FUZZERS)

# Each fuzzer FUZZ_SECONDS from the real files; the corpus grows in $(ASAN_DIR)/corpus.
fuzz: fuzz-build
	$(SAN_ENV) ./tools/sanitizer/fuzz.sh $(ASAN_DIR) $(FUZZ_SECONDS) $(FUZZERS)

clean:
	rm -rf $(PLAY_DIR) $(TEST_DIR) $(ASAN_DIR) build-web
