# The OpenGL programs carried as source text: host/render/ks_gl_programs.cpp.in
# with the shared quad shading and show filters of host/render/shaders put in
# at configure time (a change to any of them configures again).
set(KS_GL_SHADER_DIR ${CMAKE_SOURCE_DIR}/host/render/shaders)
set(KS_GL_TEMPLATE ${CMAKE_SOURCE_DIR}/host/render/ks_gl_programs.cpp.in)
file(READ ${KS_GL_SHADER_DIR}/ks_quad_shade.glsl KS_QUAD_SHADE)
file(READ ${KS_GL_SHADER_DIR}/ks_show_filter.glsl KS_SHOW_FILTER)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${KS_GL_TEMPLATE} ${KS_GL_SHADER_DIR}/ks_quad_shade.glsl ${KS_GL_SHADER_DIR}/ks_show_filter.glsl)
configure_file(${KS_GL_TEMPLATE} ${CMAKE_BINARY_DIR}/generated/ks_gl_programs.cpp @ONLY)
target_sources(ks_host_objs PRIVATE ${CMAKE_BINARY_DIR}/generated/ks_gl_programs.cpp)
