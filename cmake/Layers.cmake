# The program is built in layers, one static library per folder of src/. A layer uses only the
# layers it names (and what they use in turn); the include check of the tests holds every
# #include of src/ and tests/ to that.
#
#   varnhold_add_layer(<folder> [USES <layer>...] [LIBRARIES <lib>...] [PRIVATE_LIBRARIES <lib>...])
#
# makes the library varnhold_<folder> of every source in src/<folder>.
function(varnhold_add_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 LAYER "" "" "USES;LIBRARIES;PRIVATE_LIBRARIES")
  file(GLOB sources CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/src/${name}/*.cpp
    ${PROJECT_SOURCE_DIR}/src/${name}/*.h
    ${PROJECT_SOURCE_DIR}/src/${name}/*.qrc)
  add_library(varnhold_${name} STATIC ${sources})
  target_include_directories(varnhold_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(varnhold_${name} PRIVATE -Wall -Wextra)
  # The headers need C++20 also in a project that builds this one as a part of itself.
  target_compile_features(varnhold_${name} PUBLIC cxx_std_20)
  target_link_libraries(varnhold_${name}
    PUBLIC ${LAYER_LIBRARIES} PRIVATE ${LAYER_PRIVATE_LIBRARIES})

  # The folders this layer may use: itself and, through each layer it names, everything below.
  set(uses ${name})
  foreach(layer IN LISTS LAYER_USES)
    target_link_libraries(varnhold_${name} PUBLIC varnhold_${layer})
    get_property(below GLOBAL PROPERTY VARNHOLD_USES_${layer})
    list(APPEND uses ${below})
  endforeach()
  list(REMOVE_DUPLICATES uses)
  set_property(GLOBAL PROPERTY VARNHOLD_USES_${name} ${uses})
  set_property(GLOBAL APPEND PROPERTY VARNHOLD_LAYERS ${name})
endfunction()

# The rules of the include check: one "<folder>=<folder>,<folder>,..." per layer.
function(varnhold_layer_rules out)
  get_property(layers GLOBAL PROPERTY VARNHOLD_LAYERS)
  set(rules)
  foreach(layer IN LISTS layers)
    get_property(uses GLOBAL PROPERTY VARNHOLD_USES_${layer})
    list(JOIN uses "," joined)
    list(APPEND rules "${layer}=${joined}")
  endforeach()
  set(${out} ${rules} PARENT_SCOPE)
endfunction()
