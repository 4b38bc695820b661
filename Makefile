# Entry points: `make demo` runs the bundled demo, `make check` builds and runs every test
# (then again under AddressSanitizer + UndefinedBehaviorSanitizer).
BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
PREFIX ?= /usr/local
DESTDIR ?=

.PHONY: all deps build demo check test test-asan build-asan bench clean install uninstall fuzz build-fuzz fuzz-regress

all: build

deps:
	@scripts/setup-deps.sh

build: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVN_WERROR=ON $(CMAKE_FLAGS) >/dev/null
	ninja -C $(BUILD) -j $(JOBS)

build-asan: deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVN_SANITIZE=ON -DVN_WERROR=ON $(CMAKE_FLAGS) >/dev/null
	ninja -C $(ASAN_BUILD) -j $(JOBS)

demo: build
	$(BUILD)/vornrun examples/demo.bas

test: build
	scripts/run-tests.sh $(BUILD)

test-asan: build-asan
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
		scripts/run-tests.sh $(ASAN_BUILD)

# The fuzz targets need clang; without it check runs the kept inputs through vornrun only.
build-fuzz: deps
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVN_FUZZ=ON \
		-DCMAKE_CXX_COMPILER=clang++ $(CMAKE_FLAGS) >/dev/null
	ninja -C $(FUZZ_BUILD) -j $(JOBS)

fuzz: build-fuzz
	fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

fuzz-regress:
	@if command -v clang++ >/dev/null; then \
		$(MAKE) --no-print-directory build-fuzz && FUZZ_BUILD=$(FUZZ_BUILD) fuzz/run_regress.sh $(ASAN_BUILD)/vornrun; \
	else echo "clang++ not found: the fuzz targets' reproducer mode is skipped"; fi

check: test test-asan fuzz-regress

bench: build
	../shared/bench/run.sh $(abspath $(BUILD))/vornrun

# PREFIX (default /usr/local) and DESTDIR work as usual; uninstall removes what the last
# install of this build folder put in place.
install:
	@[ -x $(BUILD)/vornrun ] || $(MAKE) build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

uninstall:
	@[ -f $(BUILD)/install_manifest.txt ] || { echo "nothing to uninstall: no install from $(BUILD)" >&2; exit 1; }
	@while IFS= read -r f || [ -n "$$f" ]; do rm -f "$(DESTDIR)$$f" && echo "removed $(DESTDIR)$$f"; done < $(BUILD)/install_manifest.txt
	@d=$$(sed -n 's#/examples/.*#/examples#p' $(BUILD)/install_manifest.txt | head -n 1); \
	  [ -z "$$d" ] || rmdir -p --ignore-fail-on-non-empty "$(DESTDIR)$$d" 2>/dev/null || true
	@rm -f $(BUILD)/install_manifest.txt

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
