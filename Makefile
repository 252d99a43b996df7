# The commands a newcomer needs: `make run` and `make test`.
# Everything goes through the CMake presets in CMakePresets.json. Each target
# first installs the Debian packages it needs and lacks (tools/install_prerequisites).

JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60
# Where `make install` puts the program and the library, and the staging
# root it installs under (DESTDIR, empty: none).
PREFIX ?= /usr/local
DESTDIR ?=
PACKAGES := build/packages

# Plain `make` builds the program (and the library).
.DEFAULT_GOAL := all

# The processors of Debian's other release architectures, by their Debian
# names, that `make test-cross` builds for and tests under qemu-user.
CROSS_ARCHITECTURES := arm64 armel armhf i386 mips64el mipsel ppc64el s390x
# The share of `make verify` run under emulation: every Nth magnitude
# written (both signs), every Nth pattern read. Odd strides meet every value
# of the low significand bits; the tools print how many patterns they check.
VERIFY_FORMAT_STRIDE ?= 15
VERIFY_PARSE_STRIDE ?= 7

.PHONY: all install check run test test-release test-asan test-clang test-fuzz test-cross \
        $(addprefix test-cross-,$(CROSS_ARCHITECTURES)) $(addprefix verify-cross-,$(CROSS_ARCHITECTURES)) \
        $(addprefix package-cross-,$(CROSS_ARCHITECTURES)) \
        fuzz-build release-build bench bench-instructions verify fuzz coverage package \
        package-check package-reproducible clean lint prerequisites-run prerequisites-package \
        prerequisites-package-check prerequisites-test prerequisites-lint prerequisites-coverage prerequisites-cross

# One recipe at a time: each builds in parallel itself, and two at once would
# share the package manager's lock and the package build tree.
.NOTPARALLEL:

prerequisites-run prerequisites-package prerequisites-package-check prerequisites-test \
prerequisites-lint prerequisites-coverage prerequisites-cross:
	@tools/install_prerequisites $(patsubst prerequisites-%,%,$@)

# The program and the library as they are installed and packaged: the
# shipped build under prefix /usr, without the tests.
all: prerequisites-run
	cmake --preset package
	cmake --build --preset package -j $(JOBS)

install: all
	DESTDIR="$(DESTDIR)" cmake --install build/package --prefix "$(PREFIX)"

check: test

# The shipped build with the tests, benchmarks and verifying tools.
release-build: prerequisites-test
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

# The program as it is packaged, built if needed and started. Standard output
# carries only the dialogue; the build reports on standard error.
run: prerequisites-run
	@cmake --preset package >/dev/null
	@cmake --build --preset package -j $(JOBS) --target tempconv >&2
	@./build/package/tempconv

test: test-release test-asan test-clang test-fuzz package-check

test-release: prerequisites-test
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	ctest --preset release -j $(JOBS)

test-asan: prerequisites-test
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

# The whole suite again under clang 19 with libc++ 19.
test-clang: prerequisites-test
	cmake --preset clang
	cmake --build --preset clang -j $(JOBS)
	ctest --preset clang -j $(JOBS)

# The shipped build for each of CROSS_ARCHITECTURES with Debian's cross
# compilers, every test run under qemu-user; not part of CI. Tests of what
# only the host kernel does for a native process (stack growth, ptrace,
# pseudo-terminals, resource limits, namespaces) say why they skip there.
test-cross: $(addprefix test-cross-,$(CROSS_ARCHITECTURES))

$(addprefix test-cross-,$(CROSS_ARCHITECTURES)): test-cross-%: prerequisites-cross
	cmake --preset cross-$*
	cmake --build --preset cross-$* -j $(JOBS)
	ctest --preset cross-$* -j $(JOBS)
	@echo "Skipped under emulation:"
	@grep -h -A1 --no-group-separator ': Skipped$$' build/cross-$*/Testing/Temporary/LastTest.log | paste -d ' ' - - | sort -u

# `make verify`'s two checks built for one of CROSS_ARCHITECTURES and run
# under qemu-user on JOBS threads, on the strides above
# (`make verify-cross-i386 VERIFY_FORMAT_STRIDE=1` writes every pattern).
$(addprefix verify-cross-,$(CROSS_ARCHITECTURES)): verify-cross-%: prerequisites-cross
	cmake --preset cross-$*
	cmake --build --preset cross-$* -j $(JOBS) --target verify_format verify_parse
	$$(cat build/cross-$*/tools/emulator) build/cross-$*/tools/verify_format \
	  --threads $(JOBS) --stride $(VERIFY_FORMAT_STRIDE)
	$$(cat build/cross-$*/tools/emulator) build/cross-$*/tools/verify_parse \
	  --threads $(JOBS) --stride $(VERIFY_PARSE_STRIDE)

bench: release-build
	cmake --build --preset release --target bench

# Instructions per call of every number reading and writing row, under callgrind.
bench-instructions: release-build
	cmake --build --preset release --target bench_instructions

# Writing over every bit pattern, then reading over every midpoint and
# shortest text; each on all cores.
verify: release-build
	./build/release/tools/verify_format
	./build/release/tools/verify_parse

clean:
	rm -rf build

# The house style (clang-format) and the static checks (clang-tidy).
lint: prerequisites-lint
	cmake --preset release
	tools/lint

# The libFuzzer targets (clang 19): `make fuzz` runs each for FUZZ_SECONDS,
# `make test` for 20 s each.
FUZZERS := parse_number_fuzzer format_number_fuzzer dialogue_fuzzer console_fuzzer

fuzz-build: prerequisites-test
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS) --target $(FUZZERS) seed_corpus

fuzz: fuzz-build
	fuzz/run_fuzzers build/fuzz $(FUZZ_SECONDS)

test-fuzz: fuzz-build
	fuzz/run_fuzzers build/fuzz 20

# Line and branch coverage of the conversation's sources by the inputs of the
# dialogue and console fuzzers (clang 19's source-based coverage, llvm-cov-19
# from llvm-19).
coverage: prerequisites-coverage
	cmake --preset coverage
	cmake --build --preset coverage -j $(JOBS) --target dialogue_fuzzer console_fuzzer seed_corpus
	fuzz/report_coverage build/coverage

# The Debian source package and the binary packages tempconv, tempconv-dev
# and tempconv-dbgsym, built by dpkg-buildpackage from debian/ (debhelper)
# in a copy of the tree; all of it lands in build/packages. DEB_BUILD_OPTIONS
# passes through: `make package DEB_BUILD_OPTIONS=nocheck` skips the tests.
package: prerequisites-package
	JOBS=$(JOBS) packaging/build_packages $(PACKAGES)

# lintian, as the distribution runs it, down to its pedantic tags, on the
# source and binary packages: any tag that is not overridden (debian/*
# lintian-overrides, each with its reason) fails the check. Then the packages
# are unpacked into a scratch root and used there, and built once more
# elsewhere, which must give the same bytes.
package-check: prerequisites-package-check package
	lintian --pedantic --display-info --info --fail-on error,warning,info,pedantic \
	  $(PACKAGES)/*.changes
	cmake -DPACKAGE_DIR=$(CURDIR)/$(PACKAGES) -DWORK_DIR=$(CURDIR)/build/package-check \
	  -DCONSUMER_DIR=$(CURDIR)/tests/product/consumer -DCXX_COMPILER=g++ \
	  -DMULTIARCH=$$(dpkg-architecture -qDEB_HOST_MULTIARCH) -DREADME=$(CURDIR)/README.md \
	  -P tests/product/check_package.cmake
	JOBS=$(JOBS) packaging/check_reproducible $(PACKAGES)

# The binary packages for one of CROSS_ARCHITECTURES, cross-built as the
# distribution's porters do (dpkg-buildpackage -a<arch> -Pcross,nocheck), in
# build/packages-<arch>; the architecture's runtime libraries are installed
# beside the native ones for dpkg-shlibdeps. The tests are not built (a cross
# build cannot run them; make test-cross-<arch> does, under emulation).
$(addprefix package-cross-,$(CROSS_ARCHITECTURES)): package-cross-%:
	tools/install_prerequisites package-cross $*
	JOBS=$(JOBS) packaging/build_packages $(PACKAGES)-$* -a$* -Pcross,nocheck

# Two builds of the packages, in different directories one after the other,
# give the same bytes (also part of package-check).
package-reproducible: package
	JOBS=$(JOBS) packaging/check_reproducible $(PACKAGES)
