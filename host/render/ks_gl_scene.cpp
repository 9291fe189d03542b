// The OpenGL scene: one frame list drawn with GLSL 3.30 programs into the
// scene and screen images, read back on request and shown in the window.
#include <GL/gl.h>
#include <GL/glext.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "ks_sections.h"
#include "render/ks_gl.h"
#include "render/ks_gl_scene.h"

// Draws a frame list in stages: its batches go with depth into a scene image, that image is copied
// into a screen image which lasts from frame to frame, and the screen image is scaled into the
// window. The first frame list looks up the OpenGL calls and builds programs, buffers and fixed
// textures; a change of scale rebuilds only the images. Textures, palettes and vertices are
// uploaded before any drawing, because the draw loop trims batches to what the buffers hold. A
// pixel request is answered by a later frame, through a state that goes from 0 to 1 to 2 and back
// to 0.
enum { KS_GL_LOG = 1024, KS_INDEX_ROOM = 1024 };

// The entry points beyond OpenGL 1.1, looked up by name at the first frame list.
#define KS_GL_CALLS(X)                                                          \
    X(PFNGLCREATESHADERPROC, glCreateShader)                                    \
    X(PFNGLSHADERSOURCEPROC, glShaderSource)                                    \
    X(PFNGLCOMPILESHADERPROC, glCompileShader)                                  \
    X(PFNGLGETSHADERIVPROC, glGetShaderiv)                                      \
    X(PFNGLGETSHADERINFOLOGPROC, glGetShaderInfoLog)                            \
    X(PFNGLDELETESHADERPROC, glDeleteShader)                                    \
    X(PFNGLCREATEPROGRAMPROC, glCreateProgram)                                  \
    X(PFNGLATTACHSHADERPROC, glAttachShader)                                    \
    X(PFNGLLINKPROGRAMPROC, glLinkProgram)                                      \
    X(PFNGLGETPROGRAMIVPROC, glGetProgramiv)                                    \
    X(PFNGLGETPROGRAMINFOLOGPROC, glGetProgramInfoLog)                          \
    X(PFNGLDELETEPROGRAMPROC, glDeleteProgram)                                  \
    X(PFNGLUSEPROGRAMPROC, glUseProgram)                                        \
    X(PFNGLGETUNIFORMLOCATIONPROC, glGetUniformLocation)                        \
    X(PFNGLUNIFORM1IPROC, glUniform1i)                                          \
    X(PFNGLUNIFORM1UIPROC, glUniform1ui)                                        \
    X(PFNGLUNIFORM1FPROC, glUniform1f)                                          \
    X(PFNGLUNIFORM2FPROC, glUniform2f)                                          \
    X(PFNGLUNIFORM4FPROC, glUniform4f)                                          \
    X(PFNGLGENVERTEXARRAYSPROC, glGenVertexArrays)                              \
    X(PFNGLBINDVERTEXARRAYPROC, glBindVertexArray)                              \
    X(PFNGLDELETEVERTEXARRAYSPROC, glDeleteVertexArrays)                        \
    X(PFNGLGENBUFFERSPROC, glGenBuffers)                                        \
    X(PFNGLBINDBUFFERPROC, glBindBuffer)                                        \
    X(PFNGLBUFFERDATAPROC, glBufferData)                                        \
    X(PFNGLDELETEBUFFERSPROC, glDeleteBuffers)                                  \
    X(PFNGLVERTEXATTRIBPOINTERPROC, glVertexAttribPointer)                      \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, glEnableVertexAttribArray)              \
    X(PFNGLGENFRAMEBUFFERSPROC, glGenFramebuffers)                              \
    X(PFNGLBINDFRAMEBUFFERPROC, glBindFramebuffer)                              \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, glFramebufferTexture2D)                    \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, glCheckFramebufferStatus)                \
    X(PFNGLDELETEFRAMEBUFFERSPROC, glDeleteFramebuffers)                        \
    X(PFNGLBLENDEQUATIONPROC, glBlendEquation)                                  \
    X(PFNGLACTIVETEXTUREPROC, glActiveTexture)

// The call list is expanded twice, here into one pointer per call and in load_calls into the
// lookups, so a new entry point needs only a line in the list.
typedef struct gl_calls {
#define KS_GL_FIELD(type, name) type name;
    KS_GL_CALLS(KS_GL_FIELD)
#undef KS_GL_FIELD
} gl_calls;
// Shared by every function below and null until load_calls has run; ks_gl_scene_leave tests for
// that.
static gl_calls s_gl KS_PORT_BSS;
// The palette image as uploaded: 1088 rows of 256 RGBA colours.
static uint8_t s_palette_image[KS_PAL_SLOTS * KS_PAL_COLOURS * 4] KS_PORT_BSS;

// Needs a current context. One missing name makes the result 0, but the remaining names are still
// looked up.
static int load_calls(void) {
    int ok = 1;
#define KS_GL_LOAD(type, name)                                  \
    s_gl.name = (type)(void *)SDL_GL_GetProcAddress(#name);     \
    ok &= s_gl.name != nullptr;
    KS_GL_CALLS(KS_GL_LOAD)
#undef KS_GL_LOAD
    return ok;
}

// Indexed by the KS_FACTOR_* codes, so the order must follow that enum: code 4,
// KS_FACTOR_SRC_ALPHA, picks GL_SRC_ALPHA.
static const GLenum k_factor[10] = {
    GL_ZERO,      GL_ONE,       GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA,
    GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA, GL_DST_COLOR, GL_ONE_MINUS_DST_COLOR,
};
// Indexed by a batch's depth_func, 0 never to 7 always; 3 picks GL_LEQUAL.
static const GLenum k_compare[8] = {GL_NEVER, GL_LESS, GL_EQUAL, GL_LEQUAL, GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};

// ---- programs ----

static GLuint compile(GLenum stage, const char *text, char *err, size_t size) {
    GLuint sh = s_gl.glCreateShader(stage);
    s_gl.glShaderSource(sh, 1, &text, nullptr);
    s_gl.glCompileShader(sh);
    GLint ok = 0;
    s_gl.glGetShaderiv(sh, GL_COMPILE_STATUS, &ok);
    if (ok) return sh;
    char log[KS_GL_LOG + 1] = "";
    // The size passed counts the closing zero, so a longer log is cut to 1023 characters.
    s_gl.glGetShaderInfoLog(sh, KS_GL_LOG, nullptr, log);
    ks_render_fail(err, size, "OpenGL shader: %s", log);
    s_gl.glDeleteShader(sh);
    return 0;
}

static GLuint program(const char *vert, const char *frag, char *err, size_t size) {
    GLuint vs = compile(GL_VERTEX_SHADER, vert, err, size);
    if (!vs) return 0;
    GLuint fs = compile(GL_FRAGMENT_SHADER, frag, err, size);
    if (!fs) {
        s_gl.glDeleteShader(vs);
        return 0;
    }
    GLuint p = s_gl.glCreateProgram();
    s_gl.glAttachShader(p, vs);
    s_gl.glAttachShader(p, fs);
    s_gl.glLinkProgram(p);
    // Deleting an attached shader only marks it: it lives on until the program goes. From here the
    // program is the one object to free, whether linking worked or not.
    s_gl.glDeleteShader(vs);
    s_gl.glDeleteShader(fs);
    GLint ok = 0;
    s_gl.glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (ok) return p;
    char log[KS_GL_LOG + 1] = "";
    s_gl.glGetProgramInfoLog(p, KS_GL_LOG, nullptr, log);
    ks_render_fail(err, size, "OpenGL program: %s", log);
    s_gl.glDeleteProgram(p);
    return 0;
}

// ---- textures and targets ----

static void texture_params(GLenum filter) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, (GLint)filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, (GLint)filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// Leaves the new texture bound. A null px reserves storage with undefined contents, which must be
// filled or cleared before use. Nearest sampling matters for indexed textures and palettes:
// averaging indexes 10 and 20 would give 15, an unrelated colour.
static GLuint texture_make(GLint internal, int32_t w, int32_t h, GLenum format, GLenum type, const void *px) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    texture_params(GL_NEAREST);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, internal, w, h, 0, format, type, px);
    return t;
}

// Zeroes the handle as well, so a second call on the same field does nothing.
static void texture_free(GLuint *t) {
    if (*t) glDeleteTextures(1, t);
    *t = 0;
}

// Copes with images that were only partly made, since a zero handle is passed over. The read-back
// buffer goes too because its size depends on the scale; a pointer that ks_gl_read_screen handed
// out is dead after this.
static void free_targets(gl_scene *s) {
    if (s->scene_framebuffer) s_gl.glDeleteFramebuffers(1, &s->scene_framebuffer);
    if (s->screen_framebuffer) s_gl.glDeleteFramebuffers(1, &s->screen_framebuffer);
    s->scene_framebuffer = s->screen_framebuffer = 0;
    texture_free(&s->scene_texture);
    texture_free(&s->depth_texture);
    texture_free(&s->screen_texture);
    free(s->read_pixels);
    s->read_pixels = nullptr;
}

// Makes the images for scale S. The screen image gets no depth attachment, as only flat copies are
// drawn into it. On failure nothing is freed here: ks_gl_present_list calls free_targets for
// whatever was made.
static int make_targets(gl_scene *s, int32_t S, char *err, size_t size) {
    int32_t w = KS_SCENE_W * S, h = KS_SCENE_H * S;
    s->scene_texture = texture_make(GL_RGBA8, w, h, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    s->depth_texture = texture_make(GL_DEPTH_COMPONENT32F, w, h, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    s->screen_texture = texture_make(GL_RGBA8, w, h, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    s_gl.glGenFramebuffers(1, &s->scene_framebuffer);
    s_gl.glBindFramebuffer(GL_FRAMEBUFFER, s->scene_framebuffer);
    s_gl.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, s->scene_texture, 0);
    s_gl.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, s->depth_texture, 0);
    int ok = s_gl.glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    s_gl.glGenFramebuffers(1, &s->screen_framebuffer);
    s_gl.glBindFramebuffer(GL_FRAMEBUFFER, s->screen_framebuffer);
    s_gl.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, s->screen_texture, 0);
    ok &= s_gl.glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    s_gl.glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) return ks_render_fail(err, size, "OpenGL screen at %dx failed", S);
    return 0;
}

// ---- the scene's life ----

static void scene_destroy(gl_scene *s) {
    free_targets(s);
    for (int i = 0; i < KS_TEX_SLOTS; i++) texture_free(&s->textures[i]);
    texture_free(&s->palette_texture);
    texture_free(&s->blank_texture);
    if (s->vertex_buffer) s_gl.glDeleteBuffers(1, &s->vertex_buffer);
    if (s->index_buffer) s_gl.glDeleteBuffers(1, &s->index_buffer);
    if (s->vertex_array) s_gl.glDeleteVertexArrays(1, &s->vertex_array);
    if (s->scene_program) s_gl.glDeleteProgram(s->scene_program);
    if (s->quad_program) s_gl.glDeleteProgram(s->quad_program);
    free(s);
}

void ks_gl_scene_destroy(renderer *r) {
    gl_renderer *g = (gl_renderer *)r;
    if (!g || !g->scene) return;
    SDL_GL_MakeCurrent(r->window, g->context);
    scene_destroy(g->scene);
    // With the pointer cleared, a later frame list builds a new scene instead of using the freed
    // one.
    g->scene = nullptr;
}

// The offsets mirror quad_vertex: position at 0, colour at 12, texture coordinate at 16, UV
// rectangle at 24, 40 bytes in all. Each pointer call records the array buffer bound at that
// moment, so the vertex buffer must be bound before this.
static void vertex_layout(void) {
    const GLsizei stride = (GLsizei)sizeof(quad_vertex);
    s_gl.glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, (const void *)0);
    // GL_BGRA swaps the bytes into R, G, B, A order and normalising maps 255 to 1.0. Colour
    // 0x80FF4000 lies in memory as 00 40 FF 80 and arrives as red 1.0, green 0.25, blue 0, alpha
    // 0.5.
    s_gl.glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride, (const void *)12);
    s_gl.glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, (const void *)16);
    s_gl.glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, (const void *)24);
    for (GLuint i = 0; i < 4; i++) s_gl.glEnableVertexAttribArray(i);
}

// Returns null with err filled when calls, memory or a program cannot be had. The context must be
// current.
static gl_scene *scene_make(char *err, size_t size) {
    if (!load_calls()) {
        ks_render_fail(err, size, "OpenGL 3.3 is missing calls the game's screen needs");
        return nullptr;
    }
    gl_scene *s = (gl_scene *)calloc(1, sizeof *s);
    if (!s) {
        ks_render_fail(err, size, "out of memory");
        return nullptr;
    }
    s->scene_program = program(k_scene_vert, k_scene_frag, err, size);
    // The second program is not tried after a failed first one, so err keeps the first message and
    // one test covers both.
    s->quad_program = s->scene_program ? program(k_quad_vert, k_quad_frag, err, size) : 0;
    if (!s->quad_program) {
        scene_destroy(s);
        return nullptr;
    }
    s_gl.glUseProgram(s->scene_program);
    // Sampler values belong to the program in use and stay with it, so they are set once: unit 0
    // for the batch's texture, unit 1 for the palettes. draw_screen binds to match.
    s_gl.glUniform1i(s_gl.glGetUniformLocation(s->scene_program, "tex"), 0);
    s_gl.glUniform1i(s_gl.glGetUniformLocation(s->scene_program, "pal"), 1);
    s->u_pal = s_gl.glGetUniformLocation(s->scene_program, "u_pal");
    s->u_ops = s_gl.glGetUniformLocation(s->scene_program, "u_ops");
    s->u_misc = s_gl.glGetUniformLocation(s->scene_program, "u_misc");
    s->u_size = s_gl.glGetUniformLocation(s->scene_program, "u_size");
    s->u_scale = s_gl.glGetUniformLocation(s->scene_program, "u_scale");
    s_gl.glUseProgram(s->quad_program);
    s_gl.glUniform1i(s_gl.glGetUniformLocation(s->quad_program, "screen"), 0);
    s->src = s_gl.glGetUniformLocation(s->quad_program, "src");
    s->opaque = s_gl.glGetUniformLocation(s->quad_program, "opaque");
    s->filter_mode = s_gl.glGetUniformLocation(s->quad_program, "filter_mode");
    s_gl.glUseProgram(0);
    s_gl.glGenVertexArrays(1, &s->vertex_array);
    // The vertex array must be bound first because it remembers the index buffer and the attribute
    // layout; later passes bind only the vertex array to get both.
    s_gl.glBindVertexArray(s->vertex_array);
    s_gl.glGenBuffers(1, &s->vertex_buffer);
    s_gl.glGenBuffers(1, &s->index_buffer);
    s_gl.glBindBuffer(GL_ARRAY_BUFFER, s->vertex_buffer);
    s_gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s->index_buffer);
    vertex_layout();
    s->palette_texture = texture_make(GL_RGBA8, KS_PAL_COLOURS, KS_PAL_SLOTS, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    const uint8_t clear[4] = {0, 0, 0, 0};
    // Stands in for batches without a usable texture, so the sampler still reads a complete one.
    s->blank_texture = texture_make(GL_RGBA8, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, clear);
    return s;
}

// ---- uploads ----

static void upload_textures(gl_scene *s, const frame_list *list) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int i = 1; i < KS_TEX_SLOTS; i++) {
        const gfx_texture *t = &list->textures[i];
        if (!t->rgba || !t->width || !t->height) {
            texture_free(&s->textures[i]);
            s->serials[i] = 0;
            continue;
        }
        int32_t w = (int32_t)t->width, h = (int32_t)t->height;
        if (s->textures[i] && s->widths[i] == w && s->heights[i] == h) {
            if (s->serials[i] == (int32_t)t->serial) continue;
            glBindTexture(GL_TEXTURE_2D, s->textures[i]);
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, t->rgba);
            s->serials[i] = (int32_t)t->serial;
            continue;
        }
        texture_free(&s->textures[i]);
        s->textures[i] = texture_make(GL_RGBA8, w, h, GL_RGBA, GL_UNSIGNED_BYTE, t->rgba);
        s->widths[i] = w;
        s->heights[i] = h;
        s->serials[i] = (int32_t)t->serial;
    }
}

// One changed version sends the whole image again, 1088 x 256 x 4 = 1114112 bytes; with no change
// nothing is sent.
static void upload_palettes(gl_scene *s, const frame_list *list) {
    // The flag forces the first upload: the stored versions start at 0 and could equal the list's
    // while the texture is still undefined.
    int changed = !s->palette_uploaded;
    for (int i = 0; i < KS_PAL_SLOTS && !changed; i++) changed = s->palette_versions[i] != list->palettes[i].version;
    if (!changed) return;
    for (int i = 0; i < KS_PAL_SLOTS; i++) {
        // Palette i becomes texture row i, 1024 bytes each, so palette 2 starts at byte 2048.
        memcpy(s_palette_image + (size_t)i * KS_PAL_COLOURS * 4, list->palettes[i].rgba, KS_PAL_COLOURS * 4);
        s->palette_versions[i] = list->palettes[i].version;
    }
    glBindTexture(GL_TEXTURE_2D, s->palette_texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, KS_PAL_COLOURS, KS_PAL_SLOTS, GL_RGBA, GL_UNSIGNED_BYTE, s_palette_image);
    s->palette_uploaded = 1;
}

// Refills the vertex buffer; grows the index buffer to cover every quad.
// 0, or -1 when the larger index array cannot be had.
static int upload_vertices(gl_scene *s, const frame_list *list, char *err, size_t size) {
    s_gl.glBindVertexArray(s->vertex_array);
    s_gl.glBindBuffer(GL_ARRAY_BUFFER, s->vertex_buffer);
    // A new store is given at every frame, so the driver need not wait for draws that still read
    // the old one.
    s_gl.glBufferData(GL_ARRAY_BUFFER, (GLsizeiptr)list->vertex_count * (GLsizeiptr)sizeof(quad_vertex),
                      list->vertices, GL_STREAM_DRAW);
    uint32_t quads = list->vertex_count / 4;
    if (quads <= s->index_capacity) return 0;
    // The spare room keeps small growth from rebuilding the buffer each time: 3000 quads ask for
    // 4024, which then serve until a list exceeds 4024. In 64 bits the byte count below cannot
    // wrap.
    uint64_t cap = (uint64_t)quads + KS_INDEX_ROOM;
    uint32_t *idx = (uint32_t *)malloc(cap * 6 * sizeof(uint32_t));
    if (!idx) return ks_render_fail(err, size, "out of memory");
    for (uint64_t k = 0; k < cap; k++) {
        // The four vertices run in zigzag order, not round the edge. Quad 2 gives 8, 9, 10 and 10,
        // 9, 11: two triangles sharing the edge from 9 to 10.
        uint32_t v = (uint32_t)(4 * k);
        uint32_t *q = idx + 6 * k;
        q[0] = v;
        q[1] = v + 1;
        q[2] = v + 2;
        q[3] = v + 2;
        q[4] = v + 1;
        q[5] = v + 3;
    }
    s_gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s->index_buffer);
    s_gl.glBufferData(GL_ELEMENT_ARRAY_BUFFER, (GLsizeiptr)(cap * 6 * sizeof(uint32_t)), idx, GL_STATIC_DRAW);
    free(idx);
    // Counted in quads, not indexes, and raised only once the buffer is filled; draw_screen uses
    // it as a limit.
    s->index_capacity = (uint32_t)cap;
    return 0;
}

// ---- passes ----

static void clear_colour(uint32_t argb) {
    glClearColor((float)(argb >> 16 & 0xFF) / 255.0f, (float)(argb >> 8 & 0xFF) / 255.0f,
                 (float)(argb & 0xFF) / 255.0f, (float)(argb >> 24) / 255.0f);
}

// Sets blending and depth afresh for each batch, so nothing carries over from the one before.
static void batch_state(const quad_batch *b) {
    if (b->blend) {
        glEnable(GL_BLEND);
        // Codes above 9 lie outside the table and count as GL_ONE.
        GLenum src = b->src_factor < 10 ? k_factor[b->src_factor] : GL_ONE;
        GLenum dst = b->dst_factor < 10 ? k_factor[b->dst_factor] : GL_ONE;
        glBlendFunc(src, dst);
        // Subtract is source minus destination, reverse subtract is destination minus source.
        s_gl.glBlendEquation(b->blend_op == 1   ? GL_FUNC_SUBTRACT
                             : b->blend_op == 2 ? GL_FUNC_REVERSE_SUBTRACT
                                                : GL_FUNC_ADD);
    } else {
        glDisable(GL_BLEND);
    }
    // OpenGL writes no depth while the depth test is off, so a batch that always passes but writes
    // depth still needs the test on. Without writes, always passing equals no test.
    if (b->depth_write || (b->depth_func & 7) != 7) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(k_compare[b->depth_func & 7]);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    glDepthMask(b->depth_write ? GL_TRUE : GL_FALSE);
}

// Draws batches first to end - 1 into the scene image, which is cleared to the given colour
// beforehand. An empty range leaves just that colour.
static void draw_screen(gl_scene *s, const frame_list *list, uint32_t first, uint32_t end, uint32_t clear) {
    int32_t S = s->scale;
    s_gl.glBindFramebuffer(GL_FRAMEBUFFER, s->scene_framebuffer);
    glViewport(0, 0, KS_SCENE_W * S, KS_SCENE_H * S);
    // Clearing obeys the scissor and the depth mask, so both are opened first; otherwise old
    // colour or depth could survive.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    clear_colour(clear);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    s_gl.glUseProgram(s->scene_program);
    s_gl.glBindVertexArray(s->vertex_array);
    s_gl.glUniform1f(s->u_scale, (float)S);
    s_gl.glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, s->palette_texture);
    // Back to unit 0, where the loop binds each batch's texture and where the uploads of the next
    // frame bind theirs.
    s_gl.glActiveTexture(GL_TEXTURE0);
    glEnable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);
    uint32_t quads_in_list = list->vertex_count / 4;
    for (uint32_t i = first; i < end; i++) {
        const quad_batch *b = &list->batches[i];
        int32_t sc[4];
        if (b->quad_count == 0 || !ks_render_batch_scissor(b, S, sc)) continue;
        // Quads beyond the vertices or the index buffer are never drawn.
        uint64_t first_quad = b->first_vertex / 4, quads = b->quad_count;
        // With a limit of 15, a batch starting at quad 10 with 8 quads is cut to 5, and one
        // starting at 15 is skipped. The 64-bit sum cannot wrap.
        uint64_t limit = quads_in_list < s->index_capacity ? quads_in_list : s->index_capacity;
        if (first_quad >= limit) continue;
        if (first_quad + quads > limit) quads = limit - first_quad;
        glScissor(sc[0], sc[1], sc[2], sc[3]);
        batch_state(b);
        ks_batch_shading sh;
        ks_render_batch_shading(list, b, S, &sh);
        // A handle whose copy was freed by upload_textures falls back to the blank texture.
        GLuint tex = sh.texture && s->textures[sh.texture] ? s->textures[sh.texture] : s->blank_texture;
        glBindTexture(GL_TEXTURE_2D, tex);
        s_gl.glUniform1ui(s->u_pal, sh.palette_row);
        s_gl.glUniform1ui(s->u_ops, sh.ops);
        s_gl.glUniform1ui(s->u_misc, sh.flags);
        s_gl.glUniform2f(s->u_size, sh.size[0], sh.size[1]);
        // The last argument is a byte offset into the bound index buffer: quad 10 starts at 10 x 6
        // x 4 = 240.
        glDrawElements(GL_TRIANGLES, (GLsizei)(quads * 6), GL_UNSIGNED_INT,
                       (const void *)(uintptr_t)(first_quad * 6 * sizeof(uint32_t)));
    }
    // copy_screen and show do not turn off the depth test themselves, and copy_screen relies on
    // the scissor being off as well.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

// Draws the part of the scene image inside rect over the game's area of the screen image. A clear
// fills the whole screen image, as the viewport does not limit it.
static void copy_screen(gl_scene *s, int clear, uint32_t colour, int blend, const int32_t rect[4], const frame_list *list) {
    int32_t S = s->scale;
    s_gl.glBindFramebuffer(GL_FRAMEBUFFER, s->screen_framebuffer);
    glViewport(0, 0, KS_SCENE_W * S, KS_SCENE_H * S);
    if (clear) {
        clear_colour(colour);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // The list's offsets move the picture on the screen in scene units: at scale 2 an offset_x of
    // 8 shifts it by 16 pixels.
    glViewport(S * list->offset_x, S * (list->offset_y + KS_GAME_TOP), KS_GAME_W * S, KS_GAME_H * S);
    s_gl.glUseProgram(s->quad_program);
    s_gl.glBindVertexArray(s->vertex_array);
    const float w = (float)KS_SCENE_W, h = (float)KS_SCENE_H;
    s_gl.glUniform4f(s->src, (float)rect[0] / w, (float)rect[1] / h, (float)rect[2] / w, (float)rect[3] / h);
    s_gl.glUniform1i(s->opaque, 0);
    s_gl.glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, s->scene_texture);
    // With blending, the screen's earlier picture stays where the scene is transparent; without it
    // the scene's pixels replace it outright.
    if (blend) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        s_gl.glBlendEquation(GL_FUNC_ADD);
    } else {
        glDisable(GL_BLEND);
    }
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDisable(GL_BLEND);
}

static void draw_passes(gl_scene *s, const frame_list *list) {
    if (list->copy_requested) {
        // A split beyond the last batch is pulled back, which leaves the second pass empty. With
        // copy_batch 5 of 12, batches 0 to 4 form the copied picture and 5 to 11 are drawn over
        // it.
        uint32_t split = list->copy_batch < list->batch_count ? list->copy_batch : list->batch_count;
        draw_screen(s, list, 0, split, list->clear_colour);
        copy_screen(s, 1, list->clear_colour, 0, list->copy_rect, list);
        // Cleared to transparent black, so the copied picture shows wherever the later batches
        // draw nothing.
        draw_screen(s, list, split, list->batch_count, 0);
        copy_screen(s, 0, 0, 1, list->viewport, list);
    } else {
        draw_screen(s, list, 0, list->batch_count, list->clear_colour);
        // A new screen image has undefined contents, so its first copy clears it to opaque black.
        // After that, whatever the copy does not cover stays from earlier frames.
        copy_screen(s, !s->screen_drawn, 0xFF000000u, 1, list->viewport, list);
    }
    s->screen_drawn = 1;
}

static void read_back(gl_renderer *g) {
    gl_scene *s = g->scene;
    free(s->read_pixels);
    size_t bytes = (size_t)s->scale * (size_t)s->scale * KS_SCENE_W * KS_SCENE_H * 4;
    s->read_pixels = (uint8_t *)malloc(bytes);
    if (s->read_pixels) {
        s_gl.glBindFramebuffer(GL_FRAMEBUFFER, s->screen_framebuffer);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, KS_SCENE_W * s->scale, KS_SCENE_H * s->scale, GL_RGBA, GL_UNSIGNED_BYTE, s->read_pixels);
    }
    // Set even when the allocation failed: ks_gl_read_screen then finds no pixels and returns -1
    // instead of waiting for ever.
    g->read_state = 2;
}

static void show(gl_renderer *g, int32_t w, int32_t h) {
    gl_scene *s = g->scene;
    s_gl.glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, w, h);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClearDepth(1.0);
    // The whole window is cleared, which gives the black bars around the picture's rectangle.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    float rect[4];
    ks_render_show_rect(w, h, g->base.aspect, 0, rect);
    glViewport((GLint)rect[0], (GLint)rect[1], (GLsizei)rect[2], (GLsizei)rect[3]);
    s_gl.glUseProgram(s->quad_program);
    s_gl.glBindVertexArray(s->vertex_array);
    // Shows rows 16 to 464 of 480, leaving out 16 at either end. The vertical pair runs from high
    // to low, opposite to copy_screen, which turns the picture over for the window, whose row 0 is
    // at the bottom.
    s_gl.glUniform4f(s->src, 0.0f, 464.0f / 480.0f, 1.0f, 16.0f / 480.0f);
    s_gl.glUniform1i(s->opaque, 1);
    s_gl.glUniform1f(s->filter_mode, (float)g->base.filter);
    s_gl.glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, s->screen_texture);
    if (g->base.filter != 0) texture_params(GL_LINEAR);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // Filtering is stored in the texture, so it is put back for later frames that are shown with
    // filter 0.
    texture_params(GL_NEAREST);
    SDL_GL_SwapWindow(g->base.window);
}

void ks_gl_scene_leave(void) {
    // Before the first frame list no call has been loaded and there is nothing to undo.
    if (!s_gl.glUseProgram) return;
    s_gl.glUseProgram(0);
    s_gl.glBindVertexArray(0);
    s_gl.glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// ---- the interface ----

int ks_gl_present_list(renderer *r, const frame_list *list, char *err, size_t size) {
    if (!r) return ks_render_fail(err, size, "no renderer");
    gl_renderer *g = (gl_renderer *)r;
    SDL_GL_MakeCurrent(r->window, g->context);
    // Built only when a frame list arrives, so the setup canvas alone needs none of the newer
    // calls. After a failure the pointer stays null and the next list tries again.
    if (!g->scene) {
        g->scene = scene_make(err, size);
        if (!g->scene) return -1;
    }
    gl_scene *s = g->scene;
    // Dithering would make the bytes depend on the pixel's place.
    glDisable(GL_DITHER);
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(r->window, &w, &h);
    int32_t S = ks_render_scale(w, h);
    // Told again at every new size, so the last line names the window as it is.
    if (S != s->scale || w != s->logged_w || h != s->logged_h) {
        fprintf(stderr, "video: window %dx%d, the game drawn at %dx%d (OpenGL)\n", w, h, KS_SCENE_W * S, KS_SCENE_H * S);
        s->logged_w = w;
        s->logged_h = h;
    }
    if (S != s->scale) {
        free_targets(s);
        s->scale = S;
        // The new screen image holds nothing yet; draw_passes has to clear it.
        s->screen_drawn = 0;
        if (make_targets(s, S, err, size) != 0) {
            free_targets(s);
            // Scale 0 marks the images as missing: a later frame with a nonzero scale makes them
            // again, and ks_gl_read_screen refuses until then.
            s->scale = 0;
            return -1;
        }
    }
    upload_textures(s, list);
    upload_palettes(s, list);
    if (upload_vertices(s, list, err, size) != 0) return -1;
    draw_passes(s, list);
    // Like the Vulkan back end, every frame until the pixels are taken
    // refreshes them: the reader gets the latest frame.
    if (g->read_state != 0) read_back(g);
    // With no window area the list has still been drawn and can be read back; only the showing is
    // left out.
    if (w <= 0 || h <= 0) return 0;
    show(g, w, h);
    return 0;
}

// Returns 1 while the pixels are awaited, 0 when they are handed out and -1 when there are none.
// The first call only places the request; a frame must be presented before a later call can
// succeed. The buffer stays the scene's: the caller must not free it, and should copy it before
// presenting again.
int ks_gl_read_screen(renderer *r, uint8_t **pixels, int32_t *width, int32_t *height) {
    gl_renderer *g = (gl_renderer *)r;
    if (!g || !g->scene || !g->scene->scale) return -1;
    if (g->read_state != 2) {
        g->read_state = 1;
        return 1;
    }
    // The request is used up even if no pixels could be allocated, so the next call starts a new
    // one.
    g->read_state = 0;
    gl_scene *s = g->scene;
    if (!s->read_pixels) return -1;
    *pixels = s->read_pixels;
    *width = KS_SCENE_W * s->scale;
    *height = KS_SCENE_H * s->scale;
    return 0;
}
