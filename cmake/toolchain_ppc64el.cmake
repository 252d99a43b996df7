# ppc64el, little-endian 64-bit POWER, with Debian's g++-powerpc64le-linux-gnu,
# run under qemu-ppc64le.
set(CMAKE_SYSTEM_PROCESSOR ppc64le)
set(tempconv_target powerpc64le-linux-gnu)
set(tempconv_emulator qemu-ppc64le)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain_cross_linux.cmake)
