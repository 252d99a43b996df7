# mips64el, little-endian 64-bit MIPS (the n64 ABI), with Debian's
# g++-mips64el-linux-gnuabi64, run under qemu-mips64el.
set(CMAKE_SYSTEM_PROCESSOR mips64el)
set(tempconv_target mips64el-linux-gnuabi64)
set(tempconv_emulator qemu-mips64el)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain_cross_linux.cmake)
