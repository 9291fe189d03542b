// The Vulkan scene: staging of changed textures and palettes, the batch
// passes into the scene image, the screen copy and composite into the screen
// image, the read-back, and the show pass into the window.
// Vulkan info records are filled as {sType} and then field by field.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

#include "render/ks_vk_scene.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "render/ks_render.h"
#include "render/ks_vk_util.h"
#include "shaders/ks_copy_frag_spv.h"
#include "shaders/ks_scene1_frag_spv.h"
#include "shaders/ks_scene_frag_spv.h"
#include "shaders/ks_scene_vert_spv.h"
#include "shaders/ks_show_frag_spv.h"
#include "shaders/ks_show_vert_spv.h"

// Draws a frame_list with Vulkan in two offscreen steps. Batches go into the scene image with a
// depth buffer, then full-screen triangles copy or blend that image into the screen image, which
// keeps its pixels between frames. ks_scene_prepare must run before ks_scene_record: it fills
// mapped staging, vertex and index memory and queues the uploads that recording then turns into
// commands. vk_scene carries the shared state, including the pipelines made on first use and the
// serials that decide what is staged again. There is one set of buffers, not one per frame, so the
// device must have finished a frame before the next is prepared.
enum : uint64_t {
    PALETTE_BYTES = (uint64_t)KS_PAL_COLOURS * KS_PAL_SLOTS * 4,
    STAGING_FIRST = 4u << 20,
    VERTEX_FIRST = 163840,
    // Four vertices of 40 bytes: the last attribute in batch_pipe_make starts at 24 and takes 16.
    // VERTEX_FIRST is then room for 163840 / 160 = 1024 quads, the same as INDEX_FIRST_QUADS. A
    // change to quad_vertex has to be carried through here and in the attribute table.
    QUAD_BYTES = 160,
};
enum { INDEX_FIRST_QUADS = 1024, PIPES_FIRST = 64, UPLOADS_FIRST = 64 };
// Shared by the uploaded textures, the palette image and both colour targets, so staged pixels and
// read-back pixels are four bytes in R, G, B, A order.
static const VkFormat k_colour_format = VK_FORMAT_R8G8B8A8_UNORM;

// ---- memory, images and buffers ----

static void image_destroy(vk_scene *s, image_record *im) {
    // The view goes before its image and the image before its memory, since each refers to the
    // next. Null handles are skipped, so a half-built record can be passed in.
    if (im->view) vkDestroyImageView(s->device, im->view, nullptr);
    if (im->image) vkDestroyImage(s->device, im->image, nullptr);
    if (im->memory) vkFreeMemory(s->device, im->memory, nullptr);
    // Zeroing also clears the ready flag, so a new image in this record is treated as having an
    // undefined layout, and a second destroy does nothing.
    memset(im, 0, sizeof *im);
}

// Fills the record with an image, its memory and a view, or leaves it zeroed and returns -1. Any
// previous contents of the record are overwritten without being released, so callers destroy the
// old image first. The image starts in the undefined layout with ready at 0; the first upload or
// render pass moves it on.
static int image_make(vk_scene *s, image_record *im, int32_t w, int32_t h, VkFormat format, VkImageUsageFlags usage,
                      VkImageAspectFlags aspect) {
    memset(im, 0, sizeof *im);
    VkImageCreateInfo ci = {VK_STRUCTURE_TYPE_IMAGE_CREATE_INFO};
    ci.imageType = VK_IMAGE_TYPE_2D;
    ci.format = format;
    ci.extent = {(uint32_t)w, (uint32_t)h, 1};
    ci.mipLevels = 1;
    ci.arrayLayers = 1;
    ci.samples = VK_SAMPLE_COUNT_1_BIT;
    ci.tiling = VK_IMAGE_TILING_OPTIMAL;
    ci.usage = usage;
    ci.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
    ci.initialLayout = VK_IMAGE_LAYOUT_UNDEFINED;
    if (vkCreateImage(s->device, &ci, nullptr, &im->image) != VK_SUCCESS) return -1;
    VkMemoryRequirements req;
    vkGetImageMemoryRequirements(s->device, im->image, &req);
    int type = ks_vk_memory_type(s->physical, req.memoryTypeBits, VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT);
    // Device-local memory is preferred, not required: with no such type, a second search accepts
    // whatever type the image allows.
    if (type < 0) type = ks_vk_memory_type(s->physical, req.memoryTypeBits, 0);
    VkMemoryAllocateInfo ai = {VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO};
    ai.allocationSize = req.size;
    ai.memoryTypeIndex = (uint32_t)type;
    // The negative type is tested first, so the index cast from -1 above never reaches the
    // allocation.
    if (type < 0 || vkAllocateMemory(s->device, &ai, nullptr, &im->memory) != VK_SUCCESS ||
        vkBindImageMemory(s->device, im->image, im->memory, 0) != VK_SUCCESS) {
        image_destroy(s, im);
        return -1;
    }
    VkImageViewCreateInfo vi = {VK_STRUCTURE_TYPE_IMAGE_VIEW_CREATE_INFO};
    vi.image = im->image;
    vi.viewType = VK_IMAGE_VIEW_TYPE_2D;
    vi.format = format;
    vi.subresourceRange = {aspect, 0, 1, 0, 1};
    if (vkCreateImageView(s->device, &vi, nullptr, &im->view) != VK_SUCCESS) {
        image_destroy(s, im);
        return -1;
    }
    im->width = w;
    im->height = h;
    return 0;
}

// Textures, the blank pixel and the palette are written by buffer copies and read in the fragment
// shader, hence these two usages and no attachment use.
static int texture_image_make(vk_scene *s, image_record *im, int32_t w, int32_t h) {
    return image_make(s, im, w, h, k_colour_format, VK_IMAGE_USAGE_TRANSFER_DST_BIT | VK_IMAGE_USAGE_SAMPLED_BIT,
                      VK_IMAGE_ASPECT_COLOR_BIT);
}

static void buffer_destroy(vk_scene *s, VkBuffer *b, VkDeviceMemory *m, uint8_t **map) {
    // Mapped memory is unmapped by freeing it, so no separate unmap call is needed. The handles
    // are reset so the reserve functions and ks_scene_destroy can call this again on the same
    // fields.
    if (*b) vkDestroyBuffer(s->device, *b, nullptr);
    if (*m) vkFreeMemory(s->device, *m, nullptr);
    *b = VK_NULL_HANDLE;
    *m = VK_NULL_HANDLE;
    // Callers that keep no mapping, such as the index buffer in geometry_reserve, pass null here.
    if (map) *map = nullptr;
}

// A host-visible, host-coherent buffer mapped whole for its life.
static int buffer_make(vk_scene *s, uint64_t size, VkBufferUsageFlags usage, VkBuffer *b, VkDeviceMemory *m,
                       uint8_t **map) {
    VkBufferCreateInfo ci = {VK_STRUCTURE_TYPE_BUFFER_CREATE_INFO};
    ci.size = size;
    ci.usage = usage;
    ci.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
    if (vkCreateBuffer(s->device, &ci, nullptr, b) != VK_SUCCESS) return -1;
    VkMemoryRequirements req;
    vkGetBufferMemoryRequirements(s->device, *b, &req);
    // Coherent memory lets the CPU writes in ks_scene_prepare reach the device without explicit
    // flushes. There is no fallback type; without one the buffer is not made.
    int type = ks_vk_memory_type(s->physical, req.memoryTypeBits,
                                 VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT | VK_MEMORY_PROPERTY_HOST_COHERENT_BIT);
    VkMemoryAllocateInfo ai = {VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO};
    ai.allocationSize = req.size;
    ai.memoryTypeIndex = (uint32_t)type;
    void *p = nullptr;
    // The steps stop at the first failure, and buffer_destroy then releases whatever exists and
    // resets the handles. The caller's map pointer is set only after the last step has succeeded.
    if (type < 0 || vkAllocateMemory(s->device, &ai, nullptr, m) != VK_SUCCESS ||
        vkBindBufferMemory(s->device, *b, *m, 0) != VK_SUCCESS || vkMapMemory(s->device, *m, 0, size, 0, &p) != VK_SUCCESS) {
        buffer_destroy(s, b, m, map);
        return -1;
    }
    *map = (uint8_t *)p;
    return 0;
}

// ---- passes ----

static void pass_dependencies(VkSubpassDependency dep[2]) {
    // Both dependencies are the same for each pass made by pass_make. That matters because the
    // screen framebuffer and the copy pipelines are made against copy_clear_pass but also used
    // with copy_load_pass, and Vulkan allows this only for compatible passes.
    memset(dep, 0, 2 * sizeof *dep);
    dep[0].srcSubpass = VK_SUBPASS_EXTERNAL;
    dep[0].dstSubpass = 0;
    // Entering a pass waits for earlier sampling, colour writes, read-back copies and depth
    // writes. One frame may run the scene pass twice on the same images, with a copy that samples
    // the scene image in between, so the second clear must not overtake that sampling or the first
    // pass's depth work.
    dep[0].srcStageMask = VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT | VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT |
                          VK_PIPELINE_STAGE_TRANSFER_BIT | VK_PIPELINE_STAGE_LATE_FRAGMENT_TESTS_BIT;
    dep[0].dstStageMask = VK_PIPELINE_STAGE_EARLY_FRAGMENT_TESTS_BIT | VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT |
                          VK_PIPELINE_STAGE_LATE_FRAGMENT_TESTS_BIT;
    dep[0].srcAccessMask = VK_ACCESS_SHADER_READ_BIT | VK_ACCESS_COLOR_ATTACHMENT_WRITE_BIT |
                           VK_ACCESS_TRANSFER_READ_BIT | VK_ACCESS_DEPTH_STENCIL_ATTACHMENT_WRITE_BIT;
    dep[0].dstAccessMask = VK_ACCESS_COLOR_ATTACHMENT_READ_BIT | VK_ACCESS_COLOR_ATTACHMENT_WRITE_BIT |
                           VK_ACCESS_DEPTH_STENCIL_ATTACHMENT_WRITE_BIT;
    dep[1].srcSubpass = 0;
    dep[1].dstSubpass = VK_SUBPASS_EXTERNAL;
    // Leaving a pass makes its colour writes visible to the next fragment shader that samples the
    // image and to a transfer that reads it back.
    dep[1].srcStageMask = VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT;
    dep[1].srcAccessMask = VK_ACCESS_COLOR_ATTACHMENT_WRITE_BIT;
    dep[1].dstStageMask = VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT | VK_PIPELINE_STAGE_TRANSFER_BIT;
    dep[1].dstAccessMask = VK_ACCESS_SHADER_READ_BIT | VK_ACCESS_TRANSFER_READ_BIT;
}

// Makes a one-subpass render pass with a colour attachment and, unless depth is
// VK_FORMAT_UNDEFINED, a depth attachment. The colour image ends in the shader-read layout, which
// is what the descriptors, the read-back barriers and the load variant of the copy pass expect to
// find. Returns a null handle on failure.
static VkRenderPass pass_make(vk_scene *s, int clear, VkImageLayout initial, VkFormat depth) {
    VkAttachmentDescription at[2] = {};
    at[0].format = k_colour_format;
    at[0].samples = VK_SAMPLE_COUNT_1_BIT;
    at[0].loadOp = clear ? VK_ATTACHMENT_LOAD_OP_CLEAR : VK_ATTACHMENT_LOAD_OP_LOAD;
    at[0].storeOp = VK_ATTACHMENT_STORE_OP_STORE;
    at[0].stencilLoadOp = VK_ATTACHMENT_LOAD_OP_DONT_CARE;
    at[0].stencilStoreOp = VK_ATTACHMENT_STORE_OP_DONT_CARE;
    at[0].initialLayout = initial;
    at[0].finalLayout = VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL;
    at[1].format = depth;
    at[1].samples = VK_SAMPLE_COUNT_1_BIT;
    at[1].loadOp = VK_ATTACHMENT_LOAD_OP_CLEAR;
    // Depth is used only within one pass: it is cleared at the start, dropped at the end, and may
    // therefore begin in the undefined layout each time.
    at[1].storeOp = VK_ATTACHMENT_STORE_OP_DONT_CARE;
    at[1].stencilLoadOp = VK_ATTACHMENT_LOAD_OP_CLEAR;
    at[1].stencilStoreOp = VK_ATTACHMENT_STORE_OP_DONT_CARE;
    at[1].initialLayout = VK_IMAGE_LAYOUT_UNDEFINED;
    at[1].finalLayout = VK_IMAGE_LAYOUT_DEPTH_STENCIL_ATTACHMENT_OPTIMAL;
    VkAttachmentReference colour_ref = {0, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL};
    VkAttachmentReference depth_ref = {1, VK_IMAGE_LAYOUT_DEPTH_STENCIL_ATTACHMENT_OPTIMAL};
    VkSubpassDescription sub = {};
    sub.pipelineBindPoint = VK_PIPELINE_BIND_POINT_GRAPHICS;
    sub.colorAttachmentCount = 1;
    sub.pColorAttachments = &colour_ref;
    // The same test decides the attachment count below, so at[1] is filled in either way but
    // ignored by the copy passes.
    if (depth != VK_FORMAT_UNDEFINED) sub.pDepthStencilAttachment = &depth_ref;
    VkSubpassDependency dep[2];
    pass_dependencies(dep);
    VkRenderPassCreateInfo ci = {VK_STRUCTURE_TYPE_RENDER_PASS_CREATE_INFO};
    ci.attachmentCount = depth != VK_FORMAT_UNDEFINED ? 2 : 1;
    ci.pAttachments = at;
    ci.subpassCount = 1;
    ci.pSubpasses = &sub;
    ci.dependencyCount = 2;
    ci.pDependencies = dep;
    VkRenderPass pass = VK_NULL_HANDLE;
    if (vkCreateRenderPass(s->device, &ci, nullptr, &pass) != VK_SUCCESS) return VK_NULL_HANDLE;
    return pass;
}

// ---- descriptors ----

static void descriptor_image(vk_scene *s, VkDescriptorSet set, uint32_t binding, uint32_t element,
                             VkDescriptorType type, VkImageView view, VkSampler sampler) {
    // One helper serves sampled images, samplers and combined descriptors: the parts a type does
    // not use are passed as null handles. The layout given here is the one the image must be in
    // when a draw samples it, not necessarily when the descriptor is written.
    VkDescriptorImageInfo info = {sampler, view, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL};
    VkWriteDescriptorSet w = {VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET};
    w.dstSet = set;
    w.dstBinding = binding;
    w.dstArrayElement = element;
    w.descriptorCount = 1;
    w.descriptorType = type;
    w.pImageInfo = &info;
    vkUpdateDescriptorSets(s->device, 1, &w, 0, nullptr);
}

// Points a texture slot at a view. With one_texture the slot has a descriptor set of its own,
// otherwise it is an element of the array in main_set. A set that a pending command buffer uses
// must not be changed, so this belongs in the time between frames.
static void texture_descriptor(vk_scene *s, uint32_t slot, VkImageView view) {
    if (s->one_texture) descriptor_image(s, s->texture_sets[slot], 0, 0, VK_DESCRIPTOR_TYPE_SAMPLED_IMAGE, view, VK_NULL_HANDLE);
    else descriptor_image(s, s->main_set, 0, slot, VK_DESCRIPTOR_TYPE_SAMPLED_IMAGE, view, VK_NULL_HANDLE);
    s->descriptor_writes++;
}

// A failure shows as a null handle, which descriptors_make checks for its layouts together.
static VkDescriptorSetLayout set_layout(vk_scene *s, const VkDescriptorSetLayoutBinding *b, uint32_t n) {
    VkDescriptorSetLayoutCreateInfo ci = {VK_STRUCTURE_TYPE_DESCRIPTOR_SET_LAYOUT_CREATE_INFO};
    ci.bindingCount = n;
    ci.pBindings = b;
    VkDescriptorSetLayout l = VK_NULL_HANDLE;
    vkCreateDescriptorSetLayout(s->device, &ci, nullptr, &l);
    return l;
}

// Builds the set layouts, the two pipeline layouts, the pool and the sets, but fills no
// descriptors; targets_make and ks_scene_create do that. On failure it leaves what it has made for
// ks_scene_destroy to release.
static int descriptors_make(vk_scene *s) {
    const VkShaderStageFlags frag = VK_SHADER_STAGE_FRAGMENT_BIT;
    VkDescriptorSetLayoutBinding main_b[3] = {
        {0, VK_DESCRIPTOR_TYPE_SAMPLED_IMAGE, KS_TEX_SLOTS, frag, nullptr},
        {1, VK_DESCRIPTOR_TYPE_SAMPLED_IMAGE, 1, frag, nullptr},
        {2, VK_DESCRIPTOR_TYPE_SAMPLER, 1, frag, nullptr},
    };
    // Starting at main_b + 1 drops the texture array but keeps binding numbers 1 and 2, so the
    // palette and sampler writes in ks_scene_create are the same in both modes.
    s->main_layout = s->one_texture ? set_layout(s, main_b + 1, 2) : set_layout(s, main_b, 3);
    VkDescriptorSetLayoutBinding tex_b = {0, VK_DESCRIPTOR_TYPE_SAMPLED_IMAGE, 1, frag, nullptr};
    if (s->one_texture) s->texture_layout = set_layout(s, &tex_b, 1);
    VkDescriptorSetLayoutBinding copy_b = {0, VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, 1,
                                           VK_SHADER_STAGE_FRAGMENT_BIT, nullptr};
    s->copy_layout = set_layout(s, &copy_b, 1);
    if (!s->main_layout || !s->copy_layout || (s->one_texture && !s->texture_layout)) return -1;

    // With the array in use the second entry is null, and the layout count of 1 keeps Vulkan from
    // reading it.
    VkDescriptorSetLayout layouts[2] = {s->main_layout, s->texture_layout};
    VkPushConstantRange batch_push = {VK_SHADER_STAGE_FRAGMENT_BIT, 0, sizeof(ks_batch_shading)};
    VkPipelineLayoutCreateInfo pl = {VK_STRUCTURE_TYPE_PIPELINE_LAYOUT_CREATE_INFO};
    pl.setLayoutCount = s->one_texture ? 2 : 1;
    pl.pSetLayouts = layouts;
    pl.pushConstantRangeCount = 1;
    pl.pPushConstantRanges = &batch_push;
    if (vkCreatePipelineLayout(s->device, &pl, nullptr, &s->batch_layout) != VK_SUCCESS) return -1;
    const VkShaderStageFlags vf = VK_SHADER_STAGE_VERTEX_BIT | VK_SHADER_STAGE_FRAGMENT_BIT;
    // Two adjoining ranges of 16 bytes cover the eight floats that record_copy and
    // ks_scene_record_show push in one call. Both ranges name both stages, so those calls must
    // name both stages as well.
    VkPushConstantRange copy_push[2] = {{vf, 0, 16}, {vf, 16, 16}};
    VkPipelineLayoutCreateInfo cl = {VK_STRUCTURE_TYPE_PIPELINE_LAYOUT_CREATE_INFO};
    cl.setLayoutCount = 1;
    cl.pSetLayouts = &s->copy_layout;
    cl.pushConstantRangeCount = 2;
    cl.pPushConstantRanges = copy_push;
    if (vkCreatePipelineLayout(s->device, &cl, nullptr, &s->copy_pipe_layout) != VK_SUCCESS) return -1;

    // Enough for either mode: one sampled image for each texture slot plus the palette, one
    // sampler, and two combined descriptors for scene_set and screen_set. Another set or binding
    // needs these counts and maxSets raised.
    VkDescriptorPoolSize sizes[3] = {{VK_DESCRIPTOR_TYPE_SAMPLED_IMAGE, KS_TEX_SLOTS + 1},
                                     {VK_DESCRIPTOR_TYPE_SAMPLER, 1},
                                     {VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, 2}};
    VkDescriptorPoolCreateInfo pi = {VK_STRUCTURE_TYPE_DESCRIPTOR_POOL_CREATE_INFO};
    // Three sets are the main, scene and screen sets; one_texture adds a set for each slot.
    pi.maxSets = s->one_texture ? 3 + KS_TEX_SLOTS : 3;
    pi.poolSizeCount = 3;
    pi.pPoolSizes = sizes;
    if (vkCreateDescriptorPool(s->device, &pi, nullptr, &s->pool) != VK_SUCCESS) return -1;
    VkDescriptorSetAllocateInfo ai = {VK_STRUCTURE_TYPE_DESCRIPTOR_SET_ALLOCATE_INFO};
    ai.descriptorPool = s->pool;
    ai.descriptorSetCount = 1;
    ai.pSetLayouts = &s->main_layout;
    if (vkAllocateDescriptorSets(s->device, &ai, &s->main_set) != VK_SUCCESS) return -1;
    ai.pSetLayouts = &s->copy_layout;
    if (vkAllocateDescriptorSets(s->device, &ai, &s->scene_set) != VK_SUCCESS) return -1;
    if (vkAllocateDescriptorSets(s->device, &ai, &s->screen_set) != VK_SUCCESS) return -1;
    if (s->one_texture) {
        // The allocation reads one layout per set, so the single texture layout is repeated for
        // the whole count.
        VkDescriptorSetLayout many[KS_TEX_SLOTS];
        for (int i = 0; i < KS_TEX_SLOTS; i++) many[i] = s->texture_layout;
        ai.descriptorSetCount = KS_TEX_SLOTS;
        ai.pSetLayouts = many;
        if (vkAllocateDescriptorSets(s->device, &ai, s->texture_sets) != VK_SUCCESS) return -1;
    }
    return 0;
}

// ---- targets ----

static void targets_destroy(vk_scene *s) {
    // Framebuffers refer to the image views, so they go first. The caller must know the device is
    // idle, as nothing here waits.
    if (s->scene_framebuffer) vkDestroyFramebuffer(s->device, s->scene_framebuffer, nullptr);
    if (s->screen_framebuffer) vkDestroyFramebuffer(s->device, s->screen_framebuffer, nullptr);
    s->scene_framebuffer = s->screen_framebuffer = VK_NULL_HANDLE;
    image_destroy(s, &s->scene_image);
    image_destroy(s, &s->depth_image);
    image_destroy(s, &s->screen_image);
}

// Works for targets of the current scale only: its size must match the images that targets_make
// creates. A null handle reports failure.
static VkFramebuffer framebuffer_make(vk_scene *s, VkRenderPass pass, const VkImageView *views, uint32_t n) {
    VkFramebufferCreateInfo ci = {VK_STRUCTURE_TYPE_FRAMEBUFFER_CREATE_INFO};
    ci.renderPass = pass;
    ci.attachmentCount = n;
    ci.pAttachments = views;
    ci.width = (uint32_t)(KS_SCENE_W * s->scale);
    ci.height = (uint32_t)(KS_SCENE_H * s->scale);
    ci.layers = 1;
    VkFramebuffer fb = VK_NULL_HANDLE;
    vkCreateFramebuffer(s->device, &ci, nullptr, &fb);
    return fb;
}

// Creates the images and framebuffers that depend on the scale and points scene_set and screen_set
// at them. It needs the passes, descriptor sets and samplers already made. A failure leaves a
// partial set, which targets_destroy can clear because missing parts are null.
static int targets_make(vk_scene *s) {
    int32_t w = KS_SCENE_W * s->scale, h = KS_SCENE_H * s->scale;
    VkImageUsageFlags target_use =
        VK_IMAGE_USAGE_TRANSFER_SRC_BIT | VK_IMAGE_USAGE_SAMPLED_BIT | VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT;
    VkImageAspectFlags depth_aspect = VK_IMAGE_ASPECT_DEPTH_BIT;
    // This format carries stencil bits as well, and its view names both aspects; the other formats
    // depth_format_pick can return have depth alone.
    if (s->depth_format == VK_FORMAT_D24_UNORM_S8_UINT) depth_aspect |= VK_IMAGE_ASPECT_STENCIL_BIT;
    if (image_make(s, &s->scene_image, w, h, k_colour_format, target_use, VK_IMAGE_ASPECT_COLOR_BIT) ||
        image_make(s, &s->screen_image, w, h, k_colour_format, target_use, VK_IMAGE_ASPECT_COLOR_BIT) ||
        image_make(s, &s->depth_image, w, h, s->depth_format, VK_IMAGE_USAGE_DEPTH_STENCIL_ATTACHMENT_BIT,
                   depth_aspect))
        return -1;
    VkImageView scene_views[2] = {s->scene_image.view, s->depth_image.view};
    s->scene_framebuffer = framebuffer_make(s, s->scene_pass, scene_views, 2);
    s->screen_framebuffer = framebuffer_make(s, s->copy_clear_pass, &s->screen_image.view, 1);
    if (!s->scene_framebuffer || !s->screen_framebuffer) return -1;
    // The scene image is sampled with the nearest filter for the copies into the screen image; the
    // linear sampler is used only when the screen image is shown.
    descriptor_image(s, s->scene_set, 0, 0, VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, s->scene_image.view, s->nearest);
    descriptor_image(s, s->screen_set, 0, 0, VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, s->screen_image.view, s->linear);
    // The new screen image holds nothing usable, so the next frame has to clear it rather than
    // load it.
    s->screen_drawn = 0;
    return 0;
}

// ---- pipelines ----

static const VkBlendFactor k_factor[10] = {
    VK_BLEND_FACTOR_ZERO,      VK_BLEND_FACTOR_ONE,       VK_BLEND_FACTOR_SRC_COLOR,
    VK_BLEND_FACTOR_ONE_MINUS_SRC_COLOR, VK_BLEND_FACTOR_SRC_ALPHA, VK_BLEND_FACTOR_ONE_MINUS_SRC_ALPHA,
    VK_BLEND_FACTOR_DST_ALPHA, VK_BLEND_FACTOR_ONE_MINUS_DST_ALPHA, VK_BLEND_FACTOR_DST_COLOR,
    VK_BLEND_FACTOR_ONE_MINUS_DST_COLOR,
};

// Codes index the table above: 4 gives SRC_ALPHA and 5 gives ONE_MINUS_SRC_ALPHA. A code of 10 or
// more gives ONE, so a bad byte cannot read past the table.
static VkBlendFactor factor_of(uint8_t code) { return code < 10 ? k_factor[code] : VK_BLEND_FACTOR_ONE; }

static VkBlendOp op_of(uint8_t code) {
    // Codes other than 1 and 2, including 0, mean plain addition.
    return code == 1 ? VK_BLEND_OP_SUBTRACT : code == 2 ? VK_BLEND_OP_REVERSE_SUBTRACT : VK_BLEND_OP_ADD;
}

// What differs between the pipelines of this scene; pipe_make supplies the rest. A null
// vertex_input means the vertex shader gets no attributes, and a null depth suits the passes
// without a depth attachment. The pointers are read during pipe_make, so they may refer to locals
// of the caller.
struct pipe_state {
    VkShaderModule vert, frag;
    VkRenderPass pass;
    VkPipelineLayout layout;
    const VkPipelineVertexInputStateCreateInfo *vertex_input;
    const VkPipelineDepthStencilStateCreateInfo *depth;
    VkPipelineColorBlendAttachmentState blend;
};

static VkPipeline pipe_make(vk_scene *s, const pipe_state *p) {
    VkPipelineShaderStageCreateInfo stages[2] = {};
    stages[0].sType = stages[1].sType = VK_STRUCTURE_TYPE_PIPELINE_SHADER_STAGE_CREATE_INFO;
    stages[0].stage = VK_SHADER_STAGE_VERTEX_BIT;
    stages[0].module = p->vert;
    stages[0].pName = "main";
    stages[1].stage = VK_SHADER_STAGE_FRAGMENT_BIT;
    stages[1].module = p->frag;
    stages[1].pName = "main";
    VkPipelineVertexInputStateCreateInfo no_input = {VK_STRUCTURE_TYPE_PIPELINE_VERTEX_INPUT_STATE_CREATE_INFO};
    VkPipelineInputAssemblyStateCreateInfo ia = {VK_STRUCTURE_TYPE_PIPELINE_INPUT_ASSEMBLY_STATE_CREATE_INFO};
    ia.topology = VK_PRIMITIVE_TOPOLOGY_TRIANGLE_LIST;
    VkPipelineViewportStateCreateInfo vp = {VK_STRUCTURE_TYPE_PIPELINE_VIEWPORT_STATE_CREATE_INFO};
    vp.viewportCount = 1;
    vp.scissorCount = 1;
    VkPipelineRasterizationStateCreateInfo rs = {VK_STRUCTURE_TYPE_PIPELINE_RASTERIZATION_STATE_CREATE_INFO};
    rs.polygonMode = VK_POLYGON_MODE_FILL;
    // Nothing is culled, so the winding of a quad's two triangles does not matter and mirrored
    // quads still draw.
    rs.cullMode = VK_CULL_MODE_NONE;
    rs.frontFace = VK_FRONT_FACE_CLOCKWISE;
    rs.lineWidth = 1.0f;
    VkPipelineMultisampleStateCreateInfo ms = {VK_STRUCTURE_TYPE_PIPELINE_MULTISAMPLE_STATE_CREATE_INFO};
    ms.rasterizationSamples = VK_SAMPLE_COUNT_1_BIT;
    VkPipelineColorBlendStateCreateInfo cb = {VK_STRUCTURE_TYPE_PIPELINE_COLOR_BLEND_STATE_CREATE_INFO};
    cb.attachmentCount = 1;
    cb.pAttachments = &p->blend;
    // Viewport and scissor are set while recording, which is why pipelines survive a change of
    // scale. Each recording function must set both before it draws.
    VkDynamicState dyn[2] = {VK_DYNAMIC_STATE_VIEWPORT, VK_DYNAMIC_STATE_SCISSOR};
    VkPipelineDynamicStateCreateInfo ds = {VK_STRUCTURE_TYPE_PIPELINE_DYNAMIC_STATE_CREATE_INFO};
    ds.dynamicStateCount = 2;
    ds.pDynamicStates = dyn;
    VkGraphicsPipelineCreateInfo ci = {VK_STRUCTURE_TYPE_GRAPHICS_PIPELINE_CREATE_INFO};
    ci.stageCount = 2;
    ci.pStages = stages;
    ci.pVertexInputState = p->vertex_input ? p->vertex_input : &no_input;
    ci.pInputAssemblyState = &ia;
    ci.pViewportState = &vp;
    ci.pRasterizationState = &rs;
    ci.pMultisampleState = &ms;
    ci.pDepthStencilState = p->depth;
    ci.pColorBlendState = &cb;
    ci.pDynamicState = &ds;
    ci.layout = p->layout;
    ci.renderPass = p->pass;
    VkPipeline pipe = VK_NULL_HANDLE;
    // No pipeline cache is passed, so each call pays the full creation cost; batch_pipe keeps the
    // results to avoid repeating it.
    if (vkCreateGraphicsPipelines(s->device, VK_NULL_HANDLE, 1, &ci, nullptr, &pipe) != VK_SUCCESS)
        return VK_NULL_HANDLE;
    return pipe;
}

// The operation is shared by colour and alpha, while the factors are given separately. With
// blending off the factors are ignored, and all four channels are written in either case.
static VkPipelineColorBlendAttachmentState blend_state(int on, VkBlendFactor src, VkBlendFactor dst, VkBlendOp op,
                                                       VkBlendFactor alpha_src, VkBlendFactor alpha_dst) {
    VkPipelineColorBlendAttachmentState b = {};
    b.blendEnable = on ? VK_TRUE : VK_FALSE;
    b.srcColorBlendFactor = src;
    b.dstColorBlendFactor = dst;
    b.colorBlendOp = op;
    b.srcAlphaBlendFactor = alpha_src;
    b.dstAlphaBlendFactor = alpha_dst;
    b.alphaBlendOp = op;
    b.colorWriteMask = VK_COLOR_COMPONENT_R_BIT | VK_COLOR_COMPONENT_G_BIT | VK_COLOR_COMPONENT_B_BIT |
                       VK_COLOR_COMPONENT_A_BIT;
    return b;
}

// The full-screen triangle pipelines: copy, composite and show.
static VkPipeline quad_pipe_make(vk_scene *s, VkShaderModule vert, VkShaderModule frag, VkRenderPass pass, int blend) {
    // Both vertex_input and depth stay null: the three vertices come from the vertex shader, and
    // these pipelines are made for passes without depth. With blend at 0 the source replaces the
    // target; with 1 it is mixed by source alpha.
    pipe_state p = {};
    p.vert = vert;
    p.frag = frag;
    p.pass = pass;
    p.layout = s->copy_pipe_layout;
    p.blend = blend_state(blend, VK_BLEND_FACTOR_SRC_ALPHA, VK_BLEND_FACTOR_ONE_MINUS_SRC_ALPHA, VK_BLEND_OP_ADD,
                          VK_BLEND_FACTOR_SRC_ALPHA, VK_BLEND_FACTOR_ONE_MINUS_SRC_ALPHA);
    return pipe_make(s, &p);
}

// Turns the state bytes of a batch into a pipeline: 0 switches blending, 1 and 2 are the source
// and target factors, 3 is the operation, 4 the depth comparison and 5 depth writing. For example
// 1, 4, 5, 0, 3, 1 is ordinary alpha blending with a less-or-equal test and depth writes.
static VkPipeline batch_pipe_make(vk_scene *s, const uint8_t key[8]) {
    VkVertexInputBindingDescription binding = {0, sizeof(quad_vertex), VK_VERTEX_INPUT_RATE_VERTEX};
    VkVertexInputAttributeDescription attrs[4] = {
        {0, 0, VK_FORMAT_R32G32B32_SFLOAT, 0},
        {1, 0, VK_FORMAT_B8G8R8A8_UNORM, 12},
        {2, 0, VK_FORMAT_R32G32_SFLOAT, 16},
        {3, 0, VK_FORMAT_R32G32B32A32_SFLOAT, 24},
    };
    VkPipelineVertexInputStateCreateInfo vi = {VK_STRUCTURE_TYPE_PIPELINE_VERTEX_INPUT_STATE_CREATE_INFO};
    vi.vertexBindingDescriptionCount = 1;
    vi.pVertexBindingDescriptions = &binding;
    vi.vertexAttributeDescriptionCount = 4;
    vi.pVertexAttributeDescriptions = attrs;
    VkPipelineDepthStencilStateCreateInfo depth = {VK_STRUCTURE_TYPE_PIPELINE_DEPTH_STENCIL_STATE_CREATE_INFO};
    // Vulkan writes depth only while the test is enabled, so a batch that writes depth turns the
    // test on even when its comparison is 7, always. With comparison 7 and no writes the test
    // would do nothing and stays off.
    depth.depthTestEnable = (key[5] != 0 || (key[4] & 7) != 7) ? VK_TRUE : VK_FALSE;
    depth.depthWriteEnable = key[5] ? VK_TRUE : VK_FALSE;
    depth.depthCompareOp = (VkCompareOp)(key[4] & 7);  // never .. always in the same order
    pipe_state p = {};
    p.vert = s->batch_vert;
    p.frag = s->batch_frag;
    p.pass = s->scene_pass;
    p.layout = s->batch_layout;
    p.vertex_input = &vi;
    p.depth = &depth;
    VkBlendFactor src = factor_of(key[1]), dst = factor_of(key[2]);
    p.blend = blend_state(key[0], src, dst, op_of(key[3]), src, dst);
    return pipe_make(s, &p);
}

// The pipeline of a batch state, made when the state is first met; null when
// its creation failed (its batches are skipped).
static VkPipeline batch_pipe(vk_scene *s, const quad_batch *b) {
    // The first 8 bytes of quad_batch are the key, so that struct's opening fields must stay the
    // pipeline state in the order batch_pipe_make reads them. Bytes 6 and 7 are compared too,
    // though they do not affect the pipeline: a difference there makes a second, equal one.
    const uint8_t *key = (const uint8_t *)b;
    for (int32_t i = 0; i < s->pipe_count; i++)
        if (memcmp(s->pipes[i].key, key, 8) == 0) return s->pipes[i].pipeline;
    // Capacity runs 64, 128, 256 and so on. When the array cannot grow, null is returned and no
    // entry is added, so the next batch with this state tries again.
    if (s->pipe_count == s->pipe_capacity) {
        int32_t cap = s->pipe_capacity ? s->pipe_capacity * 2 : PIPES_FIRST;
        pipeline_entry *p = (pipeline_entry *)realloc(s->pipes, (size_t)cap * sizeof *p);
        if (!p) return VK_NULL_HANDLE;
        s->pipes = p;
        s->pipe_capacity = cap;
    }
    pipeline_entry *e = &s->pipes[s->pipe_count++];
    memcpy(e->key, key, 8);
    // A null result is stored like a good one, so a state whose creation failed is not tried again
    // for each batch. ks_scene_destroy skips such entries.
    e->pipeline = batch_pipe_make(s, key);
    return e->pipeline;
}

// ---- creation and destruction ----

int ks_scene_supported(VkPhysicalDevice physical) {
    VkPhysicalDeviceProperties p;
    vkGetPhysicalDeviceProperties(physical, &p);
    // Two sampled images are the least the batch shader works with: the palette and one texture,
    // as in the one_texture mode.
    return p.limits.maxPerStageDescriptorSampledImages >= 2 && p.limits.maxImageDimension2D > 1087;
}

static int array_mode_possible(VkPhysicalDevice physical) {
    VkPhysicalDeviceProperties p;
    VkPhysicalDeviceFeatures f;
    vkGetPhysicalDeviceProperties(physical, &p);
    vkGetPhysicalDeviceFeatures(physical, &f);
    // The comparison is strict because the palette takes one sampled image beside the KS_TEX_SLOTS
    // textures. The feature is needed because the shader picks the array element by a value that
    // changes with the batch.
    return f.shaderSampledImageArrayDynamicIndexing && p.limits.maxPerStageDescriptorSampledImages > KS_TEX_SLOTS;
}

// Asks for the array feature in the caller's structure and returns 1, or returns 0 and leaves it
// untouched. Call it before the device is created: ks_scene_create repeats the same test on the
// physical device and then relies on the feature being enabled.
int ks_scene_features(VkPhysicalDevice physical, VkPhysicalDeviceFeatures *features) {
    if (!array_mode_possible(physical)) return 0;
    features->shaderSampledImageArrayDynamicIndexing = VK_TRUE;
    return 1;
}

static VkFormat depth_format_pick(VkPhysicalDevice physical) {
    // Tried in order of preference, and the first format that can be a depth attachment with
    // optimal tiling wins. VK_FORMAT_UNDEFINED means none can, and ks_scene_create gives up.
    const VkFormat order[3] = {VK_FORMAT_D32_SFLOAT, VK_FORMAT_D24_UNORM_S8_UINT, VK_FORMAT_D16_UNORM};
    for (VkFormat f : order) {
        VkFormatProperties p;
        vkGetPhysicalDeviceFormatProperties(physical, f, &p);
        if (p.optimalTilingFeatures & VK_FORMAT_FEATURE_DEPTH_STENCIL_ATTACHMENT_BIT) return f;
    }
    return VK_FORMAT_UNDEFINED;
}

static VkSampler sampler_make(vk_scene *s, VkFilter filter) {
    VkSamplerCreateInfo ci = {VK_STRUCTURE_TYPE_SAMPLER_CREATE_INFO};
    ci.magFilter = ci.minFilter = filter;
    ci.mipmapMode = VK_SAMPLER_MIPMAP_MODE_NEAREST;
    // Clamping keeps sampling at the image border from fetching texels of the opposite side.
    ci.addressModeU = ci.addressModeV = ci.addressModeW = VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
    ci.maxLod = 0;
    VkSampler sm = VK_NULL_HANDLE;
    vkCreateSampler(s->device, &ci, nullptr, &sm);
    return sm;
}

// The vertex shader is shared by all three full-screen pipelines. The modules are needed only
// during creation, so they are destroyed here on success and failure alike, while the batch
// shaders are kept because their pipelines are made later.
static int copy_pipes_make(vk_scene *s) {
    VkShaderModule vert = ks_vk_module_make(s->device, ks_show_vert_spv, sizeof ks_show_vert_spv);
    VkShaderModule show = ks_vk_module_make(s->device, ks_show_frag_spv, sizeof ks_show_frag_spv);
    VkShaderModule copy = ks_vk_module_make(s->device, ks_copy_frag_spv, sizeof ks_copy_frag_spv);
    int ok = vert && show && copy;
    if (ok) {
        s->copy_pipe = quad_pipe_make(s, vert, copy, s->copy_clear_pass, 0);
        s->composite_pipe = quad_pipe_make(s, vert, copy, s->copy_clear_pass, 1);
        // Without a show pass there is no show pipeline, which is not an error;
        // ks_scene_record_show then records nothing.
        if (s->show_pass) s->show_pipe = quad_pipe_make(s, vert, show, s->show_pass, 0);
        ok = s->copy_pipe && s->composite_pipe && (!s->show_pass || s->show_pipe);
    }
    if (vert) vkDestroyShaderModule(s->device, vert, nullptr);
    if (show) vkDestroyShaderModule(s->device, show, nullptr);
    if (copy) vkDestroyShaderModule(s->device, copy, nullptr);
    return ok ? 0 : -1;
}

static int scene_fail(vk_scene *s, char *err, size_t size, const char *text) {
    // Destroying a partly built scene works because calloc left the missing parts null. The scene
    // is freed here, so the caller must not touch it afterwards.
    ks_scene_destroy(s);
    return ks_render_fail(err, size, "%s", text);
}

// Builds everything that does not depend on a frame's contents; textures, buffers and batch
// pipelines come with the frames. On failure *out stays null. The device and show_pass remain the
// caller's and must outlive the scene.
int ks_scene_create(vk_scene **out, VkPhysicalDevice physical, VkDevice device, VkRenderPass show_pass, char *err,
                    size_t size) {
    *out = nullptr;
    vk_scene *s = (vk_scene *)calloc(1, sizeof *s);
    if (!s) return ks_render_fail(err, size, "out of memory");
    s->physical = physical;
    s->device = device;
    s->scale = 1;
    s->show_pass = show_pass;
    // The environment variable forces the single-texture path by being present; its value is not
    // looked at.
    s->one_texture = !array_mode_possible(physical) || getenv("KS_VK_ONE_TEXTURE") != nullptr;
    fprintf(stderr, "video: Vulkan textures %s\n", s->one_texture ? "bound one per batch" : "indexed in one array");
    s->depth_format = depth_format_pick(physical);
    if (s->depth_format == VK_FORMAT_UNDEFINED) return scene_fail(s, err, size, "no depth format");
    if (texture_image_make(s, &s->blank, 1, 1) || texture_image_make(s, &s->palette, KS_PAL_COLOURS, KS_PAL_SLOTS))
        return scene_fail(s, err, size, "Vulkan scene images failed");
    s->scene_pass = pass_make(s, 1, VK_IMAGE_LAYOUT_UNDEFINED, s->depth_format);
    s->copy_clear_pass = pass_make(s, 1, VK_IMAGE_LAYOUT_UNDEFINED, VK_FORMAT_UNDEFINED);
    s->copy_load_pass = pass_make(s, 0, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL, VK_FORMAT_UNDEFINED);
    if (!s->scene_pass || !s->copy_clear_pass || !s->copy_load_pass || descriptors_make(s))
        return scene_fail(s, err, size, "Vulkan scene pass failed");
    s->nearest = sampler_make(s, VK_FILTER_NEAREST);
    s->linear = sampler_make(s, VK_FILTER_LINEAR);
    s->batch_vert = ks_vk_module_make(s->device, ks_scene_vert_spv, sizeof ks_scene_vert_spv);
    s->batch_frag = s->one_texture ? ks_vk_module_make(s->device, ks_scene1_frag_spv, sizeof ks_scene1_frag_spv)
                                   : ks_vk_module_make(s->device, ks_scene_frag_spv, sizeof ks_scene_frag_spv);
    if (!s->nearest || !s->linear || !s->batch_vert || !s->batch_frag)
        return scene_fail(s, err, size, "Vulkan scene shaders failed");
    // Has to follow the passes, descriptor sets and samplers, all of which targets_make uses.
    if (targets_make(s)) return scene_fail(s, err, size, "Vulkan scene pass failed");
    // Each slot gets a valid view before the first draw, so a batch naming an empty slot samples
    // the blank pixel. That pixel itself is uploaded with the first recorded frame.
    for (uint32_t slot = 0; slot < KS_TEX_SLOTS; slot++) texture_descriptor(s, slot, s->blank.view);
    descriptor_image(s, s->main_set, 1, 0, VK_DESCRIPTOR_TYPE_SAMPLED_IMAGE, s->palette.view, VK_NULL_HANDLE);
    descriptor_image(s, s->main_set, 2, 0, VK_DESCRIPTOR_TYPE_SAMPLER, VK_NULL_HANDLE, s->nearest);
    // The setup writes above are left out of the counter, which then tells how many slots were
    // repointed since creation.
    s->descriptor_writes = 0;
    if (copy_pipes_make(s)) return scene_fail(s, err, size, "Vulkan copy pipelines failed");
    *out = s;
    return 0;
}

// Releases a scene in any state of completion, and accepts null. It waits for the device first,
// since the last frame may still be using these objects.
void ks_scene_destroy(vk_scene *s) {
    if (!s) return;
    VkDevice d = s->device;
    vkDeviceWaitIdle(d);
    for (int32_t i = 0; i < s->pipe_count; i++)
        if (s->pipes[i].pipeline) vkDestroyPipeline(d, s->pipes[i].pipeline, nullptr);
    free(s->pipes);
    free(s->uploads);
    VkPipeline quads[3] = {s->show_pipe, s->copy_pipe, s->composite_pipe};
    for (VkPipeline p : quads)
        if (p) vkDestroyPipeline(d, p, nullptr);
    targets_destroy(s);
    for (int i = 0; i < KS_TEX_SLOTS; i++) image_destroy(s, &s->textures[i]);
    image_destroy(s, &s->blank);
    image_destroy(s, &s->palette);
    buffer_destroy(s, &s->staging, &s->staging_memory, &s->staging_map);
    buffer_destroy(s, &s->vertex_buffer, &s->vertex_memory, &s->vertex_map);
    uint8_t *index_map = nullptr;
    buffer_destroy(s, &s->index_buffer, &s->index_memory, &index_map);
    buffer_destroy(s, &s->readback, &s->readback_memory, &s->readback_map);
    if (s->batch_vert) vkDestroyShaderModule(d, s->batch_vert, nullptr);
    if (s->batch_frag) vkDestroyShaderModule(d, s->batch_frag, nullptr);
    if (s->nearest) vkDestroySampler(d, s->nearest, nullptr);
    if (s->linear) vkDestroySampler(d, s->linear, nullptr);
    // Destroying the pool also frees the descriptor sets, so they are not released one by one.
    if (s->pool) vkDestroyDescriptorPool(d, s->pool, nullptr);
    if (s->batch_layout) vkDestroyPipelineLayout(d, s->batch_layout, nullptr);
    if (s->copy_pipe_layout) vkDestroyPipelineLayout(d, s->copy_pipe_layout, nullptr);
    VkDescriptorSetLayout layouts[3] = {s->main_layout, s->texture_layout, s->copy_layout};
    for (VkDescriptorSetLayout l : layouts)
        if (l) vkDestroyDescriptorSetLayout(d, l, nullptr);
    // show_pass is missing here on purpose: it was handed in by the caller and stays theirs.
    VkRenderPass passes[3] = {s->scene_pass, s->copy_clear_pass, s->copy_load_pass};
    for (VkRenderPass p : passes)
        if (p) vkDestroyRenderPass(d, p, nullptr);
    free(s);
}

int32_t ks_scene_scale(const vk_scene *s) { return s->scale; }

// Replaces what depends on the scale: the targets, and the read-back buffer, which is made again
// at the next read-back. Textures, geometry and pipelines are kept. Scales below 1 count as 1, and
// an unchanged scale returns at once without stalling the device.
int ks_scene_set_scale(vk_scene *s, int32_t scale, char *err, size_t size) {
    if (scale < 1) scale = 1;
    if (scale == s->scale) return 0;
    vkDeviceWaitIdle(s->device);
    targets_destroy(s);
    buffer_destroy(s, &s->readback, &s->readback_memory, &s->readback_map);
    s->readback_size = 0;
    s->scale = scale;
    if (targets_make(s)) return ks_render_fail(err, size, "Vulkan screen at %dx failed", scale);
    return 0;
}

// ---- staging ----

static int has_pixels(const gfx_texture *t) { return t->rgba && t->width && t->height; }

// True when the slot needs its pixels staged: no image yet, another serial, or another size. The
// serial is what reveals new pixels of equal size, so the producer must change it with the
// contents.
static int texture_changed(const vk_scene *s, const gfx_texture *t, uint32_t slot) {
    const image_record *im = &s->textures[slot];
    return !im->image || s->serials[slot] != t->serial || im->width != (int32_t)t->width ||
           im->height != (int32_t)t->height;
}

static int palettes_changed(const vk_scene *s, const frame_list *list) {
    // Until the palette image has been filled once, it counts as changed whatever the versions
    // say.
    if (!s->palette.ready) return 1;
    for (uint32_t p = 0; p < KS_PAL_SLOTS; p++)
        if (list->palettes[p].version != s->palette_versions[p]) return 1;
    return 0;
}

// Queues a copy from the staging buffer for record_uploads. A target above 0 is a texture slot, -1
// is the palette and -2 the blank pixel. Positions are kept as byte offsets into the staging
// buffer. If the array cannot grow, the existing entries stay intact and -1 is returned.
static int upload_add(vk_scene *s, int32_t target, uint64_t offset, int32_t w, int32_t h) {
    if (s->upload_count == s->upload_capacity) {
        int32_t cap = s->upload_capacity ? s->upload_capacity * 2 : UPLOADS_FIRST;
        upload_entry *u = (upload_entry *)realloc(s->uploads, (size_t)cap * sizeof *u);
        if (!u) return -1;
        s->uploads = u;
        s->upload_capacity = cap;
    }
    s->uploads[s->upload_count++] = {target, offset, 0, w, h};
    return 0;
}

static int staging_reserve(vk_scene *s, uint64_t need) {
    // The buffer never shrinks. Otherwise the size doubles from 4 MiB: a need of 5,000,000 bytes
    // gives 8,388,608.
    if (s->staging_size >= need) return 0;
    uint64_t size = s->staging_size ? s->staging_size : STAGING_FIRST;
    while (size < need) size *= 2;
    // The old contents are not carried over, so the whole need must be reserved before the first
    // byte is staged. No command buffer still in use may refer to the old buffer.
    buffer_destroy(s, &s->staging, &s->staging_memory, &s->staging_map);
    // Set to 0 before the attempt, so that after a failure the next call tries again instead of
    // trusting a buffer that is gone.
    s->staging_size = 0;
    if (buffer_make(s, size, VK_BUFFER_USAGE_TRANSFER_SRC_BIT, &s->staging, &s->staging_memory, &s->staging_map))
        return -1;
    s->staging_size = size;
    return 0;
}

static int geometry_reserve(vk_scene *s, uint32_t vertex_count) {
    // The extra quad makes room for a count that is not a multiple of 4 and keeps the size above
    // zero for an empty list. With 10 vertices, 2 * 160 + 160 = 480 bytes hold the 400 that are
    // copied.
    uint64_t need = (uint64_t)(vertex_count / 4) * QUAD_BYTES + QUAD_BYTES;
    if (need > s->vertex_size) {
        uint64_t size = s->vertex_size ? s->vertex_size : VERTEX_FIRST;
        while (size < need) size *= 2;
        buffer_destroy(s, &s->vertex_buffer, &s->vertex_memory, &s->vertex_map);
        s->vertex_size = 0;
        if (buffer_make(s, size, VK_BUFFER_USAGE_VERTEX_BUFFER_BIT, &s->vertex_buffer, &s->vertex_memory, &s->vertex_map))
            return -1;
        s->vertex_size = size;
    }
    uint32_t quads = vertex_count / 4 + 1;
    if (quads > s->index_quads) {
        uint32_t n = s->index_quads ? s->index_quads : (uint32_t)INDEX_FIRST_QUADS;
        while (n < quads) n *= 2;
        uint8_t *map = nullptr;
        buffer_destroy(s, &s->index_buffer, &s->index_memory, nullptr);
        s->index_quads = 0;
        // 24 bytes are six 32-bit indices. The mapping is not kept, because the indices follow a
        // fixed pattern and are written once per buffer.
        if (buffer_make(s, (uint64_t)n * 24, VK_BUFFER_USAGE_INDEX_BUFFER_BIT, &s->index_buffer, &s->index_memory, &map))
            return -1;
        uint32_t *ix = (uint32_t *)map;
        for (uint32_t k = 0; k < n; k++) {
            // Two triangles per quad share the edge between its second and third vertex. Quad 2
            // gives 8, 9, 10 and 10, 9, 11, so the four vertices are expected in strip order, not
            // going round the outline.
            const uint32_t pattern[6] = {4 * k, 4 * k + 1, 4 * k + 2, 4 * k + 2, 4 * k + 1, 4 * k + 3};
            memcpy(ix + 6 * k, pattern, sizeof pattern);
        }
        s->index_quads = n;
    }
    return 0;
}

// Compares the frame with what the device already holds, stages what changed and copies the
// vertices. It records no commands but does destroy images and rewrite descriptors, so the
// previous frame must be finished. Returns 0, or the result of ks_render_fail with a message in
// err.
int ks_scene_prepare(vk_scene *s, const frame_list *list, char *err, size_t size) {
    s->upload_count = 0;
    // The sizes are summed before anything is copied, because growing the buffer discards it. The
    // first 4 bytes are for the blank pixel, counted even when it is already uploaded. A changed
    // 256 by 256 texture adds 262144.
    uint64_t need = 4;
    // Slot 0 is left out in both loops and keeps the blank view it got at creation.
    for (uint32_t slot = 1; slot < KS_TEX_SLOTS; slot++) {
        const gfx_texture *t = &list->textures[slot];
        if (has_pixels(t)) {
            if (texture_changed(s, t, slot)) need += (uint64_t)t->width * t->height * 4;
        } else if (s->textures[slot].image) {
            // A slot that lost its pixels gives up its image and goes back to the blank view;
            // otherwise its descriptor would refer to a destroyed view.
            image_destroy(s, &s->textures[slot]);
            texture_descriptor(s, slot, s->blank.view);
            s->serials[slot] = 0;
        }
    }
    int palettes = palettes_changed(s, list);
    if (palettes) need += PALETTE_BYTES;
    if (staging_reserve(s, need)) return ks_render_fail(err, size, "Vulkan staging failed");

    // Running offset into the staging buffer. Each piece is a multiple of 4 bytes long, so the
    // offsets stay aligned as Vulkan requires for copying these four-byte texels.
    uint64_t at = 0;
    if (!s->blank.ready) {
        memset(s->staging_map, 0, 4);
        if (upload_add(s, -2, 0, 1, 1)) return ks_render_fail(err, size, "Vulkan staging failed");
        at = 4;
    }
    for (uint32_t slot = 1; slot < KS_TEX_SLOTS; slot++) {
        const gfx_texture *t = &list->textures[slot];
        // Must pick the same slots as the counting loop above, or the copies could run past the
        // reserved size.
        if (!has_pixels(t) || !texture_changed(s, t, slot)) continue;
        image_record *im = &s->textures[slot];
        // A texture that keeps its size reuses its image, and its descriptor needs no write. Only
        // a new or resized one is rebuilt.
        if (!im->image || im->width != (int32_t)t->width || im->height != (int32_t)t->height) {
            image_destroy(s, im);
            if (texture_image_make(s, im, (int32_t)t->width, (int32_t)t->height)) {
                // The old view was destroyed just above, so the slot is pointed at the blank pixel
                // before giving up.
                texture_descriptor(s, slot, s->blank.view);
                return ks_render_fail(err, size, "Vulkan texture %d failed", (int)slot);
            }
            texture_descriptor(s, slot, im->view);
        }
        uint64_t bytes = (uint64_t)t->width * t->height * 4;
        memcpy(s->staging_map + at, t->rgba, bytes);
        if (upload_add(s, (int32_t)slot, at, (int32_t)t->width, (int32_t)t->height))
            return ks_render_fail(err, size, "Vulkan staging failed");
        at += bytes;
    }
    if (palettes) {
        // One changed palette stages them all, one row of the palette image for each slot, so the
        // image is filled by a single copy.
        for (uint32_t p = 0; p < KS_PAL_SLOTS; p++)
            memcpy(s->staging_map + at + (uint64_t)p * KS_PAL_COLOURS * 4, list->palettes[p].rgba, KS_PAL_COLOURS * 4);
        if (upload_add(s, -1, at, KS_PAL_COLOURS, KS_PAL_SLOTS)) return ks_render_fail(err, size, "Vulkan staging failed");
        at += PALETTE_BYTES;
    }
    s->staged_bytes = at;
    if (geometry_reserve(s, list->vertex_count)) return ks_render_fail(err, size, "Vulkan vertex buffer failed");
    if (list->vertex_count) memcpy(s->vertex_map, list->vertices, (size_t)list->vertex_count * sizeof(quad_vertex));
    return 0;
}

// ---- recording ----

static image_record *upload_target(vk_scene *s, int32_t target) {
    // The negative codes are those ks_scene_prepare queued; other values index the textures
    // directly.
    if (target == -2) return &s->blank;
    if (target == -1) return &s->palette;
    return &s->textures[target];
}

// The serials and palette versions are taken as copied only here: a frame
// that is prepared but never recorded (its acquire failed) leaves them as
// they were, so the next prepare stages the same pixels again.
static void upload_recorded(vk_scene *s, const upload_entry *u, const frame_list *list) {
    // Slot 0 and the negative targets have no serial to store.
    if (u->target > 0) s->serials[u->target] = list->textures[u->target].serial;
    if (u->target != -1) return;
    for (uint32_t p = 0; p < KS_PAL_SLOTS; p++) s->palette_versions[p] = list->palettes[p].version;
}

// Turns the queue into copies from the staging buffer and leaves each image in the shader-read
// layout. It must be recorded outside a render pass, as copies are not allowed within one, and
// with the same list that was prepared.
static void record_uploads(vk_scene *s, VkCommandBuffer cb, const frame_list *list) {
    for (int32_t i = 0; i < s->upload_count; i++) {
        const upload_entry *u = &s->uploads[i];
        image_record *im = upload_target(s, u->target);
        upload_recorded(s, u, list);
        // An image not yet ready has an undefined layout and nothing worth keeping. A ready one
        // was last sampled, so the copy must wait for the fragment shader to finish reading it.
        ks_vk_image_barrier(
            cb, im->image, im->ready ? VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL : VK_IMAGE_LAYOUT_UNDEFINED,
            VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, VK_ACCESS_SHADER_READ_BIT, VK_ACCESS_TRANSFER_WRITE_BIT,
            VK_PIPELINE_STAGE_TOP_OF_PIPE_BIT | VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT);
        VkBufferImageCopy copy = {};
        copy.bufferOffset = u->offset;
        copy.imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
        copy.imageOffset = {0, u->row, 0};
        copy.imageExtent = {(uint32_t)u->width, (uint32_t)u->height, 1};
        vkCmdCopyBufferToImage(cb, s->staging, im->image, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 1, &copy);
        ks_vk_image_barrier(cb, im->image, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL,
                            VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL, VK_ACCESS_TRANSFER_WRITE_BIT,
                            VK_ACCESS_SHADER_READ_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT,
                            VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT);
        im->ready = 1;
    }
    // An image that exists without a queued copy has never left its undefined layout, while its
    // descriptor promises the shader-read one. The bare transition makes the two agree.
    for (int i = 1; i < KS_TEX_SLOTS; i++) {
        image_record *im = &s->textures[i];
        if (!im->image || im->ready) continue;
        ks_vk_image_barrier(cb, im->image, VK_IMAGE_LAYOUT_UNDEFINED, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL, 0,
                            VK_ACCESS_SHADER_READ_BIT, VK_PIPELINE_STAGE_TOP_OF_PIPE_BIT,
                            VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT);
        im->ready = 1;
    }
    // Emptied so that recording again without a new prepare does not repeat the copies.
    s->upload_count = 0;
}

static VkClearValue clear_of(uint32_t argb) {
    VkClearValue v = {};
    // The colour is packed with alpha in the top byte: 0x80FF0000 becomes red 1.0, green 0, blue 0
    // and alpha 128 / 255, about 0.5.
    v.color.float32[0] = (float)(argb >> 16 & 0xFF) / 255.0f;
    v.color.float32[1] = (float)(argb >> 8 & 0xFF) / 255.0f;
    v.color.float32[2] = (float)(argb & 0xFF) / 255.0f;
    v.color.float32[3] = (float)(argb >> 24) / 255.0f;
    return v;
}

// The area covers the whole target at the current scale, so it suits the scene and screen
// framebuffers alike. Passes that load their contents ignore the clear values. The caller ends the
// pass.
static void pass_begin(vk_scene *s, VkCommandBuffer cb, VkRenderPass pass, VkFramebuffer fb, const VkClearValue *clears,
                       uint32_t n) {
    VkRenderPassBeginInfo bi = {VK_STRUCTURE_TYPE_RENDER_PASS_BEGIN_INFO};
    bi.renderPass = pass;
    bi.framebuffer = fb;
    bi.renderArea.extent = {(uint32_t)(KS_SCENE_W * s->scale), (uint32_t)(KS_SCENE_H * s->scale)};
    bi.clearValueCount = n;
    bi.pClearValues = clears;
    vkCmdBeginRenderPass(cb, &bi, VK_SUBPASS_CONTENTS_INLINE);
}

static void record_screen(vk_scene *s, VkCommandBuffer cb, const frame_list *list, uint32_t first, uint32_t end,
                          uint32_t clear) {
    // Indexed by attachment: colour first, then depth, cleared to the far value 1.0.
    VkClearValue clears[2] = {clear_of(clear), {}};
    clears[1].depthStencil = {1.0f, 0};
    pass_begin(s, cb, s->scene_pass, s->scene_framebuffer, clears, 2);
    VkViewport vp = {0, 0, (float)(KS_SCENE_W * s->scale), (float)(KS_SCENE_H * s->scale), 0, 1};
    vkCmdSetViewport(cb, 0, 1, &vp);
    // An empty range still runs the pass, which clears the scene image and leaves it in the layout
    // the next copy needs.
    if (first < end) {
        VkDeviceSize zero = 0;
        vkCmdBindVertexBuffers(cb, 0, 1, &s->vertex_buffer, &zero);
        vkCmdBindIndexBuffer(cb, s->index_buffer, 0, VK_INDEX_TYPE_UINT32);
        // The batch pipelines share one layout, so this set stays bound across the pipeline
        // changes in the loop.
        vkCmdBindDescriptorSets(cb, VK_PIPELINE_BIND_POINT_GRAPHICS, s->batch_layout, 0, 1, &s->main_set, 0, nullptr);
    }
    VkPipeline bound = VK_NULL_HANDLE;
    // A 64-bit -1 stands for nothing bound yet and cannot be mistaken for a texture index.
    int64_t bound_texture = -1;
    for (uint32_t i = first; i < end; i++) {
        const quad_batch *b = &list->batches[i];
        VkPipeline pipe = batch_pipe(s, b);
        int32_t sc[4];
        // Skips batches whose pipeline could not be made, whose scissor comes out empty, or that
        // hold no quads.
        if (!pipe || !ks_render_batch_scissor(b, s->scale, sc) || b->quad_count == 0) continue;
        // Quads beyond the vertex array are never drawn.
        uint64_t first_quad = b->first_vertex / 4;
        if (first_quad >= list->vertex_count / 4) continue;
        uint64_t quads = b->quad_count;
        // The overhang is cut off. With 48 vertices there are 12 quads, so a batch starting at
        // vertex 40 with 5 quads starts at quad 10 and draws 2.
        if (first_quad + quads > list->vertex_count / 4) quads = list->vertex_count / 4 - first_quad;
        if (pipe != bound) {
            vkCmdBindPipeline(cb, VK_PIPELINE_BIND_POINT_GRAPHICS, pipe);
            bound = pipe;
        }
        VkRect2D rect = {{sc[0], sc[1]}, {(uint32_t)sc[2], (uint32_t)sc[3]}};
        vkCmdSetScissor(cb, 0, 1, &rect);
        ks_batch_shading push;
        ks_render_batch_shading(list, b, s->scale, &push);
        // Only the one_texture mode has a second set; with the array, the shader picks the texture
        // from the pushed index.
        if (s->one_texture && (int64_t)push.texture != bound_texture) {
            vkCmdBindDescriptorSets(cb, VK_PIPELINE_BIND_POINT_GRAPHICS, s->batch_layout, 1, 1,
                                    &s->texture_sets[push.texture], 0, nullptr);
            bound_texture = push.texture;
        }
        vkCmdPushConstants(cb, s->batch_layout, VK_SHADER_STAGE_FRAGMENT_BIT, 0, sizeof push, &push);
        // Six indices per quad, and the index values are already absolute, so the vertex offset is
        // 0. Quad 10 starts at index 60, whose value is vertex 40.
        vkCmdDrawIndexed(cb, (uint32_t)quads * 6, 1, (uint32_t)first_quad * 6, 0, 0);
    }
    vkCmdEndRenderPass(cb);
}

// Draws a part of the scene image into the screen image with a full-screen triangle. The pass
// chooses whether the old screen is cleared or kept, and the pipeline whether the scene replaces
// or blends. The scene pass must have ended before this, since its image is sampled here.
static void record_copy(vk_scene *s, VkCommandBuffer cb, VkRenderPass pass, uint32_t clear, VkPipeline pipe,
                        const int32_t rect[4], const frame_list *list) {
    VkClearValue cv = clear_of(clear);
    pass_begin(s, cb, pass, s->screen_framebuffer, &cv, 1);
    vkCmdBindPipeline(cb, VK_PIPELINE_BIND_POINT_GRAPHICS, pipe);
    float S = (float)s->scale;
    // The viewport confines the triangle to the game area, moved by the frame's offset, so pixels
    // outside keep the cleared or loaded colour. The scissor spans the whole target and cuts
    // nothing further.
    VkViewport vp = {S * (float)list->offset_x, S * (float)(list->offset_y + KS_GAME_TOP), S * (float)KS_GAME_W,
                     S * (float)KS_GAME_H, 0, 1};
    vkCmdSetViewport(cb, 0, 1, &vp);
    VkRect2D all = {{0, 0}, {(uint32_t)(KS_SCENE_W * s->scale), (uint32_t)(KS_SCENE_H * s->scale)}};
    vkCmdSetScissor(cb, 0, 1, &all);
    vkCmdBindDescriptorSets(cb, VK_PIPELINE_BIND_POINT_GRAPHICS, s->copy_pipe_layout, 0, 1, &s->scene_set, 0, nullptr);
    const float w = (float)KS_SCENE_W, h = (float)KS_SCENE_H;
    // The rectangle is given in unscaled scene units and divided by the unscaled size, so the
    // fractions are the same at each scale. The last four floats are unused by the copies and sent
    // as 0.
    float push[8] = {(float)rect[0] / w, (float)rect[1] / h, (float)rect[2] / w, (float)rect[3] / h, 0, 0, 0, 0};
    vkCmdPushConstants(cb, s->copy_pipe_layout, VK_SHADER_STAGE_VERTEX_BIT | VK_SHADER_STAGE_FRAGMENT_BIT, 0,
                       sizeof push, push);
    vkCmdDraw(cb, 3, 1, 0, 0);
    vkCmdEndRenderPass(cb);
}

// Records the frame up to the finished screen image. When a copy is requested, the batches before
// the split become the new screen, and the rest are drawn on their own and blended over it.
// Otherwise the batches are drawn together and blended over the screen kept from earlier frames.
void ks_scene_record(vk_scene *s, VkCommandBuffer cb, const frame_list *list) {
    record_uploads(s, cb, list);
    if (list->copy_requested) {
        // A split beyond the end means all batches come before the copy: copy_batch 20 with 12
        // batches gives 12, and the second pass only clears.
        uint32_t split = list->copy_batch < list->batch_count ? list->copy_batch : list->batch_count;
        record_screen(s, cb, list, 0, split, list->clear_colour);
        // The read-back has to come here, since the second record_screen below clears the scene
        // image. The request stays pending through frames without a copy.
        if (s->read_layer1) {
            ks_scene_record_readback(s, cb, 0);
            s->read_layer1 = 0;
        }
        record_copy(s, cb, s->copy_clear_pass, list->clear_colour, s->copy_pipe, list->copy_rect, list);
        // Cleared to transparent, so that where no later batch draws, the composite leaves the
        // copied screen as it is.
        record_screen(s, cb, list, split, list->batch_count, 0);
        record_copy(s, cb, s->copy_load_pass, 0, s->composite_pipe, list->viewport, list);
    } else {
        record_screen(s, cb, list, 0, list->batch_count, list->clear_colour);
        // A screen image that was never drawn has no contents and no usable layout to load, so the
        // first composite goes over opaque black instead.
        if (s->screen_drawn)
            record_copy(s, cb, s->copy_load_pass, 0, s->composite_pipe, list->viewport, list);
        else
            record_copy(s, cb, s->copy_clear_pass, 0xFF000000u, s->composite_pipe, list->viewport, list);
    }
    s->screen_drawn = 1;
}

// Asks for the batches before the split to be read back in the next frame that requests a copy;
// nothing is recorded here.
void ks_scene_read_layer1(vk_scene *s) { s->read_layer1 = 1; }

// Records a copy of the screen image, or of the scene image when which is 0, into the mapped
// buffer. It belongs outside a render pass and after the image has been drawn, because the barrier
// expects the shader-read layout. Two read-backs in one frame share the buffer, so the later one
// wins.
void ks_scene_record_readback(vk_scene *s, VkCommandBuffer cb, int32_t which) {
    image_record *im = which ? &s->screen_image : &s->scene_image;
    // The cast comes first so the whole product is computed in 64 bits.
    uint64_t size = (uint64_t)KS_SCENE_W * s->scale * KS_SCENE_H * s->scale * 4;
    if (!s->readback || s->readback_size != size) {
        buffer_destroy(s, &s->readback, &s->readback_memory, &s->readback_map);
        s->readback_size = 0;
        // On failure nothing has been recorded yet, so the image keeps its layout and
        // ks_scene_read returns null.
        if (buffer_make(s, size, VK_BUFFER_USAGE_TRANSFER_DST_BIT, &s->readback, &s->readback_memory, &s->readback_map))
            return;
        s->readback_size = size;
    }
    ks_vk_image_barrier(cb, im->image, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL,
                        VK_ACCESS_COLOR_ATTACHMENT_WRITE_BIT, VK_ACCESS_TRANSFER_READ_BIT,
                        VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT);
    VkBufferImageCopy copy = {};
    copy.imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
    copy.imageExtent = {(uint32_t)im->width, (uint32_t)im->height, 1};
    vkCmdCopyImageToBuffer(cb, im->image, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, s->readback, 1, &copy);
    // The image goes back to the layout the descriptors and the loading copy pass rely on, so
    // drawing can go on after a read-back.
    ks_vk_image_barrier(cb, im->image, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL,
                        VK_ACCESS_TRANSFER_READ_BIT, VK_ACCESS_SHADER_READ_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT,
                        VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT);
    // The host reads the buffer after the fence.
    VkMemoryBarrier host = {VK_STRUCTURE_TYPE_MEMORY_BARRIER};
    host.srcAccessMask = VK_ACCESS_TRANSFER_WRITE_BIT;
    host.dstAccessMask = VK_ACCESS_HOST_READ_BIT;
    vkCmdPipelineBarrier(cb, VK_PIPELINE_STAGE_TRANSFER_BIT, VK_PIPELINE_STAGE_HOST_BIT, 0, 1, &host, 0, nullptr, 0,
                         nullptr);
}

// Draws the screen image into the window. The caller must already have begun a render pass
// compatible with show_pass and ends it afterwards, unlike the other passes here, which are begun
// and ended within this code. ks_scene_record has to come first so the screen image is drawn and
// readable.
void ks_scene_record_show(vk_scene *s, VkCommandBuffer cb, uint32_t width, uint32_t height, float aspect,
                          const frame_list *list, int32_t filter, int32_t turn) {
    if (!s->show_pipe) return;
    float r[4];
    ks_render_show_rect((int32_t)width, (int32_t)height, aspect, turn, r);
    VkViewport vp = {r[0], r[1], r[2], r[3], 0, 1};
    VkRect2D sc = {{(int32_t)r[0], (int32_t)r[1]}, {(uint32_t)r[2], (uint32_t)r[3]}};
    vkCmdBindPipeline(cb, VK_PIPELINE_BIND_POINT_GRAPHICS, s->show_pipe);
    vkCmdSetViewport(cb, 0, 1, &vp);
    vkCmdSetScissor(cb, 0, 1, &sc);
    vkCmdBindDescriptorSets(cb, VK_PIPELINE_BIND_POINT_GRAPHICS, s->copy_pipe_layout, 0, 1, &s->screen_set, 0, nullptr);
    // Kept within 0 to 3, so -1 becomes 0 and 7 becomes 3. It travels as a float because the push
    // block is eight floats.
    float f = (float)(filter < 0 ? 0 : filter > 3 ? 3 : filter);
    // The first four floats place the source as in record_copy, here as fixed fractions of the
    // image, so the scale does not enter. The next two hold the filter and the turn, which the
    // copies leave at 0.
    float push[8] = {0, 16.0f / 480.0f, 1, 464.0f / 480.0f, f, (float)turn, 0, 0};
    vkCmdPushConstants(cb, s->copy_pipe_layout, VK_SHADER_STAGE_VERTEX_BIT | VK_SHADER_STAGE_FRAGMENT_BIT, 0,
                       sizeof push, push);
    vkCmdDraw(cb, 3, 1, 0, 0);
}

uint8_t *ks_scene_read(vk_scene *s, int32_t *width, int32_t *height) {
    *width = KS_SCENE_W * s->scale;
    *height = KS_SCENE_H * s->scale;
    // The pixels are tightly packed rows of four bytes each, valid once the fence of the frame
    // that recorded the read-back has signalled. The pointer is null if none has been recorded
    // since creation or the last change of scale. The memory belongs to the scene and must not be
    // freed.
    return s->readback_map;
}
