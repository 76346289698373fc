# Entry points for a fresh Debian machine; see README.md.
SHELL := /bin/bash
JOBS  ?= $(shell nproc)
GEN   := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")

.PHONY: all deps build run test test-plain test-sanitize bench clean

all: build

deps:
	@bash scripts/install-deps.sh

build/CMakeCache.txt:
	cmake -S . -B build $(GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTINTARAMA_WERROR=ON

build: deps build/CMakeCache.txt
	cmake --build build -j $(JOBS)

run: build
	./build/Tintarama

test: deps
	$(MAKE) test-plain
	$(MAKE) test-sanitize

test-plain: build
	cd build && ctest --output-on-failure -j $(JOBS)

test-sanitize: deps
	cmake -S . -B build-sanitize $(GEN) -DCMAKE_BUILD_TYPE=Debug -DTINTARAMA_WERROR=ON -DTINTARAMA_SANITIZE=ON
	cmake --build build-sanitize -j $(JOBS)
	cd build-sanitize && ctest --output-on-failure -j $(JOBS)

bench: deps
	bash scripts/install-deps.sh --bench
	cmake -S . -B build-bench $(GEN) -DCMAKE_BUILD_TYPE=Release -DTINTARAMA_WERROR=ON -DTINTARAMA_GUI=ON
	cmake --build build-bench -j $(JOBS) --target tintarama_bench tintarama_app_bench tintarama_peer_bench \
		tintarama_startup_bench tintarama_bare_window Tintarama
	./build-bench/bench/tintarama_bench
	./build-bench/bench/tintarama_app_bench
	bash bench/startup.sh ./build-bench/bench/tintarama_startup_bench ./build-bench/Tintarama \
		./build-bench/bench/tintarama_bare_window
	./build-bench/bench/tintarama_peer_bench

clean:
	rm -rf build build-sanitize build-bench
