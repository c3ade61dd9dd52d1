# Set-up and everyday commands over CMake.
BUILD      ?= build
ASAN_BUILD ?= build-asan
BENCH_BUILD ?= build-bench
FUZZ_BUILD ?= build-fuzz
JOBS       ?= $(shell nproc)
CMAKE_TYPE ?= RelWithDebInfo
# WERROR=ON fails every build on a compiler warning (CI's builds keep the tree warning-free).
WERROR     ?= OFF
WARNINGS   := -DLITRION_WERROR=$(WERROR)
# The harnesses' short run in `make test`, so that they keep building; `make fuzz` runs longer.
FUZZ_SMOKE_SECONDS ?= 3


.PHONY: all deps build run test test-normal test-asan test-fuzz test-windows windows smoke-windows bench fuzz fuzz-build sessions install package screenshot clean

all: build

deps:
	@scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(CMAKE_TYPE) $(WARNINGS)
	cmake --build $(BUILD) -j $(JOBS)

# Only the trainer and what it links: the tests are built by `make test`.
run: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(CMAKE_TYPE) $(WARNINGS)
	cmake --build $(BUILD) -j $(JOBS) --target litrion
	./$(BUILD)/bin/litrion

test: test-normal test-asan test-fuzz

test-normal: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

test-asan: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DLITRION_SANITIZE=ON $(WARNINGS)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && QT_QPA_PLATFORM=offscreen \
	  ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=0 \
	  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS)

# The Qt-free core and Lib/ cross-built for Windows and tested under Wine.
WIN_TESTS_BUILD ?= build-win-tests
WIN_DEPS        ?= g++-mingw-w64-x86-64-posix mingw-w64-tools ninja-build googletest wine wine64
test-windows:
	@scripts/install-deps.sh $(WIN_DEPS)
	cmake -S . -B $(WIN_TESTS_BUILD) -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
	  -DCMAKE_BUILD_TYPE=Release -DLITRION_QT=OFF -DCMAKE_CROSSCOMPILING_EMULATOR=$(CURDIR)/scripts/wine-run.sh $(WARNINGS)
	cmake --build $(WIN_TESTS_BUILD) -j $(JOBS)
	cd $(WIN_TESTS_BUILD) && ctest --output-on-failure

# Qt for Windows (built once into ~/.cache/litrion), both programs, a portable folder and
# the installer, in build-win/.
WIN_BUILD ?= build-win
windows:
	scripts/build-windows.sh $(WIN_BUILD)

# The installer, the trainer and the tool under Wine; needs `make windows` and `make build`.
smoke-windows: windows build
	scripts/smoke-windows.sh $(WIN_BUILD) $(BUILD)

bench:
	@scripts/install-deps.sh libbenchmark-dev
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DLITRION_BENCH=ON -DLITRION_TESTS=OFF
	cmake --build $(BENCH_BUILD) -j $(JOBS)
	QT_QPA_PLATFORM=offscreen scripts/run-benchmarks.sh $(BENCH_BUILD)/bin

fuzz-build:
	@scripts/install-deps.sh clang-14 libclang-rt-14-dev
	CXX=clang++-14 cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=Debug -DLITRION_FUZZ=ON $(WARNINGS)
	cmake --build $(FUZZ_BUILD) -j $(JOBS)

fuzz: fuzz-build
	scripts/run-fuzzers.sh $(FUZZ_BUILD)/bin

test-fuzz: fuzz-build
	scripts/run-fuzzers.sh $(FUZZ_BUILD)/bin $(FUZZ_SMOKE_SECONDS)

# Random pupil sessions at the real window: `make test` runs a few thousand, this 100 000,
# in the shards of pupil_session_tests side by side.
SESSIONS ?= 100000
sessions: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen LITRION_PUPIL_SESSIONS=$(SESSIONS) \
	  ctest --output-on-failure -j $(JOBS) -R PupilSessions --timeout 7200

# The pictures of the README and of the manual (F1), which is built into the trainer.
# `make test` fails while a picture differs from what this renders.
screenshot: build
	for kind in $$(./$(BUILD)/bin/litrion-screenshot --kinds); do \
	  QT_QPA_PLATFORM=offscreen:configfile=tests/screens/1280x1024.json \
	    ./$(BUILD)/bin/litrion-screenshot docs/manual/$$kind.png $$kind || exit 1; \
	done

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(BENCH_BUILD) $(FUZZ_BUILD) $(WIN_TESTS_BUILD) $(WIN_BUILD)

# Packages, installation and the desktop files.
PKG_BUILD          ?= build-pkg
PKG_DEPS           ?= dpkg-dev fakeroot file lintian rpm rpmlint
DESKTOP_CHECK_DEPS ?= desktop-file-utils appstream libxml2-utils
APP_ID             := io.github.litrion.Litrion

.PHONY: check-desktop

# Built with Debian's hardening flags; lintian and rpmlint then fail the target on any
# error or warning.
package:
	@scripts/install-deps.sh $(PKG_DEPS)
	DEB_BUILD_MAINT_OPTIONS=hardening=+all; export DEB_BUILD_MAINT_OPTIONS; \
	cmake -S . -B $(PKG_BUILD) -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DLITRION_TESTS=OFF \
	  -DCMAKE_SKIP_INSTALL_RPATH=ON $(WARNINGS) \
	  -DCMAKE_CXX_FLAGS="$$(dpkg-buildflags --get CPPFLAGS) $$(dpkg-buildflags --get CXXFLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$$(dpkg-buildflags --get LDFLAGS)"
	cmake --build $(PKG_BUILD) -j $(JOBS)
	rm -f $(PKG_BUILD)/*.deb $(PKG_BUILD)/*.rpm
	cd $(PKG_BUILD) && cpack
	scripts/check-packages.sh $(PKG_BUILD)
	@ls -1 $(PKG_BUILD)/*.deb $(PKG_BUILD)/*.rpm

# PREFIX=... installs elsewhere than the build's prefix; DESTDIR is honoured too.
install: build
	cmake --install $(BUILD) $(if $(PREFIX),--prefix $(PREFIX))

check-desktop:
	@scripts/install-deps.sh $(DESKTOP_CHECK_DEPS)
	desktop-file-validate data/$(APP_ID).desktop
	appstreamcli validate --no-net data/$(APP_ID).metainfo.xml
	xmllint --noout data/$(APP_ID).xml data/icons/$(APP_ID).svg
