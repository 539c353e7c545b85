# make play: set up, build (Release) and play.  make test: set up, build, run every test.
# make web: build the browser game into build-web/site/ and serve it (HOST=0.0.0.0 for a phone).
# Both install the Debian packages they need when one is missing (as root or through sudo).

PACKAGES := build-essential cmake ninja-build pkg-config libsdl2-dev libbullet-dev libglm-dev \
  nlohmann-json3-dev libstb-dev libepoxy-dev libgtest-dev libbenchmark-dev xvfb xauth xdotool \
  libgl1-mesa-dri libegl-dev fonts-dejavu-core

JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PLAY_DIR := build
TEST_DIR := build-test

.PHONY: play test deps build build-test bench clean web web-build web-test

deps:
	@missing=""; for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "installing:$$missing"; \
	  if [ "$$(id -u)" = 0 ]; then SUDO=""; else SUDO=sudo; fi; \
	  $$SUDO apt-get update -qq && DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y -qq --no-install-recommends $$missing; \
	fi

build: deps
	cmake -S . -B $(PLAY_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DTABLEFOOT_TESTS=OFF -DTABLEFOOT_BENCH=OFF
	cmake --build $(PLAY_DIR) -j $(JOBS) --target tablefoot

play: build
	./tools/play.sh $(PLAY_DIR)/tablefoot

build-test: deps
	cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTABLEFOOT_WERROR=ON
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

clean:
	rm -rf $(PLAY_DIR) $(TEST_DIR) build-web
