# make play: install what is missing, build, and start the game (a window where a display exists,
#            else a headless run of the default scene that prints what happened).
# make test: install what is missing, build, and run every test.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: deps configure build play test bench clean

deps:
	@tools/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

play: build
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

clean:
	@rm -rf $(BUILD)
