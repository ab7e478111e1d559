# Front door of the build. `make play` and `make test` do the whole set-up on a fresh Debian machine.

JOBS        ?= $(shell nproc)
GENERATOR   := -G Ninja
RELEASE_DIR := build/release
TEST_DIR    := build/test
FUZZ_DIR    := build/fuzz
FUZZ_SECONDS ?= 30
ARGS        ?=
WEB_SITE    := build/web/site
PORT        ?= 8080

.PHONY: play test bench fuzz deps release test-build fuzz-build format clean
.PHONY: web serve test-web bench-web web-deps web-profile

deps:
	@tools/install-deps.sh

$(RELEASE_DIR)/build.ninja:
	cmake -S . -B $(RELEASE_DIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=Release

# The test and fuzz builds keep line tables only (-g1): enough for the sanitizers' and the
# fuzzers' stack traces, and a fifth quicker to compile than full debug information. Both compile
# with clang: the tests' build takes two thirds of gcc's time and runs quicker under the
# sanitizers, whose checks of the stack are clang's the stricter.
$(TEST_DIR)/build.ninja:
	CC=clang-14 CXX=clang++-14 cmake -S . -B $(TEST_DIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug \
		-DCASEROLL_SANITIZE=ON -DCMAKE_CXX_FLAGS_DEBUG=-g1

$(FUZZ_DIR)/build.ninja:
	CC=clang-14 CXX=clang++-14 cmake -S . -B $(FUZZ_DIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DCASEROLL_FUZZ=ON "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG"

release: deps $(RELEASE_DIR)/build.ninja
	cmake --build $(RELEASE_DIR) -j $(JOBS) --target caseroll caseroll_bench

test-build: deps $(TEST_DIR)/build.ninja
	tools/timed.sh "test build" cmake --build $(TEST_DIR) -j $(JOBS)

fuzz-build: deps $(FUZZ_DIR)/build.ninja
	tools/timed.sh "fuzz build" cmake --build $(FUZZ_DIR) -j $(JOBS)

play: release
	$(RELEASE_DIR)/app/caseroll $(ARGS)

# Every test: the desktop tests under the sanitizers, each fuzz target for a while, and the
# browser build in headless Chromium. Each step ends with a line that says how long it took.
test: test-build fuzz-build web
	tools/timed.sh "desktop tests" ctest --test-dir $(TEST_DIR) --output-on-failure -j $(JOBS)
	tools/timed.sh fuzzing tools/run-fuzzers.sh $(FUZZ_DIR) $(FUZZ_SECONDS)
	tools/timed.sh "browser tests" tools/run-web-tests.sh $(WEB_SITE)

bench: release
	$(RELEASE_DIR)/bench/caseroll_bench $(ARGS)

fuzz: fuzz-build
	tools/run-fuzzers.sh $(FUZZ_DIR) $(FUZZ_SECONDS)

# The browser build: one folder with the page, the program and the packed content.
web-deps:
	@tools/install-web-deps.sh

web: web-deps
	JOBS=$(JOBS) tools/timed.sh "browser build" tools/build-web.sh $(WEB_SITE)

# The list of the functions the start runs (tools/web/start-functions.txt), made again from the
# built program; then the build again with it.
web-profile: web
	bash -c 'source tools/web/browser-env.sh && node tools/web/profile-start.mjs'
	JOBS=$(JOBS) tools/build-web.sh $(WEB_SITE)

serve: web
	python3 tools/web/serve.py $(WEB_SITE) --port $(PORT)

test-web: web
	tools/run-web-tests.sh $(WEB_SITE)

# The browser game's start on a phone's mobile network (RUNS=N runs, default 3).
bench-web: web
	tools/run-web-bench.sh $(WEB_SITE)

format:
	find app engine game tests bench fuzz -name '*.h' -o -name '*.cpp' | xargs clang-format -i

clean:
	rm -rf build
