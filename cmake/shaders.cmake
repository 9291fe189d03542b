# SPIR-V of the Vulkan back end, compiled at build time from the GLSL under
# host/render/shaders and carried in the program as u32 arrays, one generated
# header per module (generated/shaders/<name>.h declaring <name>). Every module,
# the array-mode one too (no device here can run it), goes through the SPIR-V
# validator.
find_program(KS_GLSLANG glslangValidator REQUIRED)
set(KS_SHADER_DIR ${CMAKE_SOURCE_DIR}/host/render/shaders)
set(KS_SHADER_OUT ${CMAKE_BINARY_DIR}/generated/shaders)
file(MAKE_DIRECTORY ${KS_SHADER_OUT})
file(GLOB KS_SHADER_INCLUDES CONFIGURE_DEPENDS ${KS_SHADER_DIR}/*.glsl)

# module name, then its source file
set(KS_SHADER_MODULES
  ks_scene_vert_spv ks_scene.vert
  ks_scene_frag_spv ks_scene.frag
  ks_scene1_frag_spv ks_scene1.frag
  ks_show_vert_spv ks_show.vert
  ks_show_frag_spv ks_show.frag
  ks_copy_frag_spv ks_copy.frag
  ks_ui_vert_spv ks_ui.vert
  ks_ui_frag_spv ks_ui.frag)

set(KS_SHADER_HEADERS)
list(LENGTH KS_SHADER_MODULES n)
math(EXPR last "${n} - 1")
foreach(i RANGE 0 ${last} 2)
  math(EXPR j "${i} + 1")
  list(GET KS_SHADER_MODULES ${i} name)
  list(GET KS_SHADER_MODULES ${j} src)
  set(out ${KS_SHADER_OUT}/${name}.h)
  add_custom_command(OUTPUT ${out}
    COMMAND ${KS_GLSLANG} -V --target-env vulkan1.0 --spirv-val --quiet --vn ${name} -o ${out} ${KS_SHADER_DIR}/${src}
    DEPENDS ${KS_SHADER_DIR}/${src} ${KS_SHADER_INCLUDES}
    COMMENT "SPIR-V ${name}" VERBATIM)
  list(APPEND KS_SHADER_HEADERS ${out})
endforeach()
add_custom_target(ks_shaders DEPENDS ${KS_SHADER_HEADERS})
add_dependencies(ks_host_objs ks_shaders)
