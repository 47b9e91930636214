# Every part of the add-in is a module: an object library whose objects go whole into the
# shipped add-in (so functions that only register themselves are never dropped by the
# linker), and a static library of the same objects, NAME_lib, for unit tests and benchmarks.

set_property(GLOBAL PROPERTY VELQUOR_MODULES "")

# velquor_module(NAME SOURCES files... [DEPENDS modules...] [LIBS external libraries...])
function(velquor_module name)
  cmake_parse_arguments(M "" "" "SOURCES;DEPENDS;LIBS" ${ARGN})
  add_library(${name} OBJECT ${M_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(${name} PRIVATE -fvisibility=hidden -fvisibility-inlines-hidden)
  foreach(dep ${M_DEPENDS})
    target_include_directories(${name} PUBLIC $<TARGET_PROPERTY:${dep},INTERFACE_INCLUDE_DIRECTORIES>)
  endforeach()
  if(M_LIBS)
    target_link_libraries(${name} PUBLIC ${M_LIBS})
  endif()
  add_library(${name}_lib STATIC $<TARGET_OBJECTS:${name}>)
  target_include_directories(${name}_lib PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/src)
  set(dep_libs "")
  foreach(dep ${M_DEPENDS})
    list(APPEND dep_libs ${dep}_lib)
  endforeach()
  target_link_libraries(${name}_lib PUBLIC ${dep_libs} ${M_LIBS})
  set_property(GLOBAL APPEND PROPERTY VELQUOR_MODULES ${name})
endfunction()

# The shipped add-in, Velquor.xll.
function(velquor_link_addins)
  get_property(modules GLOBAL PROPERTY VELQUOR_MODULES)
  add_library(Velquor SHARED)
  # A Windows DLL is a runtime output; its import library is of no use to Excel.
  set_target_properties(Velquor PROPERTIES PREFIX "" SUFFIX ".xll" OUTPUT_NAME "Velquor"
                        LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}
                        RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
  # Linking an object library directly puts all of its objects into the target. A PE DLL
  # refuses undefined symbols anyway.
  target_link_libraries(Velquor PRIVATE ${modules} $<$<NOT:$<PLATFORM_ID:Windows>>:-Wl,--no-undefined>)
  set(VELQUOR_MODULE_LIST ${modules} PARENT_SCOPE)
endfunction()

# Adds every folder below the current one that has a CMakeLists.txt (folders never add their
# own subfolders), so each part adds itself without touching its parent's list.
function(velquor_add_subfolders)
  file(GLOB_RECURSE lists RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  list(SORT lists)
  foreach(list_file ${lists})
    get_filename_component(dir ${list_file} DIRECTORY)
    add_subdirectory(${dir})
  endforeach()
endfunction()
