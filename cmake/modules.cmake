# Every part of the add-in is an object library ("module"): its objects go whole into the
# shipped add-in, so functions that only register themselves are never dropped by the linker.

set_property(GLOBAL PROPERTY VELQUOR_MODULES "")

# velquor_module(NAME SOURCES... [LIBS libs...])
function(velquor_module name)
  cmake_parse_arguments(M "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} OBJECT ${M_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(${name} PRIVATE -fvisibility=hidden -fvisibility-inlines-hidden)
  if(M_LIBS)
    target_link_libraries(${name} PUBLIC ${M_LIBS})
  endif()
  set_property(GLOBAL APPEND PROPERTY VELQUOR_MODULES ${name})
endfunction()

# The shipped add-in (Velquor.xll) and one static library of the same objects for the unit
# tests and benchmarks.
function(velquor_link_addins)
  get_property(modules GLOBAL PROPERTY VELQUOR_MODULES)
  # Linking an object library directly puts all of its objects into the target.
  add_library(Velquor SHARED)
  set_target_properties(Velquor PROPERTIES PREFIX "" SUFFIX ".xll" OUTPUT_NAME "Velquor"
                        LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
  target_link_libraries(Velquor PRIVATE ${modules} -Wl,--no-undefined)
  add_library(velquor_core STATIC)
  target_link_libraries(velquor_core PUBLIC ${modules})
  target_include_directories(velquor_core PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/src)
  set(VELQUOR_MODULE_LIST ${modules} PARENT_SCOPE)
endfunction()
