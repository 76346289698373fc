# Entry points for a fresh Debian machine; see README.md.
SHELL := /bin/bash
JOBS  ?= $(shell nproc)
GEN   := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")
# Builds run at the lowest priority: where make test runs them beside the
# tests of a pass already built, the tests, which wait on windows and timers,
# keep the processor whenever they need it and the builds take the rest.
BUILD := nice -n 19 cmake --build
# The release builds, build/ and build-windows/, whose programs the tests run
# and the archives hold: optimised as the distributions build (-O2), without
# debugging information.
RELEASE := -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG"

.PHONY: all deps build program e2e-screen-tool run check test test-passes test-plain sanitize-build test-sanitize \
	test-windows next-debian-root test-next-debian fuzz-build fuzz fuzz-short \
	check-reproducible check-format windows-configure windows-program windows-build windows-test-kit bench clean \
	package package-linux package-windows run-windows screenshot-windows

# ctest runs this many tests at once: most of them wait on windows, timers and
# wine rather than on the processor.
TEST_JOBS ?= $(shell echo $$(( $(JOBS) * 2 )))
CTEST := ctest --output-on-failure -j $(TEST_JOBS)

all: build

deps:
	@bash scripts/install-deps.sh

# The archives go into build-package/; the tests of the Linux archive in
# build/ read it there.
build/CMakeCache.txt:
	cmake -S . -B build $(GEN) $(RELEASE) -DTINTARAMA_WERROR=ON \
	  -DTINTARAMA_PACKAGE_DIR=$(CURDIR)/build-package

# Inside make test (IN_ORDER=1) one tree builds at a time, in this order, the
# longest tests' first, and each pass's tests run beside the next build: each
# tree's first target waits, order-only, for the last ones of the tree before.
# Alone, each target builds only what it needs.
IN_ORDER ?=
ifneq ($(IN_ORDER),)
program: | windows-build package-windows
sanitize-build: | build package-linux
fuzz-build: | sanitize-build
check-reproducible: | fuzz-build
endif

# The program alone (and what its archive takes from the build), then everything.
program: deps build/CMakeCache.txt
	$(BUILD) build -j $(JOBS) --target Tintarama tintarama_launcher tintarama_icon_pngs tintarama_xkb_x11

# The end-to-end tests' screen tool alone, which the next-Debian pass takes
# from build/ too; built before the rest, never beside it.
e2e-screen-tool: program
	$(BUILD) build -j $(JOBS) --target tintarama_e2e_screen_tool

build: program e2e-screen-tool
	$(BUILD) build -j $(JOBS)

run: program
	./build/Tintarama

# The everyday loop: builds what changed and runs the Linux unit and
# end-to-end tests (not the archive's, nor the other passes of make test).
check: build
	cd build && $(CTEST) -LE package

# Every check. The passes are independent, each in its own build tree: their
# builds follow one another, the longest tests (wine's) first, and each pass
# runs its tests as soon as its tree is built, beside the next build; make -O
# prints each pass's output whole once it ends.
test: deps
	$(MAKE) check-format
	$(MAKE) -j -O --no-print-directory test-passes IN_ORDER=1

test-passes: test-windows test-plain test-sanitize fuzz-short check-reproducible test-next-debian

test-plain: build package-linux
	cd build && $(CTEST)

# The same tests built with AddressSanitizer and UndefinedBehaviorSanitizer,
# with the line tables their reports need (-g1) rather than full debugging
# information, which would cost a quarter more to compile.
sanitize-build: deps
	cmake -S . -B build-sanitize $(GEN) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DTINTARAMA_WERROR=ON \
	  -DTINTARAMA_SANITIZE=ON
	$(BUILD) build-sanitize -j $(JOBS)

test-sanitize: sanitize-build
	cd build-sanitize && $(CTEST)

# The archives on the next Debians, on the desktops of
# tests/next-debian/desktops.txt: the Linux archive's end-to-end tests on
# Debian 13 ("trixie") and on two desktops of Debian testing, and the Windows
# test kit and end-to-end tests under Debian 13's wine 10, in root file
# systems kept outside the tree (scripts/next-debian-root.sh;
# /var/cache/tintarama/ as root). Each root is built once per machine, again
# when its recipe changes: network and disk work, so inside make test it
# starts at once, beside the first build, and the tests start as soon as the
# Linux archive and the Windows build exist.
NEXT_DEBIAN_ROOTS := $(shell awk '!/^\#/ && NF { print $$2 }' tests/next-debian/desktops.txt | sort -u)
next-debian-root: deps
	nice -n 19 bash scripts/next-debian-root.sh $(NEXT_DEBIAN_ROOTS) >/dev/null

test-next-debian: next-debian-root package-linux e2e-screen-tool windows-build
	bash tests/next-debian/run.sh

# The fuzzers (fuzz/), built with clang and libFuzzer, each run for
# FUZZ_SECONDS on a corpus kept in build-fuzz/fuzz/corpus/; make test runs
# them for 20 s each, side by side.
FUZZ_SECONDS ?= 300
fuzz-build: deps
	cmake -S . -B build-fuzz $(GEN) -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DTINTARAMA_WERROR=ON -DTINTARAMA_FUZZ=ON
	$(BUILD) build-fuzz -j $(JOBS)

fuzz-run = cd build-fuzz && FUZZ_SECONDS=$(1) ctest -V -L fuzz -j $(JOBS)

fuzz: fuzz-build
	$(call fuzz-run,$(FUZZ_SECONDS))

fuzz-short: fuzz-build
	$(call fuzz-run,20)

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
	  $(RELEASE) -DTINTARAMA_WERROR=ON

windows-build: windows-program
	$(BUILD) build-windows -j $(JOBS)

test-windows: windows-build
	cd build-windows && $(CTEST)

# Tintarama-<version>-windows-tests.zip: Tintarama.exe, every Windows test
# program and run-tests.cmd, for running the tests on Windows.
windows-test-kit: windows-configure
	$(BUILD) build-windows -j $(JOBS) --target windows_test_kit
	@echo "$(CURDIR)/build-windows/Tintarama-1.0.0-windows-tests.zip"

bench: deps
	bash scripts/install-deps.sh --bench
	cmake -S . -B build-bench $(GEN) -DCMAKE_BUILD_TYPE=Release -DTINTARAMA_WERROR=ON -DTINTARAMA_GUI=ON
	$(BUILD) build-bench -j $(JOBS) --target tintarama_bench tintarama_app_bench tintarama_peer_bench \
		tintarama_startup_bench tintarama_bare_window Tintarama tintarama_command_bench tintarama_launcher
	./build-bench/bench/tintarama_bench
	bash bench/app.sh ./build-bench/bench/tintarama_app_bench ./build-bench/Tintarama ./build-bench/bench/tintarama_bare_window
	bash bench/startup.sh ./build-bench/bench/tintarama_startup_bench ./build-bench/Tintarama \
		./build-bench/bench/tintarama_bare_window
	bash bench/startup.sh ./build-bench/bench/tintarama_startup_bench --steps ./build-bench/Tintarama
	bash bench/startup.sh ./build-bench/bench/tintarama_startup_bench --steps ./build-bench/bench/tintarama_bare_window
	./build-bench/bench/tintarama_peer_bench
	./build-bench/bench/tintarama_command_bench ./build-bench/launcher/Tintarama
	$(MAKE) windows-configure
	$(BUILD) build-windows -j $(JOBS) --target Tintarama tintarama_wine_run_bench tintarama_bare_win32 \
		Tintarama-command tintarama_wine_command_bench
	bash bench/wine.sh ./build-bench/bench/tintarama_startup_bench build-windows/Tintarama.exe \
		build-windows/bench/wine/tintarama_bare_win32.exe build-windows/bench/wine/tintarama_wine_run_bench.exe \
		build-windows/wine-prefix-bench
	bash bench/wine-command.sh build-windows/bench/wine/tintarama_wine_command_bench.exe build-windows/Tintarama.com \
		build-windows/wine-prefix-bench

# Release archives in build-package/, with their checksums in SHA256SUMS.
package: package-linux package-windows

# Tintarama-<version>-linux-x86_64.tar.gz: the program of build/, the one
# the tests run, with its own Qt.
package-linux: program
	nice -n 19 bash scripts/package-linux.sh build build-package

# Windows: Tintarama.exe from build-windows/ as a zip with a short README;
# Tintarama.exe alone, at the top of build-windows/.
windows-program: windows-configure
	$(BUILD) build-windows -j $(JOBS) --target Tintarama Tintarama-command

package-windows: windows-program
	nice -n 19 bash scripts/package-windows.sh build-windows build-package

# Starts Tintarama.exe under wine, in a wine prefix of the Windows build's own.
run-windows: windows-program
	bash scripts/prepare-wine-prefix.sh build-windows/wine-prefix-desktop
	WINEPREFIX=$(CURDIR)/build-windows/wine-prefix-desktop WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" wine build-windows/Tintarama.exe

# Refreshes the README's picture of the window under wine.
screenshot-windows: windows-program build/CMakeCache.txt
	$(BUILD) build -j $(JOBS) --target tintarama_e2e_screen_tool
	bash tests/e2e/screenshot.sh build-windows/Tintarama.exe build/tests/e2e/tintarama_e2e_screen_tool docs/screenshot-windows.png

clean:
	rm -rf build build-sanitize build-bench build-package build-windows build-fuzz
