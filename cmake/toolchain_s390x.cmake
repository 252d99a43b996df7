# s390x, a big-endian processor, with Debian's g++-s390x-linux-gnu, run under
# qemu-s390x.
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(tempconv_target s390x-linux-gnu)
set(tempconv_emulator qemu-s390x)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain_cross_linux.cmake)
