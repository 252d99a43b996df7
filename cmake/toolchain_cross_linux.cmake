# Building for another Linux processor with Debian's cross compilers, the
# programs run under qemu-user. Included by the toolchain file of each
# processor, which sets tempconv_target (the GNU triple) and
# tempconv_emulator (the qemu-user program) first.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${tempconv_target}-gcc)
set(CMAKE_CXX_COMPILER ${tempconv_target}-g++)

# The target's C library, loader and headers lie in Debian's cross root.
set(tempconv_target_root /usr/${tempconv_target})
set(CMAKE_FIND_ROOT_PATH ${tempconv_target_root})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Every target program (test discovery, ctest) runs under the emulator, which
# takes the target's loader and libraries from the cross root. The loader
# looks in /lib/<triple> first, where the emulator falls back to the host's
# own directory when the cross root has none; on a machine with the target's
# libraries installed there (multiarch, as a cross package build wants) it
# would mix them with the cross root's loader, another build of the C
# library. So the loader is told the cross root's directory first.
find_program(TEMPCONV_QEMU ${tempconv_emulator} REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${TEMPCONV_QEMU} -L ${tempconv_target_root}
  -E LD_LIBRARY_PATH=${tempconv_target_root}/lib)
