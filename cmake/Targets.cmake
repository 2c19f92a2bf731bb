# The few kinds of target the project has. Each takes its sources from the folder it is declared in,
# so adding a file edits no list. Common arguments:
#   LINK      project libraries and imported targets
#   PACKAGES  pkg-config modules

# The sources under `folder`, less those in sub-folders that declare targets of their own.
function(_velmora_sources out folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${folder}/*.cpp" "${folder}/*.h")
  file(GLOB_RECURSE nested "${folder}/*/CMakeLists.txt")
  list(REMOVE_ITEM nested "${folder}/CMakeLists.txt")
  foreach(list IN LISTS nested)
    cmake_path(GET list PARENT_PATH owned)
    foreach(source IN LISTS sources)
      cmake_path(IS_PREFIX owned "${source}" inside)
      if(inside)
        list(REMOVE_ITEM sources "${source}")
      endif()
    endforeach()
  endforeach()
  set(${out} "${sources}" PARENT_SCOPE)
endfunction()

function(_velmora_configure target)
  cmake_parse_arguments(ARG "" "FOLDER" "LINK;PACKAGES" ${ARGN})
  target_compile_options(${target} PRIVATE -pthread)
  target_precompile_headers(${target} REUSE_FROM pch)
  target_include_directories(${target} PRIVATE "${CMAKE_SOURCE_DIR}/src" "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${target} PUBLIC ${ARG_LINK} Threads::Threads)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE" AND VELMORA_SANITIZER_DEFAULTS)
    target_sources(${target} PRIVATE "${VELMORA_SANITIZER_DEFAULTS}")
  endif()
  foreach(package IN LISTS ARG_PACKAGES)
    if(NOT TARGET PkgConfig::${package})
      pkg_check_modules(${package} REQUIRED QUIET IMPORTED_TARGET GLOBAL ${package})
      # Their feature macros, which C++ has on anyway, would make the precompiled header unusable.
      get_property(options TARGET PkgConfig::${package} PROPERTY INTERFACE_COMPILE_OPTIONS)
      list(FILTER options EXCLUDE REGEX "^-D_")
      set_property(TARGET PkgConfig::${package} PROPERTY INTERFACE_COMPILE_OPTIONS "${options}")
    endif()
    target_link_libraries(${target} PRIVATE PkgConfig::${package})
  endforeach()
endfunction()

# Fails the build of `target` when one of its files includes a layer that it must not see.
function(_velmora_check_layers target folder sources)
  set(stamp "${CMAKE_CURRENT_BINARY_DIR}/${target}.layers")
  add_custom_command(OUTPUT "${stamp}"
    COMMAND "${CMAKE_COMMAND}" "-DROOT=${CMAKE_SOURCE_DIR}" "-DFOLDER=${folder}" "-DLAYERS=${VELMORA_LAYERS}"
            "-DSTAMP=${stamp}" -P "${CMAKE_SOURCE_DIR}/cmake/CheckLayers.cmake"
    DEPENDS ${sources} "${CMAKE_SOURCE_DIR}/cmake/CheckLayers.cmake"
    COMMENT "Checking the includes of ${target}" VERBATIM)
  target_sources(${target} PRIVATE "${stamp}")
endfunction()

# A static library of every source in this folder (or FOLDER) but main.cpp.
function(velmora_library name)
  cmake_parse_arguments(ARG "" "FOLDER" "LINK;PACKAGES" ${ARGN})
  if(NOT ARG_FOLDER)
    set(ARG_FOLDER "${CMAKE_CURRENT_SOURCE_DIR}")
  endif()
  _velmora_sources(sources "${ARG_FOLDER}")
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  add_library(${name} STATIC ${sources} "${CMAKE_BINARY_DIR}/pch.cpp")
  _velmora_configure(${name} ${ARGN})
  _velmora_check_layers(${name} "${ARG_FOLDER}" "${sources}")
  if(VELMORA_FUZZ AND NOT ARG_FOLDER MATCHES "/(tools|tests)/[^/]+$")
    target_compile_options(${name} PRIVATE -fsanitize-coverage=trace-pc,trace-cmp)
  endif()
endfunction()

# A program in bin/, from this folder's main.cpp.
function(velmora_program name)
  add_executable(${name} main.cpp)
  _velmora_configure(${name} ${ARGN})
endfunction()

# bin/test-NAME, from every source in this folder (or FOLDER). Its tests carry the CTest label NAME.
function(velmora_tests name)
  cmake_parse_arguments(ARG "" "FOLDER" "LINK;PACKAGES;NEEDS" ${ARGN})
  if(NOT ARG_FOLDER)
    set(ARG_FOLDER "${CMAKE_CURRENT_SOURCE_DIR}")
  endif()
  _velmora_sources(sources "${ARG_FOLDER}")
  add_executable(test-${name} ${sources})
  _velmora_configure(test-${name} LINK ${ARG_LINK} test_main PACKAGES ${ARG_PACKAGES})
  if(ARG_NEEDS)
    add_dependencies(test-${name} ${ARG_NEEDS})
  endif()
  gtest_discover_tests(test-${name} TEST_PREFIX "${name}." DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       NO_PRETTY_VALUES PROPERTIES LABELS ${name} TIMEOUT 600)
endfunction()

# bin/bench-NAME, from every source in this folder.
function(velmora_benchmarks name)
  cmake_parse_arguments(ARG "" "" "LINK;PACKAGES" ${ARGN})
  _velmora_sources(sources "${CMAKE_CURRENT_SOURCE_DIR}")
  add_executable(bench-${name} ${sources})
  _velmora_configure(bench-${name} LINK ${ARG_LINK} benchmark::benchmark_main PACKAGES ${ARG_PACKAGES})
endfunction()

find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
include(GoogleTest)
