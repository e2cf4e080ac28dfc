# navkit_font_atlas(TARGET <target> PROGRAM <name> [OUTPUT <file>]
#                   FACES <face> ...)
#
# Makes <target>, which draws the font atlas of a program (gfx/FontAtlas.h)
# into <file>, by default ${CMAKE_BINARY_DIR}/atlas/<name>.atlas: every face
# the program opens, written NAME:CELL[:WEIGHT[:PITCH]] as Font::create is
# asked for it ("Arial:13", "Arial:13:bold"). A build with NAVKIT_FONT_ATLAS
# draws its text from that file (the environment variable NAVKIT_FONT_ATLAS
# names it at run time), so the list must hold every face the program opens:
# the tests in tests/fonts play every playback script of the program and fail
# on a face it opens that the list lacks, and on one listed that none opens.
# The atlas is drawn with FreeType on the build machine; a face that is not
# installed there stops the build.
#
# The target has the properties NAVKIT_ATLAS_FILE and NAVKIT_ATLAS_PROGRAM;
# the global property NAVKIT_FONT_ATLASES lists every such target.
function(navkit_font_atlas)
  cmake_parse_arguments(PARSE_ARGV 0 ARG "" "TARGET;PROGRAM;OUTPUT" "FACES")
  if(NOT ARG_TARGET OR NOT ARG_PROGRAM OR NOT ARG_FACES)
    message(FATAL_ERROR "navkit_font_atlas needs TARGET, PROGRAM and FACES")
  endif()
  if(NOT TARGET navkit_font_atlas)
    message(FATAL_ERROR "navkit_font_atlas: the atlas tool needs FreeType and fontconfig on the build machine")
  endif()
  if(NOT ARG_OUTPUT)
    set(ARG_OUTPUT ${CMAKE_BINARY_DIR}/atlas/${ARG_PROGRAM}.atlas)
  endif()
  cmake_path(ABSOLUTE_PATH ARG_OUTPUT BASE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} OUTPUT_VARIABLE output)
  cmake_path(GET output PARENT_PATH out_dir)
  file(MAKE_DIRECTORY ${out_dir})

  add_custom_command(
    OUTPUT ${output}
    COMMAND navkit_font_atlas ${output} ${ARG_FACES}
    DEPENDS navkit_font_atlas
    COMMENT "Drawing the font atlas of ${ARG_PROGRAM}"
    VERBATIM)
  add_custom_target(${ARG_TARGET} ALL DEPENDS ${output})
  set_target_properties(${ARG_TARGET} PROPERTIES NAVKIT_ATLAS_FILE ${output} NAVKIT_ATLAS_PROGRAM ${ARG_PROGRAM})
  set_property(GLOBAL APPEND PROPERTY NAVKIT_FONT_ATLASES ${ARG_TARGET})
endfunction()
