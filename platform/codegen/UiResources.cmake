# navkit_ui_resources(TARGET <library> NAME <function> DEFINITIONS <file>
#                     [COMMANDS <namespace>] [CONTROLS <namespace>]
#                     [BITMAPS <id>=<file.bmp> ...])
#
# Makes the static library <library> that holds a program's resources: the
# menus, toolbars, dialog templates and strings of the definitions file (the
# form is described in ui/Resources.h) and the given BMP images. It declares
# `ui::Resources const& <function>()` in "<function>.h". The definitions are
# checked while building, toolbars against their image strips too, so a
# mistake stops the build with the line at fault. Relative file names are
# taken from the calling folder. With COMMANDS (CONTROLS) the header also
# declares, in that namespace, a constant for every command (control) the
# definitions name, so the code writes `Command::settings`, never 0x8012.
function(navkit_ui_resources)
  cmake_parse_arguments(PARSE_ARGV 0 ARG "" "TARGET;NAME;DEFINITIONS;COMMANDS;CONTROLS" "BITMAPS")
  if(NOT ARG_TARGET OR NOT ARG_NAME OR NOT ARG_DEFINITIONS)
    message(FATAL_ERROR "navkit_ui_resources needs TARGET, NAME and DEFINITIONS")
  endif()

  navkit_embed_resources(TARGET ${ARG_TARGET}_images NAME ${ARG_NAME}Images BITMAPS ${ARG_BITMAPS})

  cmake_path(ABSOLUTE_PATH ARG_DEFINITIONS BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} OUTPUT_VARIABLE definitions)
  if(NOT EXISTS ${definitions})
    message(FATAL_ERROR "navkit_ui_resources: ${definitions} does not exist")
  endif()
  set(bitmaps)
  set(files)
  foreach(entry IN LISTS ARG_BITMAPS)
    if(NOT entry MATCHES "^([0-9]+)=(.+)$")
      message(FATAL_ERROR "navkit_ui_resources: \"${entry}\" is not <id>=<file>")
    endif()
    set(id ${CMAKE_MATCH_1})
    cmake_path(ABSOLUTE_PATH CMAKE_MATCH_2 BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} OUTPUT_VARIABLE path)
    list(APPEND bitmaps "${id}=${path}")
    list(APPEND files ${path})
  endforeach()

  set(name_options)
  if(ARG_COMMANDS)
    list(APPEND name_options --commands=${ARG_COMMANDS})
  endif()
  if(ARG_CONTROLS)
    list(APPEND name_options --controls=${ARG_CONTROLS})
  endif()

  set(out_dir ${CMAKE_CURRENT_BINARY_DIR}/${ARG_TARGET}.generated)
  file(MAKE_DIRECTORY ${out_dir})
  set(out_cpp ${out_dir}/${ARG_NAME}.cpp)
  set(out_h ${out_dir}/${ARG_NAME}.h)
  add_custom_command(
    OUTPUT ${out_cpp} ${out_h}
    COMMAND navkit_compile_resources ${ARG_NAME} ${ARG_NAME}Images ${definitions} ${out_cpp} ${out_h} ${name_options} ${bitmaps}
    DEPENDS $<TARGET_FILE:navkit_compile_resources> ${definitions} ${files}
    COMMENT "Compiling the resources of ${ARG_NAME}"
    VERBATIM)

  add_library(${ARG_TARGET} STATIC ${out_cpp} ${out_h})
  target_include_directories(${ARG_TARGET} PUBLIC ${out_dir})
  target_link_libraries(${ARG_TARGET} PUBLIC platform_ui ${ARG_TARGET}_images)
endfunction()
