# cmake -DSRC=<checkout>/src -P check-layers.cmake
# Fails when an #include line of src/ goes against the layers of the source (README, "Layout of
# the source"). The top folders of src/ form one order, from the bottom up; a file may include
# files of its own top folder and of the folders below it, never of one above:
#
#   platform   the system's services: interfaces, win32/ and headless/ backends
#   toolkit    the forms layer: controls as models, win32/ peers, headless/ backend
#   core       the context: Program, the process-wide state records, the Display the logic
#              shows its values through
#   config     settings and configuration file, debug log, text log, paths, launchers
#   graph      the graph's samples and drawing
#   measure    column codes, recognition, level table, wage, result lines, record files
#   capture    grabs and capture files, the capture cycle, watch, screenshots, gestures
#   ui         the display layer: the form classes (ui/forms/), the Display on them, the
#              options dialog, main window layout, graph, text log, popup and wage window
#   tools      the Tool and Help menus' small tools
#   app        the assembling: start, lifecycle, the wiring of the main window, main()
#
# So platform/ includes only platform/, toolkit/ only toolkit/ and platform/, the context no
# logic, and no two folders include each other. Besides:
#   - only files in a folder named win32/ include <windows.h> or a header of a win32/ folder;
#   - only files in a folder named headless/ include a header of a headless/ folder (the
#     headless backends are the tests', never the program's);
#   - the folders below the display layer (core and the logic: config, graph, measure,
#     capture) include no form header (ui/forms/) and no control model (toolkit/controls.h):
#     they compute values and hand them to the Display, which puts them on the forms.
set(layers platform toolkit core config graph measure capture ui tools app)
set(display_free core config graph measure capture)
set(form_headers "^(ui/forms/|toolkit/controls\\.h$)")

if(NOT IS_DIRECTORY "${SRC}")
  message(FATAL_ERROR "SRC=${SRC} is not a folder (pass -DSRC=<checkout>/src)")
endif()
file(GLOB_RECURSE files RELATIVE "${SRC}" "${SRC}/*.h" "${SRC}/*.cpp")
list(SORT files)
if(NOT files)
  message(FATAL_ERROR "no sources found in ${SRC}")
endif()

set(problems "")
set(checked 0)
foreach(file IN LISTS files)
  string(REGEX MATCH "^[^/]+" folder "${file}")
  list(FIND layers "${folder}" rank)
  if(rank LESS 0)
    list(APPEND problems
      "src/${file}: src/${folder}/ is in no layer (add it to the order in this script and to the README)")
    continue()
  endif()
  list(SUBLIST layers 0 ${rank} below)
  list(APPEND below "${folder}")
  list(JOIN below ", " allowed)
  set(in_win32 OFF)
  if(file MATCHES "(^|/)win32/")
    set(in_win32 ON)
  endif()
  set(in_headless OFF)
  if(file MATCHES "(^|/)headless/")
    set(in_headless ON)
  endif()
  list(FIND display_free "${folder}" display_free_rank)

  file(STRINGS "${SRC}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  file(READ "${SRC}/${file}" text)
  foreach(line IN LISTS lines)
    # The line's number, for the message: the newlines before its first occurrence.
    string(FIND "${text}" "${line}" at)
    string(SUBSTRING "${text}" 0 ${at} before)
    string(REGEX MATCHALL "\n" breaks "${before}")
    list(LENGTH breaks number)
    math(EXPR number "${number} + 1")
    set(where "src/${file}:${number}")
    math(EXPR checked "${checked} + 1")

    if(line MATCHES "<[ \t]*([^>]+)>")
      string(TOLOWER "${CMAKE_MATCH_1}" system_header)
      if(system_header STREQUAL "windows.h" AND NOT in_win32)
        list(APPEND problems "${where}: includes <windows.h> outside a win32/ folder")
      endif()
      continue()
    endif()
    if(NOT line MATCHES "\"([^\"]+)\"")
      continue()
    endif()
    set(target "${CMAKE_MATCH_1}")
    if(display_free_rank GREATER_EQUAL 0 AND target MATCHES "${form_headers}")
      list(APPEND problems
        "${where}: includes \"${target}\": ${folder}/ is below the display layer and touches no form or control (show values through core/display.h)")
      continue()
    endif()
    string(REGEX MATCH "^[^/]+" target_folder "${target}")
    list(FIND layers "${target_folder}" target_rank)
    if(target_rank LESS 0)
      list(APPEND problems "${where}: includes \"${target}\", which is in no layer of src/")
      continue()
    endif()
    if(target_rank GREATER rank)
      list(APPEND problems
        "${where}: includes \"${target}\": ${folder}/ is below ${target_folder}/ and may include only ${allowed}")
    endif()
    if(target MATCHES "(^|/)win32/" AND NOT in_win32)
      list(APPEND problems "${where}: includes \"${target}\" outside a win32/ folder")
    endif()
    if(target MATCHES "(^|/)headless/" AND NOT in_headless)
      list(APPEND problems "${where}: includes \"${target}\" outside a headless/ folder")
    endif()
  endforeach()
endforeach()

list(LENGTH files file_count)
if(problems)
  list(LENGTH problems problem_count)
  list(JOIN problems "\n  " problems)
  list(JOIN layers " < " order)
  message(FATAL_ERROR "${problem_count} place(s) against the layers ${order}:\n  ${problems}")
endif()
list(JOIN layers " < " order)
message(STATUS "${file_count} files, ${checked} includes, all along the layers ${order}")
