# The two commands a newcomer needs: `make run` and `make test`.
# Both install what is missing, configure, build, then run.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
SANITIZE ?= OFF
WERROR ?= OFF
JOBS ?= $(shell nproc)
VIEWER = $(BUILD_DIR)/src/shell/clipwise
# The build tree's copy of the sample names its videos where the build made them.
SAMPLE = $(BUILD_DIR)/samples/Sample.vmi

.PHONY: all deps configure build run test bench bench-cli bench-codes bench-open fuzz format clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) \
		-DCLIPWISE_SANITIZE=$(SANITIZE) -DCLIPWISE_WERROR=$(WERROR) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(VIEWER) -O$(SAMPLE)

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# Benchmarks always run on an optimised build of their own.
bench: deps
	@cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build build-bench -j $(JOBS) --target clipwise-bench clipwise-startup-bench \
		clipwise-presentation-bench
	build-bench/bench/clipwise-bench $(BENCH_ARGS)
	build-bench/bench/clipwise-startup-bench
	build-bench/bench/clipwise-presentation-bench

# clipwise-cli save and counts in paired runs against pugixml's own parse and write
# (BENCH_RUNS pairs), on generated indexes of 100 000 and 1 000 000 situations.
BENCH_RUNS ?= 5
BENCH_DATA = /tmp/clipwise-bench
bench-cli: deps
	@cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build build-bench -j $(JOBS) --target clipwise-cli cli-yardstick
	@mkdir -p $(BENCH_DATA)
	@for n in 100000 1000000; do f=$(BENCH_DATA)/situations-$$n.vmi; [ -f $$f ] || \
		build-bench/tools/cli/clipwise-cli generate $$f --matches $$((n / 100)) \
		--situations-per-match 100 --seed 2007; done
	build-bench/bench/cli-yardstick save build-bench/tools/cli/clipwise-cli \
		$(BENCH_DATA)/situations-100000.vmi $(BENCH_RUNS)
	build-bench/bench/cli-yardstick counts build-bench/tools/cli/clipwise-cli \
		$(BENCH_DATA)/situations-100000.vmi $(BENCH_DATA)/situations-1000000.vmi 3

# A league's archive opened: clipwise-cli counts and the window (until its first paint, clip
# list filled), each in paired runs against pugixml's own load of the same file with the same
# parse options, on indexes of 100 000 and 1 000 000 situations (400 a match); then counts
# on the large against the small. BENCH_YARDSTICK=cli-yardstick-upstream sets them against
# pugixml with its default storage instead of the compact one the program uses.
BENCH_YARDSTICK ?= cli-yardstick
bench-open: deps
	@cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build build-bench -j $(JOBS) --target clipwise-cli clipwise $(BENCH_YARDSTICK)
	@mkdir -p $(BENCH_DATA)
	@for n in 100000 1000000; do f=$(BENCH_DATA)/league-$$n.vmi; [ -f $$f ] || \
		build-bench/tools/cli/clipwise-cli generate $$f --matches $$((n / 400)) \
		--situations-per-match 400 --seed 3; done
	for n in 100000 1000000; do build-bench/bench/$(BENCH_YARDSTICK) open \
		build-bench/tools/cli/clipwise-cli build-bench/src/shell/clipwise \
		$(BENCH_DATA)/league-$$n.vmi $(BENCH_RUNS) || exit 1; done
	build-bench/bench/cli-yardstick counts build-bench/tools/cli/clipwise-cli \
		$(BENCH_DATA)/league-100000.vmi $(BENCH_DATA)/league-1000000.vmi $(BENCH_RUNS)

# clipwise-cli import-codes and export-codes of 100 000 instances, each in paired runs against
# clipwise-cli save of the document that the import makes.
bench-codes: deps
	@cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build build-bench -j $(JOBS) --target clipwise-cli cli-yardstick
	@mkdir -p $(BENCH_DATA)
	@f=$(BENCH_DATA)/one-match-100000.vmi; [ -f $$f ] || build-bench/tools/cli/clipwise-cli \
		generate $$f --matches 1 --situations-per-match 100000 --seed 2007
	build-bench/bench/cli-yardstick codes build-bench/tools/cli/clipwise-cli \
		$(BENCH_DATA)/one-match-100000.vmi $(BENCH_RUNS)

# Coverage-guided fuzzing of the media index loader with libFuzzer (needs clang).
FUZZ_SECONDS ?= 60
fuzz: deps
	@CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug \
		-DCLIPWISE_FUZZ=ON >/dev/null
	@cmake --build build-fuzz -j $(JOBS) --target loader-fuzzer
	mkdir -p fuzz-corpus && cp -n tests/data/*.vmi fuzz-corpus/ 2>/dev/null || true
	build-fuzz/tests/fuzz/loader-fuzzer -max_total_time=$(FUZZ_SECONDS) fuzz-corpus

format:
	git ls-files '*.h' '*.cpp' ':!third_party' | xargs clang-format -i

clean:
	rm -rf $(BUILD_DIR) build-bench build-fuzz
