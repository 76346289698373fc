# Entry points for a fresh Debian machine; see README.md.
SHELL := /bin/bash
JOBS  ?= $(shell nproc)
GEN   := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")

.PHONY: all deps build program run check test test-passes test-plain test-sanitize test-windows fuzz fuzz-short \
	check-reproducible check-format windows-configure windows-program windows-build windows-test-kit bench clean \
	package package-linux package-windows run-windows screenshot-windows

# ctest runs this many tests at once: most of them wait on windows, timers and
# wine rather than on the processor.
TEST_JOBS ?= $(shell echo $$(( $(JOBS) * 2 )))

all: build

deps:
	@bash scripts/install-deps.sh

# The archives go into build-package/; the tests of the Linux archive in
# build/ read it there.
build/CMakeCache.txt:
	cmake -S . -B build $(GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTINTARAMA_WERROR=ON \
	  -DTINTARAMA_PACKAGE_DIR=$(CURDIR)/build-package

# The program alone (and what its archive takes from the build), then everything.
program: deps build/CMakeCache.txt
	cmake --build build -j $(JOBS) --target Tintarama tintarama_icon_pngs

build: program
	cmake --build build -j $(JOBS)

run: program
	./build/Tintarama

# The everyday loop: builds what changed and runs the Linux unit and
# end-to-end tests (not the archive's, nor the other passes of make test).
check: build
	cd build && ctest --output-on-failure -j $(TEST_JOBS) -LE package

# Every check. The passes are independent and run side by side, each in its
# own build tree; make -O prints each pass's output whole once it ends.
test: deps
	$(MAKE) check-format
	$(MAKE) -j -O --no-print-directory test-passes

test-passes: test-plain test-sanitize test-windows fuzz-short check-reproducible

test-plain: build package-linux
	cd build && ctest --output-on-failure -j $(TEST_JOBS)

# The same tests built with AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize: deps
	cmake -S . -B build-sanitize $(GEN) -DCMAKE_BUILD_TYPE=Debug -DTINTARAMA_WERROR=ON -DTINTARAMA_SANITIZE=ON
	cmake --build build-sanitize -j $(JOBS)
	cd build-sanitize && ctest --output-on-failure -j $(TEST_JOBS)

# The fuzzers (fuzz/), built with clang and libFuzzer, each run for
# FUZZ_SECONDS on a corpus kept in build-fuzz/fuzz/corpus/; make test runs
# them for 20 s each, side by side.
FUZZ_SECONDS ?= 300
fuzz: deps
	cmake -S . -B build-fuzz $(GEN) -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DTINTARAMA_WERROR=ON -DTINTARAMA_FUZZ=ON
	cmake --build build-fuzz -j $(JOBS)
	cd build-fuzz && FUZZ_SECONDS=$(FUZZ_SECONDS) ctest -V -L fuzz -j $(JOBS)

fuzz-short:
	$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=20

# The C++ sources as .clang-format says (scripts/check-format.sh --fix
# formats them).
check-format: deps
	bash scripts/check-format.sh

# The archives of the last commit rebuild to the same bytes: a fresh clone at
# another path, later and under another umask, makes them again and they are
# compared with those of this tree (built first; with uncommitted changes,
# with those of a second clone).
check-reproducible: package
	JOBS=$(JOBS) bash scripts/check-reproducible.sh

# The Windows build: cross-compiled with mingw-w64, its tests run under wine.
windows-configure: deps
	cmake -S . -B build-windows $(GEN) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTINTARAMA_WERROR=ON

windows-build: windows-program
	cmake --build build-windows -j $(JOBS)

test-windows: windows-build
	cd build-windows && ctest --output-on-failure -j $(TEST_JOBS)

# Tintarama-<version>-windows-tests.zip: Tintarama.exe, every Windows test
# program and run-tests.cmd, for running the tests on Windows.
windows-test-kit: windows-configure
	cmake --build build-windows -j $(JOBS) --target windows_test_kit
	@echo "$(CURDIR)/build-windows/Tintarama-1.0.0-windows-tests.zip"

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
	$(MAKE) windows-configure
	cmake --build build-windows -j $(JOBS) --target Tintarama tintarama_wine_run_bench tintarama_bare_win32
	bash bench/wine.sh ./build-bench/bench/tintarama_startup_bench build-windows/Tintarama.exe \
		build-windows/bench/wine/tintarama_bare_win32.exe build-windows/bench/wine/tintarama_wine_run_bench.exe \
		build-windows/wine-prefix-bench

# Release archives in build-package/, with their checksums in SHA256SUMS.
package: package-linux package-windows

# Tintarama-<version>-linux-x86_64.tar.gz: the program of build/, the one
# the tests run, with its own Qt.
package-linux: program
	bash scripts/package-linux.sh build build-package

# Windows: Tintarama.exe from build-windows/ as a zip with a short README;
# Tintarama.exe alone, at the top of build-windows/.
windows-program: windows-configure
	cmake --build build-windows -j $(JOBS) --target Tintarama

package-windows: windows-program
	bash scripts/package-windows.sh build-windows build-package

# Starts Tintarama.exe under wine, in a wine prefix of the Windows build's own.
run-windows: windows-program
	bash scripts/prepare-wine-prefix.sh build-windows/wine-prefix-desktop
	WINEPREFIX=$(CURDIR)/build-windows/wine-prefix-desktop WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" wine build-windows/Tintarama.exe

# Refreshes the README's picture of the window under wine.
screenshot-windows: windows-program build/CMakeCache.txt
	cmake --build build -j $(JOBS) --target tintarama_e2e_screen_tool
	bash tests/e2e/screenshot.sh build-windows/Tintarama.exe build/tests/e2e/tintarama_e2e_screen_tool docs/screenshot-windows.png

clean:
	rm -rf build build-sanitize build-bench build-package build-windows build-fuzz
