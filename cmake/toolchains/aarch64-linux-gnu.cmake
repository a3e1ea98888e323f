# A cross build for arm64, a phone's processor, with Debian's cross compiler and the :arm64
# multiarch libraries (scripts/test-arm64 installs them, builds and runs every test):
#   cmake -S . -B build/arm64 -G Ninja --toolchain cmake/toolchains/aarch64-linux-gnu.cmake
# The build's own tools (make-assets) and the tests run under qemu's user-mode emulator; the
# host's programs (nats-server, Xvfb) serve them as they are.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

# Libraries from /usr/lib/aarch64-linux-gnu, headers from /usr/include; programs from the host.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

# No -L: the multiarch loader (libc6:arm64) is where the programs ask for it, and it finds the
# multiarch libraries itself. With -L the cross toolchain's libc would meet them instead, and
# threaded programs hang.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/qemu-aarch64-static)
