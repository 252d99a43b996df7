# mipsel, little-endian 32-bit MIPS (the o32 ABI), with Debian's
# g++-mipsel-linux-gnu, run under qemu-mipsel.
set(CMAKE_SYSTEM_PROCESSOR mipsel)
set(tempconv_target mipsel-linux-gnu)
set(tempconv_emulator qemu-mipsel)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain_cross_linux.cmake)
