# Front door: `make run` opens the window, `make test` runs every test.
BUILD_DIR ?= build
MAKEFLAGS += --no-print-directory
JOBS ?= $(shell nproc)
# ON turns compiler warnings into errors, as `.ci/run` does.
WERROR ?= OFF
# The suite under ASan and UBSan, built with the same compiler as `build`, without the benchmarks
# and never with WERROR: GCC's sanitizers give false warnings (-Wmaybe-uninitialized in <regex>).
SANITIZE_DIR ?= build-sanitize
# The cross build for Windows (MinGW-w64), whose programs run under Wine, and the one with the window.
WINDOWS_DIR ?= build-mingw
WINDOWS_WINDOW_DIR ?= build-mingw-window
# -O1 with line tables only: a third less compile time than -O2 -g on a 2-core CI machine,
# and still every frame of a sanitizer's report.
SANITIZE_OPTIMISATION := -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG"
# The tests also run `parvendo run` and check its exit status, so a fault found in that child
# exits with a status of its own and fails its test even where 1 or 2 is expected.
SANITIZER_OPTIONS := ASAN_OPTIONS=exitcode=99 UBSAN_OPTIONS=exitcode=99:print_stacktrace=1
# The libFuzzer targets of tests/fuzz, built with clang; each of FUZZ_TARGETS (all when empty)
# runs FUZZ_SECONDS (scripts/fuzz.sh).
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_TARGETS ?=
# Compiled objects are kept by ccache in a cache outside the clone, shared by every build tree and
# every clone: paths below the clone are hashed relative to it, and the debug information's working
# folder is not hashed, so a fresh clone elsewhere hits what an earlier one compiled. The suites'
# precompiled header is cached too (the sloppiness it needs).
PARVENDO_CACHE ?= $(or $(XDG_CACHE_HOME),$(HOME)/.cache)/parvendo
export PARVENDO_CACHE
export CCACHE_DIR ?= $(PARVENDO_CACHE)/ccache
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := 1
export CCACHE_SLOPPINESS := pch_defines,time_macros,include_file_mtime,include_file_ctime
export CCACHE_MAXSIZE ?= 8G
COMPILER_CACHE := $(if $(shell command -v ccache),-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

# The start of a recipe line that configures with the libcurl of scripts/linux-curl.sh: it sets the
# shell's curl_prefix, for -DPARVENDO_CURL_PREFIX="$$curl_prefix". Where the script cannot build (no
# download of curl's source), curl_prefix is empty and Debian's libcurl is linked: the same HTTP
# client with more features, and a slower start.
LINUX_CURL = curl_prefix=$$(JOBS=$(JOBS) bash scripts/linux-curl.sh) || \
	echo "make: scripts/linux-curl.sh failed, so this build links Debian's libcurl" >&2;

.PHONY: deps build run test windows-test windows-window sanitize fuzz clean

deps:
	@bash scripts/install-deps.sh

# The "linux" preset of CMakePresets.json: RelWithDebInfo, with the libcurl of scripts/linux-curl.sh.
build: deps
	@$(LINUX_CURL) \
	 cmake --preset linux -B $(BUILD_DIR) -DPARVENDO_WERROR=$(WERROR) -DPARVENDO_CURL_PREFIX="$$curl_prefix" \
	       $(COMPILER_CACHE) >/dev/null
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@$(BUILD_DIR)/bin/parvendo

test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

# The engine, parvendo.exe and the suites cross-built for Windows; the suites and real jobs run under Wine.
windows-test: build
	@bash scripts/windows-test.sh $(WINDOWS_DIR) $(BUILD_DIR) $(JOBS) $(WERROR)

# The window cross-built for Windows against Qt of scripts/windows-qt.sh, whose cold build takes
# about 45 minutes on 2 cores, so `.ci/run` leaves this out: the window's suite, the installed
# program's window and a job from the window to its end under Wine, photographed as docs/window-windows.png.
windows-window: deps
	@bash scripts/windows-window.sh $(WINDOWS_WINDOW_DIR) $(JOBS) $(WERROR)

sanitize: deps
	@$(LINUX_CURL) \
	 cmake -S . -B $(SANITIZE_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPARVENDO_SANITIZE=ON -DPARVENDO_BUILD_BENCH=OFF \
	       -DPARVENDO_WERROR=OFF -DPARVENDO_CURL_PREFIX="$$curl_prefix" $(SANITIZE_OPTIMISATION) $(COMPILER_CACHE) >/dev/null
	@cmake --build $(SANITIZE_DIR) -j $(JOBS)
	@cd $(SANITIZE_DIR) && $(SANITIZER_OPTIONS) ctest --output-on-failure -j $(JOBS)

fuzz: deps
	@cmake -S . -B $(FUZZ_DIR) -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	       -DPARVENDO_FUZZ=ON -DPARVENDO_BUILD_TESTS=OFF -DPARVENDO_BUILD_BENCH=OFF -DPARVENDO_WERROR=$(WERROR) $(COMPILER_CACHE) >/dev/null
	@cmake --build $(FUZZ_DIR) -j $(JOBS) --target parvendo_fuzzers
	@bash scripts/fuzz.sh $(FUZZ_DIR) $(FUZZ_SECONDS) $(FUZZ_TARGETS)

clean:
	@rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(FUZZ_DIR) $(WINDOWS_DIR) $(WINDOWS_WINDOW_DIR)
