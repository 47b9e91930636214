# Every part of the add-in is a module: an object library whose objects go whole into the
# shipped add-in (so functions that only register themselves are never dropped by the
# linker), and a static library of the same objects, NAME_lib, for unit tests and benchmarks.

set_property(GLOBAL PROPERTY VELQUOR_MODULES "")

# Each module sees only its own headers and those of the modules it depends on: its include
# root, a folder of the build tree, holds links to its headers under their usual paths
# (include/vq_trees/models/trees/x.h -> src/models/trees/x.h), and a module gets the roots of
# its dependencies. Headers of a subfolder with its own CMakeLists.txt belong to that folder's
# module. scripts/check-modules holds each include to a dependency declared directly.
#   velquor_include_root(ROOT FOLDER PREFIX ONLY): links FOLDER's headers (or those listed in ONLY)
#   into ROOT/PREFIX.
function(velquor_include_root root folder prefix only)
  file(REMOVE_RECURSE ${root})
  file(GLOB_RECURSE headers RELATIVE ${folder} CONFIGURE_DEPENDS ${folder}/*.h ${folder}/*.hpp)
  # A module that lists its HEADERS (one of two in a folder) sees only those.
  if(only)
    set(headers ${only})
  endif()
  file(GLOB_RECURSE lists RELATIVE ${folder} CONFIGURE_DEPENDS ${folder}/*/CMakeLists.txt)
  foreach(list_file ${lists})
    get_filename_component(sub ${list_file} DIRECTORY)
    list(FILTER headers EXCLUDE REGEX "^${sub}/")
  endforeach()
  foreach(header ${headers})
    get_filename_component(dir ${root}/${prefix}/${header} DIRECTORY)
    file(MAKE_DIRECTORY ${dir})
    file(CREATE_LINK ${folder}/${header} ${root}/${prefix}/${header} SYMBOLIC)
  endforeach()
endfunction()

# velquor_module(NAME [KERNEL] [SOURCES files...] [HEADERS files...] [DEPENDS modules...]
#                [LIBS external libraries...])
# KERNEL marks a kernel module: plain containers in, result structs out, compiled without the
# frame and platform/; it may depend only on kernel modules (checked at the end of configure).
# Without SOURCES the module is header-only. HEADERS, where two modules share a folder, names
# the headers of the one that lists them, and its root links only those; the other owns the rest
# (scripts/check-modules reads the same split), and its root links every header of the folder.
function(velquor_module name)
  cmake_parse_arguments(M "KERNEL" "" "SOURCES;HEADERS;DEPENDS;LIBS" ${ARGN})
  file(RELATIVE_PATH prefix ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  if(prefix MATCHES "^\\.\\.")
    file(RELATIVE_PATH prefix ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  set(root ${PROJECT_BINARY_DIR}/include/${name})
  velquor_include_root(${root} ${CMAKE_CURRENT_SOURCE_DIR} ${prefix} "${M_HEADERS}")
  string(REPLACE ";" "," deps "${M_DEPENDS}")
  set_property(GLOBAL APPEND PROPERTY VELQUOR_MODULE_DEPENDS "${name}:${deps}")
  if(M_KERNEL)
    set_property(GLOBAL APPEND PROPERTY VELQUOR_KERNEL_MODULES ${name})
  endif()
  if(NOT M_SOURCES)
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${root})
    foreach(dep ${M_DEPENDS})
      target_include_directories(${name} INTERFACE $<TARGET_PROPERTY:${dep},INTERFACE_INCLUDE_DIRECTORIES>)
    endforeach()
    # A module's dependents link NAME_lib.
    add_library(${name}_lib ALIAS ${name})
    return()
  endif()
  add_library(${name} OBJECT ${M_SOURCES})
  target_include_directories(${name} PUBLIC ${root})
  target_compile_options(${name} PRIVATE -fvisibility=hidden -fvisibility-inlines-hidden)
  foreach(dep ${M_DEPENDS})
    target_include_directories(${name} PUBLIC $<TARGET_PROPERTY:${dep},INTERFACE_INCLUDE_DIRECTORIES>)
  endforeach()
  if(M_LIBS)
    target_link_libraries(${name} PUBLIC ${M_LIBS})
  endif()
  add_library(${name}_lib STATIC $<TARGET_OBJECTS:${name}>)
  target_include_directories(${name}_lib PUBLIC ${root})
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
  # A kernel module builds on kernel modules only, so no kernel sees a cell or the frame.
  get_property(kernels GLOBAL PROPERTY VELQUOR_KERNEL_MODULES)
  get_property(module_depends GLOBAL PROPERTY VELQUOR_MODULE_DEPENDS)
  foreach(entry ${module_depends})
    string(REGEX REPLACE "[:,]" ";" parts "${entry}")
    list(POP_FRONT parts module)
    if(module IN_LIST kernels)
      foreach(dep ${parts})
        if(NOT dep IN_LIST kernels)
          message(FATAL_ERROR "The kernel module ${module} depends on ${dep}, which is no kernel module")
        endif()
      endforeach()
    endif()
  endforeach()
  add_library(Velquor SHARED)
  # A Windows DLL is a runtime output; its import library is of no use to Excel.
  set_target_properties(Velquor PROPERTIES PREFIX "" SUFFIX ".xll" OUTPUT_NAME "Velquor"
                        LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}
                        RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
  # Linking an object library directly puts all of its objects into the target. A PE DLL
  # refuses undefined symbols anyway.
  target_link_libraries(Velquor PRIVATE ${modules} $<$<NOT:$<PLATFORM_ID:Windows>>:-Wl,--no-undefined>)
  # The Windows add-in ships stripped: its COFF symbol table and the C runtime's DWARF are a third
  # of the file and Excel needs neither. They stay beside it in Velquor.xll.debug, which gdb and
  # objdump find through the GNU debug link. Excel calls the add-in through its export table,
  # which no strip touches.
  if(WIN32)
    set(addin $<TARGET_FILE:Velquor>)
    add_custom_command(TARGET Velquor POST_BUILD
                       COMMAND ${CMAKE_OBJCOPY} --only-keep-debug ${addin} ${addin}.debug
                       COMMAND ${CMAKE_OBJCOPY} --strip-unneeded --add-gnu-debuglink=${addin}.debug ${addin}
                       BYPRODUCTS ${PROJECT_BINARY_DIR}/Velquor.xll.debug
                       VERBATIM)
  endif()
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

# The root through which the tests, benchmarks and host include their own files by path from the
# project root ("tests/support/x.h"): it holds only a link to that folder, so no module's headers
# come with it.
function(velquor_folder_root out folder)
  set(root ${PROJECT_BINARY_DIR}/include/${folder})
  if(NOT EXISTS ${root}/${folder})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endif()
  set(${out} ${root} PARENT_SCOPE)
endfunction()
