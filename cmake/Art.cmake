# Every SVG under content/art becomes a PNG under ${KP_ASSET_DIR}/art with the same relative path.
# The SVGs are drawn at kArtSourcePixelsPerUnit and the PNGs rasterised at the design screen's
# kPixelsPerUnit, both read from platform/engine/Design.h, so that the software renderer copies
# the art without scaling it; art drawn at another size is rasterised at that size (below).
find_program(RSVG_CONVERT rsvg-convert REQUIRED)

function(kp_design_number name out)
  file(STRINGS ${CMAKE_SOURCE_DIR}/platform/engine/Design.h line
       REGEX "constexpr float ${name} = [0-9]+(\\.0*)?f;")
  if(NOT line MATCHES "= ([0-9]+)")
    message(FATAL_ERROR "platform/engine/Design.h: no whole-number ${name}")
  endif()
  set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/platform/engine/Design.h)
kp_design_number(kPixelsPerUnit KP_PIXELS_PER_UNIT)
kp_design_number(kArtSourcePixelsPerUnit KP_ART_SOURCE_PIXELS_PER_UNIT)
# rsvg-convert's zoom, the ratio of the two, to three decimals.
math(EXPR KP_ART_ZOOM_MILLI "${KP_PIXELS_PER_UNIT} * 1000 / ${KP_ART_SOURCE_PIXELS_PER_UNIT}")
math(EXPR KP_ART_ZOOM_WHOLE "${KP_ART_ZOOM_MILLI} / 1000")
math(EXPR KP_ART_ZOOM_FRACTION "${KP_ART_ZOOM_MILLI} % 1000 + 1000")
string(SUBSTRING "${KP_ART_ZOOM_FRACTION}" 1 3 KP_ART_ZOOM_FRACTION)
set(KP_ART_ZOOM "${KP_ART_ZOOM_WHOLE}.${KP_ART_ZOOM_FRACTION}")
# Art drawn at another size than the design scale gives is rasterised at that size
# (content/art/sizes.txt: "path width height" per line, # starts a comment).
set(KP_ART_SIZES ${CMAKE_SOURCE_DIR}/content/art/sizes.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${KP_ART_SIZES})
file(STRINGS ${KP_ART_SIZES} KP_ART_SIZE_LINES REGEX "^[^#]")
file(GLOB_RECURSE KP_ART_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/art/*.svg)
set(KP_ART_OUTPUTS "")
foreach(svg ${KP_ART_SOURCES})
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/content/art ${svg})
  string(REGEX REPLACE "\\.svg$" ".png" rel_png ${rel})
  set(png ${KP_ASSET_DIR}/art/${rel_png})
  get_filename_component(png_dir ${png} DIRECTORY)
  set(scale --zoom=${KP_ART_ZOOM})
  foreach(line ${KP_ART_SIZE_LINES})
    if(line MATCHES "^([^ ]+) +([0-9]+) +([0-9]+) *$")
      if(CMAKE_MATCH_1 STREQUAL rel)
        set(scale --width=${CMAKE_MATCH_2} --height=${CMAKE_MATCH_3})
      endif()
    elseif(NOT line MATCHES "^ *$")
      message(FATAL_ERROR "content/art/sizes.txt: \"${line}\" is not \"path width height\"")
    endif()
  endforeach()
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${png_dir}
    COMMAND ${RSVG_CONVERT} --format=png ${scale} --output=${png} ${svg}
    DEPENDS ${svg} ${KP_ART_SIZES}
    COMMENT "Rasterising ${rel}" VERBATIM)
  list(APPEND KP_ART_OUTPUTS ${png})
endforeach()
add_custom_target(art ALL DEPENDS ${KP_ART_OUTPUTS})
