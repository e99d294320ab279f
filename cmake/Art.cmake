# Every SVG under content/art becomes a PNG under ${KP_ASSET_DIR}/art with the same relative path.
# An SVG is drawn at 60 pixels per world unit; its PNG is rasterised at the design screen's 30,
# so the software renderer copies it without scaling.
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
    COMMAND ${RSVG_CONVERT} --format=png --zoom=0.5 --output=${png} ${svg}
    DEPENDS ${svg}
    COMMENT "Rasterising ${rel}" VERBATIM)
  list(APPEND KP_ART_OUTPUTS ${png})
endforeach()
add_custom_target(art ALL DEPENDS ${KP_ART_OUTPUTS})
