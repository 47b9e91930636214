# The Windows build's dependencies: the mingw builds of scripts/windows-deps in one prefix
# (include/, lib/), in place of the Linux packages, which a mingw build must never see.
if(NOT VELQUOR_WINDOWS_DEPS OR NOT EXISTS "${VELQUOR_WINDOWS_DEPS}/include")
  message(FATAL_ERROR "The Windows build needs -DVELQUOR_WINDOWS_DEPS=<prefix>, the folder scripts/windows-deps prints")
endif()
# The prefix's own targets under the Linux build's names (PkgConfig::FFTW3, svm, GTest::*, ...).
if(EXISTS ${VELQUOR_WINDOWS_DEPS}/share/velquor-windows-deps.cmake)
  include(${VELQUOR_WINDOWS_DEPS}/share/velquor-windows-deps.cmake)
endif()
# Header-only libraries (LEMON, fast_float, QuantLib's) are used without targets.
include_directories(SYSTEM ${VELQUOR_WINDOWS_DEPS}/include)
link_directories(${VELQUOR_WINDOWS_DEPS}/lib)

# exprtk as mrpt/3rdparty/exprtk.hpp, directly under include/ or under mrpt's include folder.
if(EXISTS ${VELQUOR_WINDOWS_DEPS}/include/mrpt/3rdparty/exprtk.hpp)
  set(VQ_EXPRTK_INCLUDE ${VELQUOR_WINDOWS_DEPS}/include)
else()
  set(VQ_EXPRTK_INCLUDE ${VELQUOR_WINDOWS_DEPS}/include/mrpt/expr/include)
endif()
set(VQ_QUANTLIB_LIBRARY ${VELQUOR_WINDOWS_DEPS}/lib/libQuantLib.a CACHE FILEPATH "QuantLib of the Windows build")
set(Boost_INCLUDE_DIR ${VELQUOR_WINDOWS_DEPS}/include CACHE PATH "boost headers of the Windows build")
if(NOT TARGET PkgConfig::FFTW3)
  add_library(PkgConfig::FFTW3 INTERFACE IMPORTED)
  set_target_properties(PkgConfig::FFTW3 PROPERTIES INTERFACE_LINK_LIBRARIES fftw3)
endif()
