# Cross build for 64-bit Arm Linux with Debian's cross compiler and the :arm64 multiarch libraries
# (scripts/deps --arm64); ctest runs the tests under qemu.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# The host's pkg-config would hand back the amd64 libraries.
set(PKG_CONFIG_EXECUTABLE /usr/bin/aarch64-linux-gnu-pkg-config CACHE FILEPATH "")

# Headers and CMake package files live in the shared /usr tree; programs are the host's.
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu /usr)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# No -L: the multiarch loader and libc in /lib/aarch64-linux-gnu go together; pointing qemu at the
# cross toolchain's own libc makes forked children hang.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)
