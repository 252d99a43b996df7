# The commands a newcomer needs: `make run` and `make test`.
# Everything goes through the CMake presets in CMakePresets.json.

JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60

.PHONY: all run test test-release test-asan test-fuzz fuzz-build bench verify fuzz coverage package clean lint

all:
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

# Builds only the program, so the first start does not wait for the tests.
run:
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS) --target tempconv
	@./build/release/tempconv

test: test-release test-asan test-fuzz

test-release:
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	ctest --preset release -j $(JOBS)

test-asan:
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

bench: all
	cmake --build --preset release --target bench

# Writing over every bit pattern, then reading over every midpoint and
# shortest text; each on all cores.
verify: all
	./build/release/tools/verify_format
	./build/release/tools/verify_parse

clean:
	rm -rf build

# The house style (clang-format) and the static checks (clang-tidy).
lint: all
	tools/lint

# The libFuzzer targets (clang 14): `make fuzz` runs each for FUZZ_SECONDS,
# `make test` for 20 s each.
FUZZERS := parse_number_fuzzer format_number_fuzzer dialogue_fuzzer console_fuzzer

fuzz-build:
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS) --target $(FUZZERS) seed_corpus

fuzz: fuzz-build
	fuzz/run_fuzzers build/fuzz $(FUZZ_SECONDS)

test-fuzz: fuzz-build
	fuzz/run_fuzzers build/fuzz 20

# Line and branch coverage of the conversation's sources by the inputs of the
# dialogue and console fuzzers (clang 14's source-based coverage, llvm-cov-14
# from llvm-14).
coverage:
	cmake --preset coverage
	cmake --build --preset coverage -j $(JOBS) --target dialogue_fuzzer console_fuzzer seed_corpus
	fuzz/report_coverage build/coverage

# The Debian packages tempconv and tempconv-dev, in build/release/packages.
package: all
	cpack --config build/release/CPackConfig.cmake -B build/release/packages
