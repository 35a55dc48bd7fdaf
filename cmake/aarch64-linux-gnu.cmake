# Cross build for aarch64 (64-bit ARM, as phones have) with Debian's cross toolchain
# (g++-aarch64-linux-gnu) and the multiarch :arm64 libraries; programs and tests run under qemu-user.
# scripts/check-arm64.sh sets it up and uses it.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
# The :arm64 packages live beside the host's, in /usr/lib/aarch64-linux-gnu.
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
# The arm64 loader and libraries are the multiarch ones, where the arm64 loader looks for them.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static)
