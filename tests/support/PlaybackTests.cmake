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
# a line "#! exit N". Run the tests with NAVKIT_UPDATE_PLAYBACK=1 set to
# write the expected output and pictures instead of comparing them.
#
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
    if(IS_DIRECTORY ${folder}/${case}.config)
      list(APPEND options --config ${folder}/${case}.config)
    endif()
    if(IS_DIRECTORY ${folder}/${case})
      list(APPEND options --reference ${folder}/${case})
    endif()
    add_test(NAME playback_${ARG_PROGRAM}_${case}
      COMMAND navkit_playback_check $<TARGET_FILE:playback> ${ARG_PROGRAM} ${script} ${folder}/${case}.out
              ${CMAKE_CURRENT_BINARY_DIR}/playback/${ARG_PROGRAM}_${case} ${options})
  endforeach()
endfunction()
