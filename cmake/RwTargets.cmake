# Helpers shared by the top-level CMakeLists.txt (and by tests/e2e/CMakeLists.txt, bench/...).

# The files below DIR (absolute, recursively) that match one of the glob PATTERNS, as absolute
# paths; kept are those whose path relative to DIR matches every INCLUDE regex and no EXCLUDE
# regex. Matching on the
# relative path means the checkout's own location (say /home/me/win32/...) never matters.
function(rw_collect_sources out_var dir)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "PATTERNS;INCLUDE;EXCLUDE")
  set(found "")
  foreach(pattern IN LISTS arg_PATTERNS)
    file(GLOB_RECURSE matched CONFIGURE_DEPENDS RELATIVE "${dir}" "${dir}/${pattern}")
    list(APPEND found ${matched})
  endforeach()
  foreach(regex IN LISTS arg_INCLUDE)
    list(FILTER found INCLUDE REGEX "${regex}")
  endforeach()
  foreach(regex IN LISTS arg_EXCLUDE)
    list(FILTER found EXCLUDE REGEX "${regex}")
  endforeach()
  list(REMOVE_DUPLICATES found)
  list(SORT found)
  list(TRANSFORM found PREPEND "${dir}/")
  set(${out_var} "${found}" PARENT_SCOPE)
endfunction()

# Warnings as errors, the Windows API settings and (native debug) the sanitizers, for one of our
# own targets. Third-party targets (googletest) never get these.
function(rw_target_defaults target)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    set(scope INTERFACE)
  else()
    set(scope PRIVATE)
  endif()

  if(MSVC)
    target_compile_options(${target} ${scope}
      $<$<COMPILE_LANGUAGE:CXX>:/W4 /WX /permissive- /utf-8 /Zc:__cplusplus>)
  else()
    target_compile_options(${target} ${scope}
      $<$<COMPILE_LANGUAGE:CXX>:-Wall -Wextra -Wpedantic -Wshadow -Werror>)
  endif()

  if(WIN32)
    target_compile_definitions(${target} ${scope}
      UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0A00 WINVER=0x0A00)
  endif()

  if(RW_SANITIZE AND NOT type STREQUAL "INTERFACE_LIBRARY")
    target_compile_definitions(${target} PRIVATE RW_SANITIZERS=1)
    target_compile_options(${target} PRIVATE ${RW_SANITIZER_FLAGS})
    target_link_options(${target} PRIVATE ${RW_SANITIZER_FLAGS})
  endif()
endfunction()

# A library of the given sources, or an interface library while there are none yet (so that
# targets can link it before the first source file lands).
function(rw_add_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;INCLUDE;LINK")
  if(arg_SOURCES)
    add_library(${name} STATIC ${arg_SOURCES})
    set(scope PUBLIC)
  else()
    add_library(${name} INTERFACE)
    set(scope INTERFACE)
  endif()
  if(arg_INCLUDE)
    target_include_directories(${name} ${scope} ${arg_INCLUDE})
  endif()
  if(arg_LINK)
    target_link_libraries(${name} ${scope} ${arg_LINK})
  endif()
  rw_target_defaults(${name})
endfunction()

# Per-test working folder below the build folder, so tests that write relative paths never
# meet each other.
function(rw_test_workdir out_var name)
  set(dir "${CMAKE_BINARY_DIR}/testrun/${name}")
  file(MAKE_DIRECTORY "${dir}")
  set(${out_var} "${dir}" PARENT_SCOPE)
endfunction()
