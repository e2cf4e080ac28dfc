# navkit_add_playback_tests(PROGRAM <name> DIRECTORY <folder>)
#
# One CTest case per script <folder>/<case>.play, named playback_<name>_<case>:
# build/bin/playback runs it on the program in a fresh working folder, with
# XDG_CONFIG_HOME in a folder of its own, and the test compares
# - what playback printed with <folder>/<case>.out;
# - each picture <folder>/<case>/<file>.png with the <file>.png the script
#   wrote (`png` or `screen`), pixel by pixel.
# A folder <folder>/<case>.config, when present, seeds the settings folder
# (e.g. kestrom/settings.reg). A script expects exit status 0 unless it holds
# a line "#! exit N"; one with a line "#! modal-input" is played with its
# boxes and dialogs taking the script's next lines (playback --modal-input),
# so that it can take pictures of them open. Run the tests with NAVKIT_UPDATE_PLAYBACK=1 set to
# write the expected output and pictures instead of comparing them.
#
# Each such script that takes pictures (png, screen) or presses keys (key,
# keyhold) also gets navkit_add_lowered_playback_test, below.
# Every script is also listed in the global property NAVKIT_PLAYBACK_SCRIPTS
# as <name>|<script>, with those of navkit_list_playback_scripts(), for the
# tests in tests/fonts, which play every script of a program.
include_guard(GLOBAL)

# navkit_list_playback_scripts(PROGRAM <name> SCRIPTS <file> ...)
#
# Lists scripts that are no playback test of their own (the one that makes
# the README's screenshots) for the tests that play every script.
function(navkit_list_playback_scripts)
  cmake_parse_arguments(PARSE_ARGV 0 ARG "" "PROGRAM" "SCRIPTS")
  foreach(script IN LISTS ARG_SCRIPTS)
    cmake_path(ABSOLUTE_PATH script BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} OUTPUT_VARIABLE path)
    set_property(GLOBAL APPEND PROPERTY NAVKIT_PLAYBACK_SCRIPTS "${ARG_PROGRAM}|${path}")
  endforeach()
endfunction()

# Whether the script takes pictures or presses keys: the scripts that a
# browser replays as real input, and whose lowering is proved here. A script
# of "#! modal-input" is input alone already, as a screen takes it.
function(navkit_script_is_lowered script out_var)
  file(STRINGS ${script} lines REGEX "^[ \t]*(png|screen|key|keyhold)[ \t]")
  file(STRINGS ${script} modal REGEX "^#! modal-input$")
  if(lines AND NOT modal)
    set(${out_var} TRUE PARENT_SCOPE)
  else()
    set(${out_var} FALSE PARENT_SCOPE)
  endif()
endfunction()

function(navkit_add_playback_tests)
  cmake_parse_arguments(PARSE_ARGV 0 ARG "" "PROGRAM;DIRECTORY" "")
  if(NOT ARG_PROGRAM OR NOT ARG_DIRECTORY)
    message(FATAL_ERROR "navkit_add_playback_tests needs PROGRAM and DIRECTORY")
  endif()
  cmake_path(ABSOLUTE_PATH ARG_DIRECTORY BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} OUTPUT_VARIABLE folder)
  file(GLOB scripts CONFIGURE_DEPENDS ${folder}/*.play)
  navkit_list_playback_scripts(PROGRAM ${ARG_PROGRAM} SCRIPTS ${scripts})
  foreach(script IN LISTS scripts)
    get_filename_component(case ${script} NAME_WE)
    set(options)
    set(lowered_options)
    if(IS_DIRECTORY ${folder}/${case}.config)
      list(APPEND options --config ${folder}/${case}.config)
      list(APPEND lowered_options CONFIG ${folder}/${case}.config)
    endif()
    if(IS_DIRECTORY ${folder}/${case})
      list(APPEND options --reference ${folder}/${case})
      list(APPEND lowered_options REFERENCES ${folder}/${case})
    endif()
    add_test(NAME playback_${ARG_PROGRAM}_${case}
      COMMAND navkit_playback_check $<TARGET_FILE:playback> ${ARG_PROGRAM} ${script} ${folder}/${case}.out
              ${CMAKE_CURRENT_BINARY_DIR}/playback/${ARG_PROGRAM}_${case} ${options})
    navkit_script_is_lowered(${script} lowered)
    if(lowered)
      navkit_add_lowered_playback_test(PROGRAM ${ARG_PROGRAM} SCRIPT ${script} ${lowered_options})
    endif()
  endforeach()
endfunction()

# navkit_add_lowered_playback_test(PROGRAM <name> SCRIPT <file> [CONFIG <folder>] [REFERENCES <folder>])
#
# One CTest case, playback_lowered_<name>_<case>: the script lowered to input
# alone (playback --lower), played again with its message boxes and dialogs
# taking that input (--modal-input), must write the same pictures, pixel for
# pixel, and print the same dumps and message boxes (LoweringCheck.cpp). Its
# folder <build>/<tests folder>/lowered/<name>_<case>/ then holds original/
# (the pictures and output of the script as it is, the native pictures),
# lowered.play, lowered.json (the same steps as JSON, for a browser's driver)
# and replayed/. CONFIG seeds the settings store of each run; REFERENCES is
# the folder of the script's committed pictures, if any. The script joins the
# list of navkit_lowered_scripts.
function(navkit_add_lowered_playback_test)
  cmake_parse_arguments(PARSE_ARGV 0 ARG "" "PROGRAM;SCRIPT;CONFIG;REFERENCES" "")
  if(NOT ARG_PROGRAM OR NOT ARG_SCRIPT)
    message(FATAL_ERROR "navkit_add_lowered_playback_test needs PROGRAM and SCRIPT")
  endif()
  cmake_path(ABSOLUTE_PATH ARG_SCRIPT BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} OUTPUT_VARIABLE script)
  get_filename_component(case ${script} NAME_WE)
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/lowered/${ARG_PROGRAM}_${case})
  set(options)
  if(ARG_CONFIG)
    list(APPEND options --config ${ARG_CONFIG})
  endif()
  add_test(NAME playback_lowered_${ARG_PROGRAM}_${case}
    COMMAND navkit_lowering_check $<TARGET_FILE:playback> ${ARG_PROGRAM} ${script} ${folder} ${options})
  set_property(GLOBAL APPEND PROPERTY NAVKIT_LOWERED_SCRIPTS
    "${ARG_PROGRAM}|${script}|${folder}|${ARG_REFERENCES}|${ARG_CONFIG}")
  get_property(manifest_due GLOBAL PROPERTY NAVKIT_LOWERED_MANIFEST_DUE)
  if(NOT manifest_due)
    set_property(GLOBAL PROPERTY NAVKIT_LOWERED_MANIFEST_DUE TRUE)
    cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL navkit_write_lowered_manifest)
  endif()
endfunction()

# navkit_lowered_scripts(<var>): every script of navkit_add_lowered_playback_test
# so far, one entry each: "<program>|<script>|<folder>|<references>|<config>",
# <folder> as above, the last two empty when the script has none.
function(navkit_lowered_scripts out_var)
  get_property(entries GLOBAL PROPERTY NAVKIT_LOWERED_SCRIPTS)
  set(${out_var} ${entries} PARENT_SCOPE)
endfunction()

# At the end of configuring: the same list as <build>/lowered_scripts.json, an
# array of {"program", "case", "script", "native" (the folder of the native
# pictures and output), "lowered" (lowered.json), "references", "config"},
# for a driver that is no CMake.
function(navkit_write_lowered_manifest)
  navkit_lowered_scripts(entries)
  set(json "[")
  set(separator "\n")
  foreach(entry IN LISTS entries)
    string(REPLACE "|" ";" fields "${entry}")
    list(GET fields 0 program)
    list(GET fields 1 script)
    list(GET fields 2 folder)
    list(GET fields 3 references)
    list(GET fields 4 config)
    get_filename_component(case ${script} NAME_WE)
    string(APPEND json "${separator}  {\"program\": \"${program}\", \"case\": \"${case}\", \"script\": \"${script}\", "
      "\"native\": \"${folder}/original\", \"lowered\": \"${folder}/lowered.json\", "
      "\"references\": \"${references}\", \"config\": \"${config}\"}")
    set(separator ",\n")
  endforeach()
  string(APPEND json "\n]\n")
  file(WRITE ${CMAKE_BINARY_DIR}/lowered_scripts.json "${json}")
endfunction()
