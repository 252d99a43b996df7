# armel, 32-bit ARMv5TE with software floating point, with Debian's
# g++-arm-linux-gnueabi, run under qemu-arm.
set(CMAKE_SYSTEM_PROCESSOR armv5tel)
set(tempconv_target arm-linux-gnueabi)
set(tempconv_emulator qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain_cross_linux.cmake)
