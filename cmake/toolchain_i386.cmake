# i386, 32-bit x86 as Debian builds it (i686, floating point on the x87
# unit), with Debian's g++-i686-linux-gnu, run under qemu-i386.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(tempconv_target i686-linux-gnu)
set(tempconv_emulator qemu-i386)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain_cross_linux.cmake)
