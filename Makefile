# The commands a newcomer needs: `make run` and `make test`.
# Everything goes through the CMake presets in CMakePresets.json.

JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60

.PHONY: all run test test-release test-asan bench verify fuzz package clean

all:
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

run: all
	@./build/release/tempconv

test: test-release test-asan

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

verify: all
	./build/release/tools/verify_format

clean:
	rm -rf build

# Filled in by the fuzzing and packaging work.
fuzz:
	@echo "no fuzz targets yet"

# The Debian packages tempconv and tempconv-dev, in build/release/packages.
package: all
	cpack --config build/release/CPackConfig.cmake -B build/release/packages
