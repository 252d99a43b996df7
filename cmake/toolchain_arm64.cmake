# arm64 with Debian's g++-aarch64-linux-gnu, run under qemu-aarch64.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(tempconv_target aarch64-linux-gnu)
set(tempconv_emulator qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain_cross_linux.cmake)
