# make play: install what is missing, build, and start the game (a window where a display exists,
#            else a headless run of the default scene that prints what happened).
# make test: install what is missing, build, and run every test.
# make sanitize: the whole test suite built with clang under AddressSanitizer and UndefinedBehaviorSanitizer
#            (in build-asan); any finding fails the test that made it.
# make check-format: every C++ source laid out by the repository's .clang-format (make format applies it).
# make fuzz: every fuzz target of fuzz/ for FUZZ_SECONDS each (same build); a crash fails it.
# make screenshots: the gallery of docs/ rendered under a virtual display (tools/shots/*.input).
BUILD ?= build
ASAN_BUILD ?= build-asan
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60

.PHONY: deps configure build play test bench clean sanitize-build sanitize fuzz format check-format screenshots

deps:
	@tools/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Only the game and its baked caches: a first play need not wait for the tests to build.
play: configure
	@cmake --build $(BUILD) -j $(JOBS) --target skraal baked
	@tools/play.sh $(BUILD)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Each program writes its results beside the console table; the ratios against their goals come last.
bench: build
	@mkdir -p $(BUILD)/bench-results
	@for b in $(BUILD)/bench_*; do \
	  $$b --benchmark_min_time=0.2 --benchmark_out=$(BUILD)/bench-results/$$(basename $$b).json \
	    --benchmark_out_format=json || exit 1; done
	@python3 bench/ratio_table.py $(BUILD)/bench-results/bench_*.json

sanitize-build: deps
	@cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
		-DCMAKE_CXX_COMPILER=clang++ -DSKRAAL_FUZZ=ON >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)

sanitize: sanitize-build
	@tools/sanitize-env.sh sh -c 'cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS)'

fuzz: sanitize-build
	@tools/sanitize-env.sh tools/fuzz.sh $(ASAN_BUILD) $(FUZZ_SECONDS)

format:
	@tools/check_format.sh --fix

check-format:
	@tools/check_format.sh

screenshots: build
	@tools/screenshots.sh $(BUILD)

clean:
	@rm -rf $(BUILD) $(ASAN_BUILD)
