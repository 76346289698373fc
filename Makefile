# Entry points for a fresh Debian machine; see README.md.
SHELL := /bin/bash
JOBS  ?= $(shell nproc)
GEN   := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")

.PHONY: all deps build run test test-plain test-sanitize test-windows bench clean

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
	$(MAKE) test-windows

test-plain: build
	cd build && ctest --output-on-failure -j $(JOBS)

test-sanitize: deps
	cmake -S . -B build-sanitize $(GEN) -DCMAKE_BUILD_TYPE=Debug -DTINTARAMA_WERROR=ON -DTINTARAMA_SANITIZE=ON
	cmake --build build-sanitize -j $(JOBS)
	cd build-sanitize && ctest --output-on-failure -j $(JOBS)

# The Windows build: cross-compiled with mingw-w64, its tests run under wine.
test-windows: deps
	cmake -S . -B build-windows $(GEN) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTINTARAMA_WERROR=ON
	cmake --build build-windows -j $(JOBS)
	cd build-windows && ctest --output-on-failure -j $(JOBS)

bench: deps
	cmake -S . -B build-bench $(GEN) -DCMAKE_BUILD_TYPE=Release -DTINTARAMA_WERROR=ON -DTINTARAMA_GUI=ON
	cmake --build build-bench -j $(JOBS) --target tintarama_bench tintarama_app_bench Tintarama
	./build-bench/bench/tintarama_bench
	bash bench/startup.sh ./build-bench/Tintarama
	./build-bench/bench/tintarama_app_bench

clean:
	rm -rf build build-sanitize build-bench build-windows
