# A fast build on a small machine: every source file is mostly Qt headers, so
# they are precompiled once per set of flags and shared; each library is
# compiled as a few unity files; lld links; debug info goes to .dwo files
# beside the objects, so the links copy less.

option(TARVIX_FAST_BUILD "Precompiled headers, unity builds of the libraries, lld and split debug info" ON)
set(TARVIX_UNITY_BATCH 16 CACHE STRING "Source files per unity file of a library")

if(TARVIX_FAST_BUILD)
  include(CheckLinkerFlag)
  # GCC's link-time optimisation needs its own plugin, which lld cannot load.
  if(NOT TARVIX_ODR_CHECK)
    check_linker_flag(CXX -fuse-ld=lld TARVIX_HAVE_LLD)
    if(TARVIX_HAVE_LLD)
      target_link_options(tarvix_settings INTERFACE -fuse-ld=lld)
    endif()
  endif()
  target_compile_options(tarvix_settings INTERFACE $<$<CONFIG:Debug,RelWithDebInfo>:-gsplit-dwarf>)

  # One precompiled header per flag set that changes what the Qt headers
  # declare: strict strings or not, widgets or not. The Qt module macros
  # (QT_GUI_LIB and the like) only matter to QtTest, which stays out.
  # -Winvalid-pch (added by CMake) names any target whose flags do not fit.
  # GCC refuses a precompiled header made with a macro that the user lacks, so
  # the headers of Sql and Widgets come in by include path only, without their
  # QT_<module>_LIB macros.
  foreach(kind domain ui test test_ui)
    add_library(tarvix_pch_${kind} STATIC ${CMAKE_SOURCE_DIR}/cmake/pch/empty.cpp)
    target_link_libraries(tarvix_pch_${kind} PRIVATE tarvix_settings Qt6::Core)
    target_include_directories(tarvix_pch_${kind} SYSTEM PRIVATE $<TARGET_PROPERTY:Qt6::Sql,INTERFACE_INCLUDE_DIRECTORIES>)
    if(kind MATCHES "ui")
      target_include_directories(tarvix_pch_${kind} SYSTEM PRIVATE $<TARGET_PROPERTY:Qt6::Widgets,INTERFACE_INCLUDE_DIRECTORIES>
                                 $<TARGET_PROPERTY:Qt6::Gui,INTERFACE_INCLUDE_DIRECTORIES>)
      target_precompile_headers(tarvix_pch_${kind} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch/ui.h)
    else()
      target_precompile_headers(tarvix_pch_${kind} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch/domain.h)
    endif()
    if(NOT kind MATCHES "test")
      tarvix_strict_strings(tarvix_pch_${kind})
    endif()
  endforeach()
endif()

# Unity build of a library; a file whose file-local names clash with another
# file of its library is listed in that library's CMakeLists.txt:
#   set_source_files_properties(a.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
function(tarvix_unity target)
  if(TARVIX_FAST_BUILD)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${TARVIX_UNITY_BATCH})
  endif()
endfunction()

# Run at the end of the configure: every target of ours compiling C++ reuses
# the precompiled header of its flags, chosen from what it ends up with (a
# target that gains strict strings or widgets later picks the right one).
function(tarvix_share_pch)
  if(NOT TARVIX_FAST_BUILD)
    return()
  endif()
  _tarvix_targets_in(${CMAKE_SOURCE_DIR} _all)
  foreach(t ${_all})
    get_target_property(_type ${t} TYPE)
    if(NOT _type MATCHES "^(STATIC_LIBRARY|EXECUTABLE)$" OR t MATCHES "^tarvix_pch_")
      continue()
    endif()
    get_target_property(_src ${t} SOURCES)
    list(FILTER _src INCLUDE REGEX "\\.cpp$")
    get_target_property(_own ${t} PRECOMPILE_HEADERS)
    if(NOT _src OR _own)
      continue()
    endif()
    get_target_property(_defs ${t} COMPILE_DEFINITIONS)
    set(_kind test)
    if("QT_NO_CAST_FROM_ASCII" IN_LIST _defs)
      set(_kind domain)
    endif()
    set_property(GLOBAL PROPERTY _TARVIX_SEEN "")
    set(TARVIX_FORBIDDEN_IN_DOMAIN Qt6::Widgets)
    _tarvix_find_forbidden(${t} "" _widgets)
    if(_widgets)
      string(REPLACE "domain" "" _kind "${_kind}")
      if(_kind STREQUAL "")
        set(_kind ui)
      else()
        set(_kind test_ui)
      endif()
    endif()
    # Targets without our settings (other flags) would only get a PCH GCC refuses.
    set_property(GLOBAL PROPERTY _TARVIX_SEEN "")
    set(TARVIX_FORBIDDEN_IN_DOMAIN tarvix_settings)
    _tarvix_find_forbidden(${t} "" _ours)
    if(_ours)
      target_precompile_headers(${t} REUSE_FROM tarvix_pch_${_kind})
    endif()
  endforeach()
endfunction()
