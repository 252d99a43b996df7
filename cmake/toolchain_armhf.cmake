# armhf, 32-bit ARMv7 with the hardware floating-point ABI, with Debian's
# g++-arm-linux-gnueabihf, run under qemu-arm.
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(tempconv_target arm-linux-gnueabihf)
set(tempconv_emulator qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain_cross_linux.cmake)
