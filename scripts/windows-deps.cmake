# The Windows build's dependencies, built by scripts/windows-deps: include() this file from the
# prefix's share/ folder and the Linux build's target names stand for the static mingw libraries.
get_filename_component(VQW_PREFIX "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
set(VQW_INCLUDE_DIR "${VQW_PREFIX}/include")
# find_package(GTest) and find_package(Boost) find the same, should they run (their cache entries
# set, they search nothing: a toolchain's find root would hide the prefix).
set(GTEST_INCLUDE_DIR "${VQW_INCLUDE_DIR}" CACHE PATH "GoogleTest's headers (mingw)")
foreach(lib GTEST GTEST_MAIN GMOCK GMOCK_MAIN)
  string(TOLOWER "${lib}" file)
  set(${lib}_LIBRARY "${VQW_PREFIX}/lib/lib${file}.a" CACHE FILEPATH "GoogleTest (static, mingw)")
endforeach()
set(Boost_NO_BOOST_CMAKE ON)
set(Boost_INCLUDE_DIR "${VQW_INCLUDE_DIR}" CACHE PATH "boost's headers (Debian's, through the prefix)")
set(VQ_QUANTLIB_LIBRARY "${VQW_PREFIX}/lib/libQuantLib.a" CACHE FILEPATH "QuantLib (static, mingw)")

function(vqw_library name file)
  if(NOT TARGET ${name})
    add_library(${name} STATIC IMPORTED GLOBAL)
    set_target_properties(${name} PROPERTIES
      IMPORTED_LOCATION "${VQW_PREFIX}/lib/${file}"
      INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${VQW_INCLUDE_DIR}"
      INTERFACE_INCLUDE_DIRECTORIES "${VQW_INCLUDE_DIR}"
      INTERFACE_LINK_LIBRARIES "${ARGN}")
  endif()
endfunction()

vqw_library(PkgConfig::FFTW3 libfftw3.a)
vqw_library(PkgConfig::FFI libffi.a)
vqw_library(svm libsvm.a)
vqw_library(GTest::gtest libgtest.a)
vqw_library(GTest::gtest_main libgtest_main.a GTest::gtest)
vqw_library(GTest::gmock libgmock.a GTest::gtest)
vqw_library(GTest::gmock_main libgmock_main.a GTest::gmock)
if(NOT TARGET Boost::headers)
  add_library(Boost::headers INTERFACE IMPORTED GLOBAL)
  set_target_properties(Boost::headers PROPERTIES
    INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${VQW_INCLUDE_DIR}"
    INTERFACE_INCLUDE_DIRECTORIES "${VQW_INCLUDE_DIR}")
endif()
