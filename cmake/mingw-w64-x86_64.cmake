# Cross-build of the Windows add-in (x86-64 PE) with Debian's mingw-w64 (posix threads model),
# archived with llvm-ar and linked with ld.lld (mingw-lld/collect2): GNU ar and ld take minutes
# on the exprtk object.
#   cmake -S . -B build-windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
#         -DVELQUOR_WINDOWS_DEPS=<prefix from scripts/windows-deps>
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VQ_MINGW_TRIPLE x86_64-w64-mingw32)
find_program(CMAKE_C_COMPILER ${VQ_MINGW_TRIPLE}-gcc-posix REQUIRED)
find_program(CMAKE_CXX_COMPILER ${VQ_MINGW_TRIPLE}-g++-posix REQUIRED)
find_program(CMAKE_RC_COMPILER ${VQ_MINGW_TRIPLE}-windres)
find_program(CMAKE_AR NAMES llvm-ar llvm-ar-14 REQUIRED)
find_program(CMAKE_RANLIB NAMES llvm-ranlib llvm-ranlib-14 REQUIRED)

# The dependencies built for mingw (scripts/windows-deps); the value reaches try_compile too.
set(VELQUOR_WINDOWS_DEPS "$ENV{VELQUOR_WINDOWS_DEPS}" CACHE PATH "Prefix of the mingw builds of the dependencies")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VELQUOR_WINDOWS_DEPS)

# Only the mingw sysroot and the dependency prefix: never the Linux headers or libraries.
set(CMAKE_FIND_ROOT_PATH /usr/${VQ_MINGW_TRIPLE})
if(VELQUOR_WINDOWS_DEPS)
  list(APPEND CMAKE_FIND_ROOT_PATH ${VELQUOR_WINDOWS_DEPS})
endif()
# pkg-config sees only the prefix's .pc files.
set(ENV{PKG_CONFIG_LIBDIR} "${VELQUOR_WINDOWS_DEPS}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# -mbig-obj: exprtk's translation unit has more sections than a plain PE object allows.
# The mingw printf family, correctly rounded as glibc's, in place of msvcrt's.
set(CMAKE_C_FLAGS_INIT "-Wa,-mbig-obj -D__USE_MINGW_ANSI_STDIO=1")
set(CMAKE_CXX_FLAGS_INIT "-Wa,-mbig-obj -D__USE_MINGW_ANSI_STDIO=1")
# Everything linked statically: the add-in and programs need only Windows' own DLLs.
# Debian's mingw gcc 12 is built --with-ld, which makes it ignore -fuse-ld=lld; the collect2
# that -B puts first hands the link to ld.lld instead.
set(VQ_MINGW_LINK_FLAGS "-B${CMAKE_CURRENT_LIST_DIR}/mingw-lld/ -static -static-libgcc -static-libstdc++")
set(CMAKE_EXE_LINKER_FLAGS_INIT "${VQ_MINGW_LINK_FLAGS}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${VQ_MINGW_LINK_FLAGS}")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "${VQ_MINGW_LINK_FLAGS}")
