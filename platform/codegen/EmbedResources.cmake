# navkit_embed_resources(TARGET <library> NAME <table> BITMAPS <id>=<file.bmp> ...)
#
# Makes the static library <library> that holds the given BMP files and a
# function `gfx::ResourceTable const& <table>()` declared in "<table>.h", so a
# program finds its images by identifier with gfx::loadBitmap(<table>(), id).
# Relative file names are taken from the calling folder. Every file is decoded
# while building; a malformed one stops the build.
function(navkit_embed_resources)
  cmake_parse_arguments(PARSE_ARGV 0 ARG "" "TARGET;NAME" "BITMAPS")
  if(NOT ARG_TARGET OR NOT ARG_NAME)
    message(FATAL_ERROR "navkit_embed_resources needs TARGET and NAME")
  endif()

  set(out_dir ${CMAKE_CURRENT_BINARY_DIR}/${ARG_TARGET}.generated)
  set(out_cpp ${out_dir}/${ARG_NAME}.cpp)
  set(out_h ${out_dir}/${ARG_NAME}.h)
  file(MAKE_DIRECTORY ${out_dir})

  set(arguments)
  set(files)
  foreach(entry IN LISTS ARG_BITMAPS)
    if(NOT entry MATCHES "^([0-9]+)=(.+)$")
      message(FATAL_ERROR "navkit_embed_resources: \"${entry}\" is not <id>=<file>")
    endif()
    set(id ${CMAKE_MATCH_1})
    cmake_path(ABSOLUTE_PATH CMAKE_MATCH_2 BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} OUTPUT_VARIABLE path)
    if(NOT EXISTS ${path})
      message(FATAL_ERROR "navkit_embed_resources: ${path} does not exist")
    endif()
    list(APPEND arguments "${id}=${path}")
    list(APPEND files ${path})
  endforeach()

  add_custom_command(
    OUTPUT ${out_cpp} ${out_h}
    COMMAND navkit_embed_resources ${ARG_NAME} ${out_cpp} ${out_h} ${arguments}
    DEPENDS $<TARGET_FILE:navkit_embed_resources> ${files}
    COMMENT "Embedding the images of ${ARG_NAME}"
    VERBATIM)

  add_library(${ARG_TARGET} STATIC ${out_cpp} ${out_h})
  target_include_directories(${ARG_TARGET} PUBLIC ${out_dir})
  target_link_libraries(${ARG_TARGET} PUBLIC platform_gfx)
endfunction()
