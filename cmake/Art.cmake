# Every SVG under content/art becomes a PNG under ${KP_ASSET_DIR}/art with the same relative path.
# An SVG's width and height are its size in design pixels at 60 pixels per world unit.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
file(GLOB_RECURSE KP_ART_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/art/*.svg)
set(KP_ART_OUTPUTS "")
foreach(svg ${KP_ART_SOURCES})
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/content/art ${svg})
  string(REGEX REPLACE "\\.svg$" ".png" rel_png ${rel})
  set(png ${KP_ASSET_DIR}/art/${rel_png})
  get_filename_component(png_dir ${png} DIRECTORY)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${png_dir}
    COMMAND ${RSVG_CONVERT} --format=png --output=${png} ${svg}
    DEPENDS ${svg}
    COMMENT "Rasterising ${rel}" VERBATIM)
  list(APPEND KP_ART_OUTPUTS ${png})
endforeach()
add_custom_target(art ALL DEPENDS ${KP_ART_OUTPUTS})
