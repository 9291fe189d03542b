// The Vulkan renderer: device and swapchain on an SDL window (or a
// window-less device), the setup canvas, and one frame in flight driving the
// scene for every frame list.
// Vulkan info records are filled as {sType} and then field by field.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

#include "render/ks_vk.h"

#include <SDL3/SDL.h>
#include <SDL3/SDL_vulkan.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "render/ks_vk_util.h"
#include "shaders/ks_ui_frag_spv.h"
#include "shaders/ks_ui_vert_spv.h"

// Shows pixels by one path for both present calls: wait on the single fence, check the swapchain,
// acquire an image, record into the single command buffer, submit and present. The fence wait must
// come before the staging buffer or the command buffer is touched, because the GPU may still be
// using them. Acquire and present results go through ks_vk_result_action, and a call that could
// show nothing still gives 0. The canvas and the overlay share one texture, with overlay_uploaded
// telling whether it holds the overlay. Creation starts from zeroed handles, so ks_vk_destroy can
// also take down a half-built record.
enum { MAX_DEVICES = 16, MAX_FAMILIES = 16 };

// The cast holds only while head is the first member of vk_renderer, since the create calls hand
// out &v->head as the public pointer. A null pointer stays null, which ks_vk_destroy tests for.
static vk_renderer *vk_of(renderer *r) { return (vk_renderer *)r; }

// ---- pure decisions ----

int ks_vk_result_action(int present, VkResult result, int32_t *suboptimal_count) {
    // Out of date and surface lost mean the same for acquire and present, so they are settled
    // before the two cases part.
    if (result == VK_ERROR_OUT_OF_DATE_KHR) return KS_VK_REBUILD;
    if (result == VK_ERROR_SURFACE_LOST_KHR) return KS_VK_RENEW;
    // A suboptimal acquire has still delivered an image, so the frame is drawn with it. The
    // present that follows can report the mismatch again, and only there is it counted. The
    // counter is not touched on this path.
    if (!present) return result == VK_SUCCESS || result == VK_SUBOPTIMAL_KHR ? KS_VK_GO_ON : KS_VK_FAIL;
    if (result == VK_SUCCESS) {
        *suboptimal_count = 0;
        return KS_VK_GO_ON;
    }
    // Some surfaces stay suboptimal however often the swapchain is remade. The first two such
    // presents in a row rebuild (the count goes 0, 1, 2); from the third on the swapchain is kept,
    // so there is no rebuild on each frame. A fully successful present sets the count back to 0.
    if (result == VK_SUBOPTIMAL_KHR) {
        if (*suboptimal_count >= 2) return KS_VK_KEEP;
        (*suboptimal_count)++;
        return KS_VK_REBUILD;
    }
    return KS_VK_FAIL;
}

// Clamps v into lo..hi. The lower bound is tested first, so it wins if the two bounds cross.
static uint32_t hold(uint32_t v, uint32_t lo, uint32_t hi) { return v < lo ? lo : v > hi ? hi : v; }

// Picks the swapchain size: the surface's own when it states one, else the window's pixel size
// clamped to the surface limits.
void ks_vk_pick_extent(const VkSurfaceCapabilitiesKHR *caps, int32_t window_w, int32_t window_h, uint32_t *w,
                       uint32_t *h) {
    // A width of 0xFFFFFFFF is Vulkan's mark for a surface whose size is set by the swapchain.
    // Other values must be taken as they are, and the window size is then ignored.
    if (caps->currentExtent.width != 0xFFFFFFFFu) {
        *w = caps->currentExtent.width;
        *h = caps->currentExtent.height;
        return;
    }
    // Zero or negative window sizes become 1 before the cast to unsigned, where -1 would turn into
    // a huge number. The clamp can then still raise that 1 to the surface minimum.
    uint32_t ww = window_w > 1 ? (uint32_t)window_w : 1, wh = window_h > 1 ? (uint32_t)window_h : 1;
    *w = hold(ww, caps->minImageExtent.width, caps->maxImageExtent.width);
    *h = hold(wh, caps->minImageExtent.height, caps->maxImageExtent.height);
}

// Turns the surface transform into a count of 90 degree steps that the drawing has to make itself.
// Identity and the mirrored transforms give 0.
int32_t ks_vk_quarter_turns(VkSurfaceTransformFlagsKHR transform) {
    if (transform == VK_SURFACE_TRANSFORM_ROTATE_90_BIT_KHR) return 1;
    if (transform == VK_SURFACE_TRANSFORM_ROTATE_180_BIT_KHR) return 2;
    if (transform == VK_SURFACE_TRANSFORM_ROTATE_270_BIT_KHR) return 3;
    return 0;
}

// One zero side is enough to count as empty. The 0xFFFFFFFF mark is not zero, so a surface that
// leaves its size open counts as having one.
int ks_vk_surface_empty(const VkSurfaceCapabilitiesKHR *caps) {
    return caps->currentExtent.width == 0 || caps->currentExtent.height == 0;
}

// ---- small helpers ----

static VkSurfaceFormatKHR format_pick(const VkSurfaceFormatKHR *f, uint32_t n) {
    // A single entry of VK_FORMAT_UNDEFINED is the surface's way of saying that it takes whatever
    // format is asked for. An empty list gets the same default here; make_swapchain turns an empty
    // list away before calling.
    if (n == 0 || (n == 1 && f[0].format == VK_FORMAT_UNDEFINED))
        return {VK_FORMAT_B8G8R8A8_UNORM, VK_COLOR_SPACE_SRGB_NONLINEAR_KHR};
    // The first 8-bit UNORM format in the surface's own order wins. Writes to UNORM are stored
    // without an sRGB conversion, so colour values reach the image as the shaders give them.
    for (uint32_t i = 0; i < n; i++)
        if (f[i].format == VK_FORMAT_B8G8R8A8_UNORM || f[i].format == VK_FORMAT_R8G8B8A8_UNORM) return f[i];
    // No UNORM entry was found, so the surface's first format serves, together with its colour
    // space.
    return f[0];
}

// Reads the surface formats in the usual two calls, count and then contents. Gives 0 on success
// (possibly with n 0 and no array), -1 when Vulkan fails and -2 when memory runs out. The caller
// frees *out, also after -1, because the second query can fail once the array exists.
static int read_formats(vk_renderer *v, VkSurfaceFormatKHR **out, uint32_t *n) {
    *out = nullptr;
    *n = 0;
    if (vkGetPhysicalDeviceSurfaceFormatsKHR(v->physical, v->surface, n, nullptr) != VK_SUCCESS) return -1;
    if (*n == 0) return 0;
    *out = (VkSurfaceFormatKHR *)calloc(*n, sizeof **out);
    if (!*out) return -2;
    // A list that grew between the two calls gives VK_INCOMPLETE, which is treated as a failure
    // here.
    if (vkGetPhysicalDeviceSurfaceFormatsKHR(v->physical, v->surface, n, *out) != VK_SUCCESS) return -1;
    return 0;
}

// ---- swapchain ----

static void destroy_swapchain(vk_renderer *v) {
    // Framebuffers refer to the views and the views to the swapchain's images, so they go in that
    // order and the swapchain last. Null entries are skipped, which lets this run on a list that
    // swapchain_views left half filled. The caller has to make sure that the device is idle.
    for (uint32_t i = 0; i < v->image_count; i++) {
        if (v->framebuffers && v->framebuffers[i]) vkDestroyFramebuffer(v->device, v->framebuffers[i], nullptr);
        if (v->views && v->views[i]) vkDestroyImageView(v->device, v->views[i], nullptr);
    }
    free(v->framebuffers);
    free(v->views);
    // Only the array is ours. The images themselves belong to the swapchain and go with it.
    free(v->images);
    v->framebuffers = nullptr;
    v->views = nullptr;
    v->images = nullptr;
    // Handles and count are cleared so that a second call does nothing, and so that window_ready
    // sees the missing swapchain.
    v->image_count = 0;
    if (v->swapchain) vkDestroySwapchainKHR(v->device, v->swapchain, nullptr);
    v->swapchain = VK_NULL_HANDLE;
}

// Makes a view and a framebuffer for each swapchain image. The window pass must exist already,
// since the framebuffers are built against it. On failure what was made stays in the record for
// destroy_swapchain.
static int swapchain_views(vk_renderer *v, char *err, size_t size) {
    uint32_t n = 0;
    vkGetSwapchainImagesKHR(v->device, v->swapchain, &n, nullptr);
    // At least one element is asked for, because calloc may give null for zero elements and that
    // would read as out of memory.
    v->images = (VkImage *)calloc(n ? n : 1, sizeof *v->images);
    v->views = (VkImageView *)calloc(n ? n : 1, sizeof *v->views);
    v->framebuffers = (VkFramebuffer *)calloc(n ? n : 1, sizeof *v->framebuffers);
    if (!v->images || !v->views || !v->framebuffers) return ks_render_fail(err, size, "out of memory");
    vkGetSwapchainImagesKHR(v->device, v->swapchain, &n, v->images);
    // Set before the loop, so that after a failure at image i destroy_swapchain still walks the
    // whole array and frees the entries before it.
    v->image_count = n;
    for (uint32_t i = 0; i < n; i++) {
        VkImageViewCreateInfo vi = {VK_STRUCTURE_TYPE_IMAGE_VIEW_CREATE_INFO};
        vi.image = v->images[i];
        vi.viewType = VK_IMAGE_VIEW_TYPE_2D;
        vi.format = (VkFormat)v->format;
        vi.subresourceRange = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
        if (vkCreateImageView(v->device, &vi, nullptr, &v->views[i]) != VK_SUCCESS)
            return ks_render_fail(err, size, "Vulkan image view failed");
        VkFramebufferCreateInfo fi = {VK_STRUCTURE_TYPE_FRAMEBUFFER_CREATE_INFO};
        fi.renderPass = v->window_pass;
        fi.attachmentCount = 1;
        fi.pAttachments = &v->views[i];
        fi.width = v->extent_w;
        fi.height = v->extent_h;
        fi.layers = 1;
        if (vkCreateFramebuffer(v->device, &fi, nullptr, &v->framebuffers[i]) != VK_SUCCESS)
            return ks_render_fail(err, size, "Vulkan framebuffer failed");
    }
    return 0;
}

// Builds the swapchain from the surface's present state and records its format, size and turn for
// the drawing code. The old swapchain must be gone by now, since v->swapchain is overwritten.
static int make_swapchain(vk_renderer *v, char *err, size_t size) {
    VkSurfaceCapabilitiesKHR caps;
    if (vkGetPhysicalDeviceSurfaceCapabilitiesKHR(v->physical, v->surface, &caps) != VK_SUCCESS)
        return ks_render_fail(err, size, "Vulkan surface caps failed");
    VkSurfaceFormatKHR *formats;
    uint32_t nf;
    int rc = read_formats(v, &formats, &nf);
    if (rc == -2) return ks_render_fail(err, size, "out of memory");
    // Frees the array before reporting, because read_formats can fail after allocating it. The -2
    // case above has nothing to free.
    if (rc < 0 || nf == 0) {
        free(formats);
        return ks_render_fail(err, size, "Vulkan surface has no formats");
    }
    VkSurfaceFormatKHR format = format_pick(formats, nf);
    free(formats);
    uint32_t nmodes = 0;
    vkGetPhysicalDeviceSurfacePresentModesKHR(v->physical, v->surface, &nmodes, nullptr);  // FIFO always serves
    int32_t ww = 0, wh = 0;
    if (v->head.window) SDL_GetWindowSizeInPixels(v->head.window, &ww, &wh);
    uint32_t ew, eh;
    ks_vk_pick_extent(&caps, ww, wh, &ew, &eh);
    // One image more than the minimum lets the program draw while the display holds the others. A
    // maxImageCount of 0 means no limit: a minimum of 2 gives 3 with a maximum of 0, but 2 with a
    // maximum of 2.
    uint32_t count = caps.minImageCount + 1;
    if (caps.maxImageCount && count > caps.maxImageCount) count = caps.maxImageCount;
    VkSwapchainCreateInfoKHR ci = {VK_STRUCTURE_TYPE_SWAPCHAIN_CREATE_INFO_KHR};
    ci.surface = v->surface;
    ci.minImageCount = count;
    ci.imageFormat = format.format;
    ci.imageColorSpace = format.colorSpace;
    ci.imageExtent = {ew, eh};
    ci.imageArrayLayers = 1;
    ci.imageUsage = VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT;
    ci.imageSharingMode = VK_SHARING_MODE_EXCLUSIVE;
    // Passing the current transform on tells the display that the picture is already turned. The
    // shaders then have to do the turning, from quarter_turns set below.
    ci.preTransform = caps.currentTransform;
    ci.compositeAlpha = (caps.supportedCompositeAlpha & VK_COMPOSITE_ALPHA_OPAQUE_BIT_KHR)
                            ? VK_COMPOSITE_ALPHA_OPAQUE_BIT_KHR
                            : VK_COMPOSITE_ALPHA_INHERIT_BIT_KHR;
    // FIFO is the one present mode that Vulkan requires of every surface, so it needs no fallback.
    // It also ties presenting to the display's refresh.
    ci.presentMode = VK_PRESENT_MODE_FIFO_KHR;
    ci.clipped = VK_TRUE;
    VkResult res = vkCreateSwapchainKHR(v->device, &ci, nullptr, &v->swapchain);
    if (res != VK_SUCCESS) {
        // The second try uses the surface's own size held inside its limits, in case the first
        // size was refused. When the surface leaves its size open, the same request is simply made
        // once more.
        if (caps.currentExtent.width != 0xFFFFFFFFu) {
            ci.imageExtent.width = hold(caps.currentExtent.width, caps.minImageExtent.width, caps.maxImageExtent.width);
            ci.imageExtent.height =
                hold(caps.currentExtent.height, caps.minImageExtent.height, caps.maxImageExtent.height);
        }
        res = vkCreateSwapchainKHR(v->device, &ci, nullptr, &v->swapchain);
        fprintf(stderr, "video: Vulkan swapchain again at %ux%u, transform %u: %d\n", ci.imageExtent.width,
                ci.imageExtent.height, (unsigned)caps.currentTransform, (int)res);
        if (res != VK_SUCCESS) {
            // A failed create does not promise a usable handle, so it is cleared before
            // destroy_swapchain could see it.
            v->swapchain = VK_NULL_HANDLE;
            return ks_render_fail(err, size, "Vulkan swapchain failed (%d)", (int)res);
        }
    }
    v->format = format.format;
    // Taken from the create record, not from ew and eh, because the second try may have changed
    // the size. Framebuffers, viewport and scissor all use these values.
    v->extent_w = ci.imageExtent.width;
    v->extent_h = ci.imageExtent.height;
    v->quarter_turns = ks_vk_quarter_turns(caps.currentTransform);
    v->surface_extent[0] = caps.currentExtent.width;
    v->surface_extent[1] = caps.currentExtent.height;
    v->surface_transform = (uint32_t)caps.currentTransform;
    v->swapchain_builds++;
    return swapchain_views(v, err, size);
}

// Gives 1 only when there is a surface and its state could be read. Callers test for an empty
// surface behind this, so a failed query does not count as minimised.
static int surface_caps(vk_renderer *v, VkSurfaceCapabilitiesKHR *caps) {
    return v->surface && vkGetPhysicalDeviceSurfaceCapabilitiesKHR(v->physical, v->surface, caps) == VK_SUCCESS;
}

// While the surface is 0 x 0 no swapchain can be made: nothing is rebuilt
// until it has a size again.
static int rebuild_swapchain(vk_renderer *v, char *err, size_t size) {
    VkSurfaceCapabilitiesKHR caps;
    if (surface_caps(v, &caps) && ks_vk_surface_empty(&caps)) {
        // The old swapchain is kept, and 0 tells the caller that this is no error. window_ready
        // sees the flag and rebuilds once the surface has a size.
        v->minimised = 1;
        return 0;
    }
    // The last frame may still be drawing into the images that are about to be destroyed.
    vkDeviceWaitIdle(v->device);
    destroy_swapchain(v);
    if (make_swapchain(v, err, size)) {
        // Clears away whatever make_swapchain managed to build. With no swapchain left, the next
        // present goes through renew_surface and so tries again from the surface up.
        destroy_swapchain(v);
        return -1;
    }
    return 0;
}

// Replaces a lost surface and the swapchain on it. Gives 0 also when no surface can be had at the
// moment; v->swapchain then stays null and window_ready tries again on the next call.
static int renew_surface(vk_renderer *v, char *err, size_t size) {
    vkDeviceWaitIdle(v->device);
    // Vulkan requires the swapchain to be destroyed before the surface it was made for.
    destroy_swapchain(v);
    if (v->surface) vkDestroySurfaceKHR(v->instance, v->surface, nullptr);
    v->surface = VK_NULL_HANDLE;
    if (!v->head.window || !SDL_Vulkan_CreateSurface(v->head.window, v->instance, nullptr, &v->surface)) {
        v->surface = VK_NULL_HANDLE;
        return 0;
    }
    VkBool32 ok = VK_FALSE;
    // The device and its queue were chosen for the old surface and are kept, so the new surface
    // has to accept the same queue family.
    vkGetPhysicalDeviceSurfaceSupportKHR(v->physical, v->family, v->surface, &ok);
    if (!ok) return ks_render_fail(err, size, "the new Vulkan surface cannot be presented to");
    VkSurfaceCapabilitiesKHR caps;
    if (surface_caps(v, &caps) && ks_vk_surface_empty(&caps)) {
        v->minimised = 1;
        return 0;
    }
    return make_swapchain(v, err, size);
}

// Carries out the action for an acquire or present result: 1 when the frame
// goes on, else the call's result (0 or -1).
static int result_carry(vk_renderer *v, int present, VkResult res, char *err, size_t size) {
    switch (ks_vk_result_action(present, res, &v->suboptimal_count)) {
    case KS_VK_GO_ON: return 1;
    // After a rebuild the acquired image, if there was one, belongs to a swapchain that is gone.
    // The frame therefore ends here with 0 and the next call starts afresh.
    case KS_VK_REBUILD: return rebuild_swapchain(v, err, size);
    case KS_VK_RENEW: return renew_surface(v, err, size);
    case KS_VK_KEEP: return 0;
    default:
        return ks_render_fail(err, size, present ? "Vulkan present failed (%d)" : "Vulkan acquire failed (%d)", (int)res);
    }
}

// ---- canvas pipeline and texture ----

static VkPipeline canvas_pipe_make(vk_renderer *v, VkShaderModule vert, VkShaderModule frag, int blend) {
    VkPipelineShaderStageCreateInfo stages[2] = {};
    stages[0].sType = stages[1].sType = VK_STRUCTURE_TYPE_PIPELINE_SHADER_STAGE_CREATE_INFO;
    stages[0].stage = VK_SHADER_STAGE_VERTEX_BIT;
    stages[0].module = vert;
    stages[0].pName = "main";
    stages[1].stage = VK_SHADER_STAGE_FRAGMENT_BIT;
    stages[1].module = frag;
    stages[1].pName = "main";
    // Left empty because no vertex buffer is bound for this draw. The vertex shader has to produce
    // the positions itself.
    VkPipelineVertexInputStateCreateInfo vi = {VK_STRUCTURE_TYPE_PIPELINE_VERTEX_INPUT_STATE_CREATE_INFO};
    VkPipelineInputAssemblyStateCreateInfo ia = {VK_STRUCTURE_TYPE_PIPELINE_INPUT_ASSEMBLY_STATE_CREATE_INFO};
    ia.topology = VK_PRIMITIVE_TOPOLOGY_TRIANGLE_LIST;
    VkPipelineViewportStateCreateInfo vp = {VK_STRUCTURE_TYPE_PIPELINE_VIEWPORT_STATE_CREATE_INFO};
    // The counts must be given even though the rectangles themselves are dynamic.
    vp.viewportCount = vp.scissorCount = 1;
    VkPipelineRasterizationStateCreateInfo rs = {VK_STRUCTURE_TYPE_PIPELINE_RASTERIZATION_STATE_CREATE_INFO};
    rs.polygonMode = VK_POLYGON_MODE_FILL;
    rs.cullMode = VK_CULL_MODE_NONE;
    rs.lineWidth = 1.0f;
    VkPipelineMultisampleStateCreateInfo ms = {VK_STRUCTURE_TYPE_PIPELINE_MULTISAMPLE_STATE_CREATE_INFO};
    ms.rasterizationSamples = VK_SAMPLE_COUNT_1_BIT;
    VkPipelineColorBlendAttachmentState att = {};
    att.blendEnable = blend ? VK_TRUE : VK_FALSE;
    // Plain "over" blending. With a source alpha of 0.5 the colour is half source and half what
    // was there. Alpha uses a source factor of one, so over an opaque picture it gives 0.5 + 1.0 *
    // 0.5 = 1.0 and the window stays opaque.
    att.srcColorBlendFactor = VK_BLEND_FACTOR_SRC_ALPHA;
    att.dstColorBlendFactor = VK_BLEND_FACTOR_ONE_MINUS_SRC_ALPHA;
    att.colorBlendOp = VK_BLEND_OP_ADD;
    att.srcAlphaBlendFactor = VK_BLEND_FACTOR_ONE;
    att.dstAlphaBlendFactor = VK_BLEND_FACTOR_ONE_MINUS_SRC_ALPHA;
    att.alphaBlendOp = VK_BLEND_OP_ADD;
    att.colorWriteMask = 0xF;
    VkPipelineColorBlendStateCreateInfo cb = {VK_STRUCTURE_TYPE_PIPELINE_COLOR_BLEND_STATE_CREATE_INFO};
    cb.attachmentCount = 1;
    cb.pAttachments = &att;
    // Viewport and scissor are set while recording, so the pipelines outlive a swapchain rebuild
    // at a new size.
    VkDynamicState dyn[2] = {VK_DYNAMIC_STATE_VIEWPORT, VK_DYNAMIC_STATE_SCISSOR};
    VkPipelineDynamicStateCreateInfo ds = {VK_STRUCTURE_TYPE_PIPELINE_DYNAMIC_STATE_CREATE_INFO};
    ds.dynamicStateCount = 2;
    ds.pDynamicStates = dyn;
    VkGraphicsPipelineCreateInfo ci = {VK_STRUCTURE_TYPE_GRAPHICS_PIPELINE_CREATE_INFO};
    ci.stageCount = 2;
    ci.pStages = stages;
    ci.pVertexInputState = &vi;
    ci.pInputAssemblyState = &ia;
    ci.pViewportState = &vp;
    ci.pRasterizationState = &rs;
    ci.pMultisampleState = &ms;
    ci.pColorBlendState = &cb;
    ci.pDynamicState = &ds;
    ci.layout = v->canvas_layout;
    ci.renderPass = v->window_pass;
    VkPipeline p = VK_NULL_HANDLE;
    if (vkCreateGraphicsPipelines(v->device, VK_NULL_HANDLE, 1, &ci, nullptr, &p) != VK_SUCCESS) return VK_NULL_HANDLE;
    return p;
}

// Frees the shared texture and its staging buffer, in whatever state of completion they are. The
// view goes before its image and the image before its memory. The sampler and the descriptor set
// are kept for the next texture. The GPU must be finished with the texture.
static void canvas_texture_destroy(vk_renderer *v) {
    if (v->canvas_view) vkDestroyImageView(v->device, v->canvas_view, nullptr);
    if (v->canvas_image) vkDestroyImage(v->device, v->canvas_image, nullptr);
    if (v->canvas_memory) vkFreeMemory(v->device, v->canvas_memory, nullptr);
    if (v->staging) vkDestroyBuffer(v->device, v->staging, nullptr);
    if (v->staging_memory) vkFreeMemory(v->device, v->staging_memory, nullptr);
    v->canvas_view = VK_NULL_HANDLE;
    v->canvas_image = VK_NULL_HANDLE;
    v->canvas_memory = VK_NULL_HANDLE;
    v->staging = VK_NULL_HANDLE;
    v->staging_memory = VK_NULL_HANDLE;
    // With the sizes and canvas_image cleared, ensure_texture cannot take the freed texture for a
    // match.
    v->staging_size = 0;
    v->canvas_w = v->canvas_h = 0;
}

// Fills the staging buffer only; the image gets the pixels when record_texture_upload is recorded
// and run. No flush is needed after the write because staging_make insists on host-coherent
// memory.
static int copy_pixels(vk_renderer *v, const uint8_t *pixels, uint64_t bytes, char *err, size_t size) {
    void *map = nullptr;
    if (vkMapMemory(v->device, v->staging_memory, 0, bytes, 0, &map) != VK_SUCCESS)
        return ks_render_fail(err, size, "Vulkan map failed");
    memcpy(map, pixels, bytes);
    vkUnmapMemory(v->device, v->staging_memory);
    return 0;
}

static int texture_memory(vk_renderer *v, char *err, size_t size) {
    VkMemoryRequirements req;
    vkGetImageMemoryRequirements(v->device, v->canvas_image, &req);
    // Device-local memory is preferred for sampling. If no such type fits the image, host-visible
    // memory is accepted before giving up.
    int type = ks_vk_memory_type(v->physical, req.memoryTypeBits, VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT);
    if (type < 0) type = ks_vk_memory_type(v->physical, req.memoryTypeBits, VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT);
    if (type < 0) return ks_render_fail(err, size, "Vulkan has no image memory");
    VkMemoryAllocateInfo ai = {VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO};
    ai.allocationSize = req.size;
    ai.memoryTypeIndex = (uint32_t)type;
    if (vkAllocateMemory(v->device, &ai, nullptr, &v->canvas_memory) != VK_SUCCESS ||
        vkBindImageMemory(v->device, v->canvas_image, v->canvas_memory, 0) != VK_SUCCESS)
        return ks_render_fail(err, size, "Vulkan image memory failed");
    return 0;
}

// Makes the buffer that the CPU writes and the GPU copies from. After a failure the parts already
// made stay in the record, where canvas_texture_destroy finds them.
static int staging_make(vk_renderer *v, uint64_t bytes, char *err, size_t size) {
    VkBufferCreateInfo bi = {VK_STRUCTURE_TYPE_BUFFER_CREATE_INFO};
    bi.size = bytes;
    bi.usage = VK_BUFFER_USAGE_TRANSFER_SRC_BIT;
    bi.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
    if (vkCreateBuffer(v->device, &bi, nullptr, &v->staging) != VK_SUCCESS)
        return ks_render_fail(err, size, "Vulkan staging buffer failed");
    VkMemoryRequirements req;
    vkGetBufferMemoryRequirements(v->device, v->staging, &req);
    int type = ks_vk_memory_type(v->physical, req.memoryTypeBits,
                                 VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT | VK_MEMORY_PROPERTY_HOST_COHERENT_BIT);
    if (type < 0) return ks_render_fail(err, size, "Vulkan has no staging memory");
    VkMemoryAllocateInfo ai = {VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO};
    ai.allocationSize = req.size;
    ai.memoryTypeIndex = (uint32_t)type;
    if (vkAllocateMemory(v->device, &ai, nullptr, &v->staging_memory) != VK_SUCCESS ||
        vkBindBufferMemory(v->device, v->staging, v->staging_memory, 0) != VK_SUCCESS)
        return ks_render_fail(err, size, "Vulkan staging memory failed");
    // Set last, so that a buffer without bound memory is not taken for a usable one. It keeps the
    // size asked for, not req.size, because ensure_texture compares it with w * h * 4.
    v->staging_size = bytes;
    return 0;
}

// The canvas texture (shared by the canvas and the overlay) holding w x h
// RGBA pixels in its staging buffer.
static int ensure_texture(vk_renderer *v, const uint8_t *pixels, int32_t w, int32_t h, char *err, size_t size) {
    // The cast comes first, so the whole product is worked out in 64 bits. A 640 x 480 picture
    // gives 1,228,800 bytes.
    uint64_t bytes = (uint64_t)w * h * 4;
    // At an unchanged size the texture is reused and only its pixels are replaced. The caller must
    // have waited for the fence, or the GPU could still be reading the staging buffer.
    if (v->canvas_image && v->canvas_w == w && v->canvas_h == h && v->staging_size == bytes)
        return copy_pixels(v, pixels, bytes, err, size);
    // The old texture and the descriptor set may belong to work still in flight. Destroying the
    // one or updating the other before that work ends is not allowed.
    vkDeviceWaitIdle(v->device);
    canvas_texture_destroy(v);
    if (staging_make(v, bytes, err, size)) return -1;
    VkImageCreateInfo ci = {VK_STRUCTURE_TYPE_IMAGE_CREATE_INFO};
    ci.imageType = VK_IMAGE_TYPE_2D;
    ci.format = VK_FORMAT_R8G8B8A8_UNORM;
    ci.extent = {(uint32_t)w, (uint32_t)h, 1};
    ci.mipLevels = ci.arrayLayers = 1;
    ci.samples = VK_SAMPLE_COUNT_1_BIT;
    ci.tiling = VK_IMAGE_TILING_OPTIMAL;
    ci.usage = VK_IMAGE_USAGE_TRANSFER_DST_BIT | VK_IMAGE_USAGE_SAMPLED_BIT;
    ci.initialLayout = VK_IMAGE_LAYOUT_UNDEFINED;
    if (vkCreateImage(v->device, &ci, nullptr, &v->canvas_image) != VK_SUCCESS)
        return ks_render_fail(err, size, "Vulkan image failed");
    if (texture_memory(v, err, size)) return -1;
    VkImageViewCreateInfo vi = {VK_STRUCTURE_TYPE_IMAGE_VIEW_CREATE_INFO};
    vi.image = v->canvas_image;
    vi.viewType = VK_IMAGE_VIEW_TYPE_2D;
    vi.format = VK_FORMAT_R8G8B8A8_UNORM;
    vi.subresourceRange = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
    if (vkCreateImageView(v->device, &vi, nullptr, &v->canvas_view) != VK_SUCCESS)
        return ks_render_fail(err, size, "Vulkan texture view failed");
    // The size is recorded only once the view exists. A texture left half built by a failure keeps
    // 0 x 0, so the next call does not match it and builds it anew.
    v->canvas_w = w;
    v->canvas_h = h;
    VkDescriptorImageInfo info = {v->canvas_sampler, v->canvas_view, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL};
    VkWriteDescriptorSet wr = {VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET};
    wr.dstSet = v->canvas_set;
    wr.descriptorCount = 1;
    wr.descriptorType = VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER;
    wr.pImageInfo = &info;
    // The set still names the old, destroyed view, so it has to be pointed at the new one before
    // the next draw binds it.
    vkUpdateDescriptorSets(v->device, 1, &wr, 0, nullptr);
    return copy_pixels(v, pixels, bytes, err, size);
}

// From undefined to transfer destination, the copy, then to shader-read.
static void record_texture_upload(vk_renderer *v, VkCommandBuffer cb) {
    v->texture_uploads++;
    // Starting from the undefined layout drops the old contents, which is fine because the copy
    // overwrites the whole image. It also makes the same barrier serve a new image and a reused
    // one. Copies are not allowed inside a render pass, so callers record this before
    // window_pass_begin.
    ks_vk_image_barrier(cb, v->canvas_image, VK_IMAGE_LAYOUT_UNDEFINED, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL,
                        VK_ACCESS_SHADER_READ_BIT, VK_ACCESS_TRANSFER_WRITE_BIT,
                        VK_PIPELINE_STAGE_TOP_OF_PIPE_BIT | VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT,
                        VK_PIPELINE_STAGE_TRANSFER_BIT);
    // The zero row length and image height mean tightly packed rows, which is how copy_pixels lays
    // them down.
    VkBufferImageCopy copy = {};
    copy.imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
    copy.imageExtent = {(uint32_t)v->canvas_w, (uint32_t)v->canvas_h, 1};
    vkCmdCopyBufferToImage(cb, v->staging, v->canvas_image, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 1, &copy);
    ks_vk_image_barrier(cb, v->canvas_image, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL,
                        VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL, VK_ACCESS_TRANSFER_WRITE_BIT,
                        VK_ACCESS_SHADER_READ_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT,
                        VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT);
}

static void window_pass_begin(vk_renderer *v, VkCommandBuffer cb, uint32_t image) {
    VkClearValue clear = {};
    // Opaque black: the other three channels stay 0. This is what shows as bars wherever the
    // picture does not cover the window.
    clear.color.float32[3] = 1.0f;
    VkRenderPassBeginInfo bi = {VK_STRUCTURE_TYPE_RENDER_PASS_BEGIN_INFO};
    bi.renderPass = v->window_pass;
    bi.framebuffer = v->framebuffers[image];
    bi.renderArea.extent = {v->extent_w, v->extent_h};
    bi.clearValueCount = 1;
    bi.pClearValues = &clear;
    vkCmdBeginRenderPass(cb, &bi, VK_SUBPASS_CONTENTS_INLINE);
}

// The canvas set's texture over the whole extent with a pipeline of the
// canvas layout (canvas or overlay).
// The canvas texture drawn into the rectangle {x, y, w, h} of the window.
static void record_texture_in(vk_renderer *v, VkCommandBuffer cb, VkPipeline pipe, const float rect[4]) {
    vkCmdBindPipeline(cb, VK_PIPELINE_BIND_POINT_GRAPHICS, pipe);
    VkViewport vp = {rect[0], rect[1], rect[2], rect[3], 0, 1};
    // The scissor stays at the whole window; the viewport alone places the picture.
    VkRect2D sc = {{0, 0}, {v->extent_w, v->extent_h}};
    vkCmdSetViewport(cb, 0, 1, &vp);
    vkCmdSetScissor(cb, 0, 1, &sc);
    vkCmdBindDescriptorSets(cb, VK_PIPELINE_BIND_POINT_GRAPHICS, v->canvas_layout, 0, 1, &v->canvas_set, 0, nullptr);
    // The vertex shader receives the turn as a single float. Its 4 bytes match the push constant
    // range declared in canvas_layouts_make.
    float turn = (float)v->quarter_turns;
    vkCmdPushConstants(cb, v->canvas_layout, VK_SHADER_STAGE_VERTEX_BIT, 0, sizeof turn, &turn);
    // Three vertices make one triangle, with no vertex or index buffer behind it.
    vkCmdDraw(cb, 3, 1, 0, 0);
}

static void record_full_texture(vk_renderer *v, VkCommandBuffer cb, VkPipeline pipe) {
    const float whole[4] = {0, 0, (float)v->extent_w, (float)v->extent_h};
    record_texture_in(v, cb, pipe, whole);
}

// The setup canvas keeps its own aspect, with bars, as the game's picture
// does; a turned display fits the turned canvas.
static void record_canvas(vk_renderer *v, VkCommandBuffer cb, const canvas *c) {
    float rect[4];
    ks_render_show_rect((int32_t)v->extent_w, (int32_t)v->extent_h, (float)c->width / (float)c->height,
                        v->quarter_turns, rect);
    record_texture_in(v, cb, v->canvas_pipe, rect);
}

// Blocks until the last submitted frame is done. The fence is not reset here, so waiting twice in
// one call is harmless, and the first frame passes at once because the fence is created signalled.
static int wait_fence(vk_renderer *v, char *err, size_t size) {
    if (vkWaitForFences(v->device, 1, &v->fence, VK_TRUE, UINT64_MAX) != VK_SUCCESS)
        return ks_render_fail(err, size, "Vulkan fence wait failed");
    return 0;
}

// Records over the last frame's commands, so the fence wait must have come first. The single reset
// works because the pool was created with the flag for it.
static int begin_commands(vk_renderer *v) {
    vkResetCommandBuffer(v->command_buffer, 0);
    VkCommandBufferBeginInfo bi = {VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO};
    bi.flags = VK_COMMAND_BUFFER_USAGE_ONE_TIME_SUBMIT_BIT;
    return vkBeginCommandBuffer(v->command_buffer, &bi) == VK_SUCCESS ? 0 : -1;
}

// Submits the recorded frame; with a window it waits for the acquired image
// and presents it.
static int submit_and_present(vk_renderer *v, int with_image, uint32_t image, char *err, size_t size) {
    // Only the writing of colour has to wait for the acquired image. The texture upload and the
    // scene can run before the display has given the image back.
    VkPipelineStageFlags wait_stage = VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT;
    VkSubmitInfo si = {VK_STRUCTURE_TYPE_SUBMIT_INFO};
    if (with_image) {
        si.waitSemaphoreCount = 1;
        si.pWaitSemaphores = &v->image_ready;
        si.pWaitDstStageMask = &wait_stage;
        si.signalSemaphoreCount = 1;
        si.pSignalSemaphores = &v->render_done;
    }
    si.commandBufferCount = 1;
    si.pCommandBuffers = &v->command_buffer;
    // Reset only now: a frame that fails while being recorded leaves the
    // fence signalled, and the next call's wait returns instead of waiting
    // for ever.
    vkResetFences(v->device, 1, &v->fence);
    if (vkQueueSubmit(v->queue, 1, &si, v->fence) != VK_SUCCESS) return ks_render_fail(err, size, "Vulkan submit failed");
    // An unshown frame ends here. It used no semaphores, which a window-less renderer does not
    // have.
    if (!with_image) return 0;
    VkPresentInfoKHR pi = {VK_STRUCTURE_TYPE_PRESENT_INFO_KHR};
    pi.waitSemaphoreCount = 1;
    pi.pWaitSemaphores = &v->render_done;
    pi.swapchainCount = 1;
    pi.pSwapchains = &v->swapchain;
    pi.pImageIndices = &image;
    // Presenting waits for render_done, so the image is not shown half drawn. A rebuild asked for
    // by the result happens here, after the frame was handed over, and readies the swapchain for
    // the next one.
    int rc = result_carry(v, 1, vkQueuePresentKHR(v->queue, &pi), err, size);
    // result_carry gives 1 for "go on", but callers of the present calls expect 0 for success.
    return rc > 0 ? 0 : rc;
}

// Acquires the next image: 1 with the image, else the call's result.
static int acquire(vk_renderer *v, uint32_t *image, char *err, size_t size) {
    VkResult res = vkAcquireNextImageKHR(v->device, v->swapchain, UINT64_MAX, v->image_ready, VK_NULL_HANDLE, image);
    return result_carry(v, 0, res, err, size);
}

// ---- creation ----

static int fail_create(vk_renderer *v, char *err, size_t size, const char *fmt, const char *detail) {
    ks_render_fail(err, size, fmt, detail);
    ks_vk_destroy(&v->head);
    return -1;
}

static vk_renderer *record_new(SDL_Window *window) {
    // calloc matters here: the zeroed handles are what lets ks_vk_destroy and destroy_swapchain
    // tell what has been made.
    vk_renderer *v = (vk_renderer *)calloc(1, sizeof *v);
    if (!v) return nullptr;
    v->head.kind = KS_RENDER_VULKAN;
    v->head.window = window;
    v->head.aspect = 4.0f / 3.0f;
    return v;
}

static void log_device(VkPhysicalDevice physical) {
    VkPhysicalDeviceProperties p;
    vkGetPhysicalDeviceProperties(physical, &p);
    // Vulkan packs the version with the major number from bit 22 and the minor from bit 12.
    // 4206592 is 1 * 4194304 + 3 * 4096 and prints as 1.3. The driver version is printed raw
    // because its packing differs between vendors.
    fprintf(stderr, "video: Vulkan %u.%u on %s (driver %u)\n", (p.apiVersion >> 22) & 0x7F, (p.apiVersion >> 12) & 0x3FF,
            p.deviceName, p.driverVersion);
}

// The first graphics family that presents to the surface; a discrete GPU ends
// the search, other devices can be replaced by a later suitable one.
static int device_pick(vk_renderer *v) {
    uint32_t n = MAX_DEVICES;
    VkPhysicalDevice devices[MAX_DEVICES];
    // More than MAX_DEVICES devices give VK_INCOMPLETE, which is positive. The test for negative
    // values lets it pass, and the search runs over the first 16.
    if (vkEnumeratePhysicalDevices(v->instance, &n, devices) < 0 || n == 0) return -1;
    int found = 0;
    for (uint32_t i = 0; i < n; i++) {
        uint32_t nf = MAX_FAMILIES;
        VkQueueFamilyProperties fam[MAX_FAMILIES];
        vkGetPhysicalDeviceQueueFamilyProperties(devices[i], &nf, fam);
        for (uint32_t f = 0; f < nf; f++) {
            VkBool32 present = VK_FALSE;
            if (!(fam[f].queueFlags & VK_QUEUE_GRAPHICS_BIT)) continue;
            vkGetPhysicalDeviceSurfaceSupportKHR(devices[i], f, v->surface, &present);
            if (!present) continue;
            v->physical = devices[i];
            v->family = f;
            found = 1;
            break;
        }
        VkPhysicalDeviceProperties p;
        vkGetPhysicalDeviceProperties(devices[i], &p);
        // The comparison makes sure that this very device was accepted, not an earlier one. With
        // an integrated GPU first and a discrete one that cannot present second, the search goes
        // on and the integrated GPU stays chosen.
        if (found && v->physical == devices[i] && p.deviceType == VK_PHYSICAL_DEVICE_TYPE_DISCRETE_GPU) break;
    }
    return found ? 1 : 0;
}

static int device_make(vk_renderer *v, int with_swapchain) {
    float priority = 1.0f;
    VkDeviceQueueCreateInfo qi = {VK_STRUCTURE_TYPE_DEVICE_QUEUE_CREATE_INFO};
    qi.queueFamilyIndex = v->family;
    qi.queueCount = 1;
    qi.pQueuePriorities = &priority;
    VkPhysicalDeviceFeatures features = {};
    // Features are asked for only on a device that can run the scene. Another device still gets
    // created and can show the setup canvas; scene_ready then refuses frame lists on it.
    if (ks_scene_supported(v->physical)) ks_scene_features(v->physical, &features);
    const char *ext = VK_KHR_SWAPCHAIN_EXTENSION_NAME;
    VkDeviceCreateInfo ci = {VK_STRUCTURE_TYPE_DEVICE_CREATE_INFO};
    ci.queueCreateInfoCount = 1;
    ci.pQueueCreateInfos = &qi;
    // Without a window there is nothing to present to, so the swapchain extension is not asked
    // for.
    ci.enabledExtensionCount = with_swapchain ? 1 : 0;
    ci.ppEnabledExtensionNames = with_swapchain ? &ext : nullptr;
    ci.pEnabledFeatures = &features;
    if (vkCreateDevice(v->physical, &ci, nullptr, &v->device) != VK_SUCCESS) return -1;
    vkGetDeviceQueue(v->device, v->family, 0, &v->queue);
    return 0;
}

// Makes the pool, the command buffer, the fence and, for a window, the two semaphores. Gives -1
// for the pool, -2 for the command buffer and -3 for the fence or a semaphore; ks_vk_create picks
// its message by these.
static int commands_make(vk_renderer *v, int with_semaphores) {
    VkCommandPoolCreateInfo pi = {VK_STRUCTURE_TYPE_COMMAND_POOL_CREATE_INFO};
    pi.flags = VK_COMMAND_POOL_CREATE_RESET_COMMAND_BUFFER_BIT;
    pi.queueFamilyIndex = v->family;
    if (vkCreateCommandPool(v->device, &pi, nullptr, &v->command_pool) != VK_SUCCESS) return -1;
    VkCommandBufferAllocateInfo ai = {VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO};
    ai.commandPool = v->command_pool;
    ai.level = VK_COMMAND_BUFFER_LEVEL_PRIMARY;
    ai.commandBufferCount = 1;
    if (vkAllocateCommandBuffers(v->device, &ai, &v->command_buffer) != VK_SUCCESS) return -2;
    VkFenceCreateInfo fi = {VK_STRUCTURE_TYPE_FENCE_CREATE_INFO};
    // Born signalled, because wait_fence runs before anything has been submitted and would
    // otherwise block for ever.
    fi.flags = VK_FENCE_CREATE_SIGNALED_BIT;
    if (vkCreateFence(v->device, &fi, nullptr, &v->fence) != VK_SUCCESS) return -3;
    if (!with_semaphores) return 0;
    VkSemaphoreCreateInfo si = {VK_STRUCTURE_TYPE_SEMAPHORE_CREATE_INFO};
    if (vkCreateSemaphore(v->device, &si, nullptr, &v->image_ready) != VK_SUCCESS ||
        vkCreateSemaphore(v->device, &si, nullptr, &v->render_done) != VK_SUCCESS)
        return -3;
    return 0;
}

static int window_pass_make(vk_renderer *v, VkFormat format) {
    VkAttachmentDescription at = {};
    at.format = format;
    at.samples = VK_SAMPLE_COUNT_1_BIT;
    at.loadOp = VK_ATTACHMENT_LOAD_OP_CLEAR;
    at.storeOp = VK_ATTACHMENT_STORE_OP_STORE;
    at.stencilLoadOp = VK_ATTACHMENT_LOAD_OP_DONT_CARE;
    at.stencilStoreOp = VK_ATTACHMENT_STORE_OP_DONT_CARE;
    // The old contents are cleared anyway, so the layout the image arrives in does not matter. The
    // final layout lets the pass itself make the image ready to present, without a barrier of its
    // own.
    at.initialLayout = VK_IMAGE_LAYOUT_UNDEFINED;
    at.finalLayout = VK_IMAGE_LAYOUT_PRESENT_SRC_KHR;
    VkAttachmentReference ref = {0, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL};
    VkSubpassDescription sub = {};
    sub.pipelineBindPoint = VK_PIPELINE_BIND_POINT_GRAPHICS;
    sub.colorAttachmentCount = 1;
    sub.pColorAttachments = &ref;
    VkSubpassDependency dep = {};
    dep.srcSubpass = VK_SUBPASS_EXTERNAL;
    dep.dstSubpass = 0;
    // The same stage as the semaphore wait in submit_and_present. This chains the pass's first
    // layout change behind the acquire, so the image is not touched while the display may still
    // read it.
    dep.srcStageMask = dep.dstStageMask = VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT;
    dep.dstAccessMask = VK_ACCESS_COLOR_ATTACHMENT_WRITE_BIT;
    VkRenderPassCreateInfo ci = {VK_STRUCTURE_TYPE_RENDER_PASS_CREATE_INFO};
    ci.attachmentCount = 1;
    ci.pAttachments = &at;
    ci.subpassCount = 1;
    ci.pSubpasses = &sub;
    ci.dependencyCount = 1;
    ci.pDependencies = &dep;
    return vkCreateRenderPass(v->device, &ci, nullptr, &v->window_pass) == VK_SUCCESS ? 0 : -1;
}

// Describes what both canvas pipelines take: one texture for the fragment shader and one float for
// the vertex shader. Gives -1 for the set layout and -2 for the pipeline layout.
static int canvas_layouts_make(vk_renderer *v) {
    VkDescriptorSetLayoutBinding b = {0, VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, 1, VK_SHADER_STAGE_FRAGMENT_BIT, nullptr};
    VkDescriptorSetLayoutCreateInfo li = {VK_STRUCTURE_TYPE_DESCRIPTOR_SET_LAYOUT_CREATE_INFO};
    li.bindingCount = 1;
    li.pBindings = &b;
    if (vkCreateDescriptorSetLayout(v->device, &li, nullptr, &v->canvas_set_layout) != VK_SUCCESS) return -1;
    VkPushConstantRange turn = {VK_SHADER_STAGE_VERTEX_BIT, 0, 4};
    VkPipelineLayoutCreateInfo pl = {VK_STRUCTURE_TYPE_PIPELINE_LAYOUT_CREATE_INFO};
    pl.setLayoutCount = 1;
    pl.pSetLayouts = &v->canvas_set_layout;
    pl.pushConstantRangeCount = 1;
    pl.pPushConstantRanges = &turn;
    return vkCreatePipelineLayout(v->device, &pl, nullptr, &v->canvas_layout) == VK_SUCCESS ? 0 : -2;
}

// Makes the single descriptor set and the sampler. The set stays unwritten here, as there is no
// texture yet; ensure_texture fills it, using this sampler. Gives -1, -2 or -3 for pool, set or
// sampler.
static int canvas_set_make(vk_renderer *v) {
    VkDescriptorPoolSize ps = {VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, 1};
    VkDescriptorPoolCreateInfo pi = {VK_STRUCTURE_TYPE_DESCRIPTOR_POOL_CREATE_INFO};
    pi.maxSets = 1;
    pi.poolSizeCount = 1;
    pi.pPoolSizes = &ps;
    if (vkCreateDescriptorPool(v->device, &pi, nullptr, &v->descriptor_pool) != VK_SUCCESS) return -1;
    VkDescriptorSetAllocateInfo ai = {VK_STRUCTURE_TYPE_DESCRIPTOR_SET_ALLOCATE_INFO};
    ai.descriptorPool = v->descriptor_pool;
    ai.descriptorSetCount = 1;
    ai.pSetLayouts = &v->canvas_set_layout;
    if (vkAllocateDescriptorSets(v->device, &ai, &v->canvas_set) != VK_SUCCESS) return -2;
    VkSamplerCreateInfo si = {VK_STRUCTURE_TYPE_SAMPLER_CREATE_INFO};
    // Nearest filtering keeps the canvas pixels hard-edged when they are enlarged. Clamping keeps
    // the opposite edge from showing at the border.
    si.magFilter = si.minFilter = VK_FILTER_NEAREST;
    si.addressModeU = si.addressModeV = si.addressModeW = VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
    if (vkCreateSampler(v->device, &si, nullptr, &v->canvas_sampler) != VK_SUCCESS) return -3;
    return 0;
}

static int instance_make(vk_renderer *v, const char *const *ext, uint32_t n, int named) {
    VkApplicationInfo app = {VK_STRUCTURE_TYPE_APPLICATION_INFO};
    app.pApplicationName = named ? "Kestrune: Emberfall" : nullptr;
    app.apiVersion = VK_API_VERSION_1_0;
    VkInstanceCreateInfo ci = {VK_STRUCTURE_TYPE_INSTANCE_CREATE_INFO};
    ci.pApplicationInfo = &app;
    ci.enabledExtensionCount = n;
    ci.ppEnabledExtensionNames = ext;
    return vkCreateInstance(&ci, nullptr, &v->instance) == VK_SUCCESS ? 0 : -1;
}

// Finds the format that make_swapchain will choose, through the same format_pick. It is needed
// earlier because the window pass is built for a format and the framebuffers are built for the
// pass.
static int surface_format_of(vk_renderer *v, VkFormat *format) {
    VkSurfaceFormatKHR *formats;
    uint32_t n;
    int rc = read_formats(v, &formats, &n);
    if (rc < 0) {
        free(formats);
        return -1;
    }
    *format = format_pick(formats, n).format;
    free(formats);
    return 0;
}

static int pipelines_make(vk_renderer *v) {
    VkShaderModule vert = ks_vk_module_make(v->device, ks_ui_vert_spv, sizeof ks_ui_vert_spv);
    VkShaderModule frag = ks_vk_module_make(v->device, ks_ui_frag_spv, sizeof ks_ui_frag_spv);
    int rc = 0;
    if (!vert || !frag) rc = -1;
    else {
        v->canvas_pipe = canvas_pipe_make(v, vert, frag, 0);
        if (!v->canvas_pipe) rc = -2;
        else v->overlay_pipe = canvas_pipe_make(v, vert, frag, 1);  // may stay missing
    }
    // Vulkan needs the modules only while pipelines are being created, so they go at once, on
    // success and on failure alike.
    if (vert) vkDestroyShaderModule(v->device, vert, nullptr);
    if (frag) vkDestroyShaderModule(v->device, frag, nullptr);
    return rc;
}

// Builds the renderer for a window. The order is fixed by what each step needs: the surface before
// the device choice, the format before the pass, the pass before the swapchain's framebuffers and
// the pipelines. *out is set only at the end, so after a failure it is null and nothing is left to
// free.
int ks_vk_create(renderer **out, SDL_Window *window, char *err, size_t size) {
    *out = nullptr;
    vk_renderer *v = record_new(window);
    if (!v) return ks_render_fail(err, size, "out of memory");
    uint32_t n = 0;
    const char *const *ext = SDL_Vulkan_GetInstanceExtensions(&n);
    if (!ext || n == 0) return fail_create(v, err, size, "Vulkan instance extensions failed: %s", SDL_GetError());
    if (instance_make(v, ext, n, 1)) return fail_create(v, err, size, "%s", "Vulkan instance failed");
    if (!SDL_Vulkan_CreateSurface(window, v->instance, nullptr, &v->surface)) {
        v->surface = VK_NULL_HANDLE;
        return fail_create(v, err, size, "Vulkan surface failed: %s", SDL_GetError());
    }
    int picked = device_pick(v);
    if (picked < 0) return fail_create(v, err, size, "%s", "no Vulkan device");
    if (picked == 0) return fail_create(v, err, size, "%s", "no Vulkan device can draw to the window");
    log_device(v->physical);
    if (device_make(v, 1)) return fail_create(v, err, size, "%s", "Vulkan device failed");
    int rc = canvas_layouts_make(v);
    if (rc == -1) return fail_create(v, err, size, "%s", "Vulkan descriptor layout failed");
    if (rc) return fail_create(v, err, size, "%s", "Vulkan pipeline layout failed");
    VkFormat format;
    if (surface_format_of(v, &format)) return fail_create(v, err, size, "%s", "Vulkan formats failed");
    if (window_pass_make(v, format)) return fail_create(v, err, size, "%s", "Vulkan render pass failed");
    // A buffer of its own, because fail_create writes into err while reading this text, and the
    // two must not overlap.
    char why[256] = "";
    if (make_swapchain(v, why, sizeof why)) return fail_create(v, err, size, "%s", why);
    // The surface was asked twice and could have answered differently. The pass was made for the
    // first answer and does not fit framebuffers of another format.
    if (v->format != (int32_t)format) return fail_create(v, err, size, "%s", "Vulkan swapchain format changed");
    rc = pipelines_make(v);
    if (rc == -1) return fail_create(v, err, size, "%s", "Vulkan UI shader failed");
    if (rc) return fail_create(v, err, size, "%s", "Vulkan pipeline failed");
    rc = commands_make(v, 1);
    if (rc == -1) return fail_create(v, err, size, "%s", "Vulkan command pool failed");
    if (rc == -2) return fail_create(v, err, size, "%s", "Vulkan command buffer failed");
    if (rc) return fail_create(v, err, size, "%s", "Vulkan sync failed");
    rc = canvas_set_make(v);
    if (rc == -1) return fail_create(v, err, size, "%s", "Vulkan descriptor pool failed");
    if (rc == -2) return fail_create(v, err, size, "%s", "Vulkan descriptor set failed");
    if (rc) return fail_create(v, err, size, "%s", "Vulkan sampler failed");
    *out = &v->head;
    return 0;
}

// Makes a renderer without surface, swapchain, window pass or canvas pipelines. Frame lists are
// still drawn and can be read back; ks_vk_present gives 0 without drawing.
int ks_vk_create_headless(renderer **out, char *err, size_t size) {
    *out = nullptr;
    vk_renderer *v = record_new(nullptr);
    if (!v) return ks_render_fail(err, size, "out of memory");
    if (instance_make(v, nullptr, 0, 0)) return fail_create(v, err, size, "%s", "Vulkan instance failed");
    uint32_t n = MAX_DEVICES;
    VkPhysicalDevice devices[MAX_DEVICES];
    // A failed query is treated as no devices, so it ends in the message below.
    if (vkEnumeratePhysicalDevices(v->instance, &n, devices) < 0) n = 0;
    // The first device that supports the scene and has a graphics family ends the search. Unlike
    // device_pick, this one gives no preference to a discrete GPU.
    for (uint32_t i = 0; i < n && !v->physical; i++) {
        if (!ks_scene_supported(devices[i])) continue;
        uint32_t nf = MAX_FAMILIES;
        VkQueueFamilyProperties fam[MAX_FAMILIES];
        vkGetPhysicalDeviceQueueFamilyProperties(devices[i], &nf, fam);
        for (uint32_t f = 0; f < nf; f++)
            if (fam[f].queueFlags & VK_QUEUE_GRAPHICS_BIT) {
                v->physical = devices[i];
                v->family = f;
                break;
            }
    }
    if (!v->physical) return fail_create(v, err, size, "%s", "no Vulkan device can draw the game's screen");
    if (device_make(v, 0)) return fail_create(v, err, size, "%s", "Vulkan device failed");
    if (commands_make(v, 0)) return fail_create(v, err, size, "%s", "Vulkan command setup failed");
    *out = &v->head;
    return 0;
}

// Takes down a complete or a half-built renderer; null is accepted. The device's objects go first,
// then the device, the surface and the instance, since Vulkan wants children gone before their
// parents.
void ks_vk_destroy(renderer *r) {
    vk_renderer *v = vk_of(r);
    if (!v) return;
    if (v->device) {
        // The last frame may still be running, and nothing it uses can be destroyed before it
        // ends.
        vkDeviceWaitIdle(v->device);
        ks_scene_destroy(v->scene);
        canvas_texture_destroy(v);
        destroy_swapchain(v);
        VkDevice d = v->device;
        if (v->canvas_sampler) vkDestroySampler(d, v->canvas_sampler, nullptr);
        // The canvas set has no free of its own and goes with its pool, as the command buffer goes
        // with the command pool.
        if (v->descriptor_pool) vkDestroyDescriptorPool(d, v->descriptor_pool, nullptr);
        if (v->image_ready) vkDestroySemaphore(d, v->image_ready, nullptr);
        if (v->render_done) vkDestroySemaphore(d, v->render_done, nullptr);
        if (v->fence) vkDestroyFence(d, v->fence, nullptr);
        if (v->command_pool) vkDestroyCommandPool(d, v->command_pool, nullptr);
        if (v->canvas_pipe) vkDestroyPipeline(d, v->canvas_pipe, nullptr);
        if (v->overlay_pipe) vkDestroyPipeline(d, v->overlay_pipe, nullptr);
        if (v->canvas_layout) vkDestroyPipelineLayout(d, v->canvas_layout, nullptr);
        if (v->canvas_set_layout) vkDestroyDescriptorSetLayout(d, v->canvas_set_layout, nullptr);
        if (v->window_pass) vkDestroyRenderPass(d, v->window_pass, nullptr);
        vkDestroyDevice(d, nullptr);
    }
    if (v->surface) vkDestroySurfaceKHR(v->instance, v->surface, nullptr);
    if (v->instance) vkDestroyInstance(v->instance, nullptr);
    free(v);
}

// ---- canvas ----

// 1 when a swapchain is there to present to; 0 when nothing can be shown now.
static int window_ready(vk_renderer *v, char *err, size_t size) {
    // No swapchain is left after a failed rebuild or a lost surface. A fresh surface is tried on
    // each call until one can be had; a window-less renderer just answers 0.
    if (!v->swapchain) {
        if (!v->head.window) return 0;
        if (renew_surface(v, err, size)) return -1;
        if (!v->swapchain) return 0;
    }
    VkSurfaceCapabilitiesKHR caps;
    if (surface_caps(v, &caps) && ks_vk_surface_empty(&caps)) {
        v->minimised = 1;
        return 0;
    }
    // The surface has a size again. The swapchain kept from before may not fit it, so it is
    // rebuilt before an image is acquired.
    if (v->minimised) {
        v->minimised = 0;
        if (rebuild_swapchain(v, err, size)) return -1;
        if (!v->swapchain) return 0;
    }
    return 1;
}

// Shows the setup canvas. Gives 0 when it was shown or when nothing can be shown at the moment,
// and -1 with a message on failure.
int ks_vk_present(renderer *r, const canvas *c, char *err, size_t size) {
    vk_renderer *v = vk_of(r);
    if (!c || !c->pixels) return ks_render_fail(err, size, "missing frame");
    // Comes before everything else because the steps below rewrite the staging buffer and the
    // command buffer of the last frame.
    if (wait_fence(v, err, size)) return -1;
    int ready = window_ready(v, err, size);
    if (ready <= 0) return ready;
    uint32_t image;
    int rc = acquire(v, &image, err, size);
    if (rc <= 0) return rc;
    if (ensure_texture(v, c->pixels, c->width, c->height, err, size)) {
        // The shared texture may have been destroyed on the way, so it must not count as holding
        // the overlay.
        v->overlay_uploaded = 0;
        return -1;
    }
    v->overlay_uploaded = 0;  // the texture holds the canvas now
    VkCommandBuffer cb = v->command_buffer;
    if (begin_commands(v)) return ks_render_fail(err, size, "Vulkan record failed");
    record_texture_upload(v, cb);
    window_pass_begin(v, cb, image);
    record_canvas(v, cb, c);
    vkCmdEndRenderPass(cb);
    if (vkEndCommandBuffer(cb) != VK_SUCCESS) return ks_render_fail(err, size, "Vulkan record failed");
    return submit_and_present(v, 1, image, err, size);
}

// ---- frame lists ----

static int scene_ready(vk_renderer *v, const frame_list *list, char *err, size_t size) {
    if (!v->scene) {
        if (!ks_scene_supported(v->physical))
            return ks_render_fail(err, size, "this Vulkan device cannot sample two textures in a shader");
        if (ks_scene_create(&v->scene, v->physical, v->device, v->window_pass, err, size)) return -1;
    }
    if (wait_fence(v, err, size)) return -1;
    // Without a swapchain there is no window size to go by, and the scale is taken from 0 x 0.
    int32_t s = v->swapchain ? ks_render_scale((int32_t)v->extent_w, (int32_t)v->extent_h) : ks_render_scale(0, 0);
    // Told again at every new size, so the last line names the window as it
    // is (a switch to full screen often keeps the scale).
    int resized = v->extent_w != v->logged_w || v->extent_h != v->logged_h;
    if ((s != ks_scene_scale(v->scene) || resized) && v->swapchain) {
        fprintf(stderr, "video: window %ux%u, the game drawn at %dx%d\n", v->extent_w, v->extent_h, KS_SCENE_W * s,
                KS_SCENE_H * s);
        v->logged_w = v->extent_w;
        v->logged_h = v->extent_h;
    }
    if (ks_scene_set_scale(v->scene, s, err, size)) return -1;
    return ks_scene_prepare(v->scene, list, err, size);
}

// The frame without a window image: rendered, read back when asked, not shown.
static int render_unshown(vk_renderer *v, const frame_list *list, char *err, size_t size) {
    if (begin_commands(v)) return ks_render_fail(err, size, "Vulkan record failed");
    ks_scene_record(v->scene, v->command_buffer, list);
    // Unlike a shown frame, this one does not ask shot_image: the choice is fixed at 1, which is
    // also the default there.
    if (v->readback_pending) ks_scene_record_readback(v->scene, v->command_buffer, 1);
    if (vkEndCommandBuffer(v->command_buffer) != VK_SUCCESS) return ks_render_fail(err, size, "Vulkan record failed");
    return submit_and_present(v, 0, 0, err, size);
}

// Rebuilds the swapchain when the window's pixel size changed to one the
// swapchain does not have.
static int follow_window_size(vk_renderer *v, char *err, size_t size) {
    int32_t w = 0, h = 0;
    if (v->head.window) SDL_GetWindowSizeInPixels(v->head.window, &w, &h);
    // Nothing to do without a surface, for a window of no size, or when the size is the one seen
    // last time.
    if (!v->surface || w <= 0 || h <= 0 || (w == v->last_window_w && h == v->last_window_h)) return 0;
    // Remembered before the rebuild and whatever its outcome. If the surface insists on another
    // extent, say 1264 x 681 for a window of 1280 x 720, the swapchain is rebuilt once for that
    // window size and not on each frame.
    v->last_window_w = w;
    v->last_window_h = h;
    if ((uint32_t)w == v->extent_w && (uint32_t)h == v->extent_h) return 0;
    return rebuild_swapchain(v, err, size);
}

// Brings the list's overlay into the shared texture if it is not there already. It must run
// outside the render pass. A failure is not reported: the frame goes on without the overlay.
static void record_overlay_upload(vk_renderer *v, const frame_list *list) {
    if (!list->overlay || !v->overlay_pipe) return;
    // The texture is current only if it holds the overlay, in this version and at this size.
    // ks_vk_present clears overlay_uploaded, so the overlay is sent again after the setup canvas
    // was shown.
    if (v->overlay_uploaded && v->overlay_version == (int32_t)list->overlay_version &&
        v->canvas_w == list->overlay_width && v->canvas_h == list->overlay_height)
        return;
    if (ensure_texture(v, list->overlay, list->overlay_width, list->overlay_height, nullptr, 0)) {
        // The texture may be gone: it must not be sampled.
        v->overlay_uploaded = 0;
        return;
    }
    record_texture_upload(v, v->command_buffer);
    v->overlay_uploaded = 1;
    v->overlay_version = (int32_t)list->overlay_version;
}

// Chooses the picture for a read-back from KS_SHOT_SCREEN, looking at its first character only:
// "1" gives -1, "2" gives 0, and unset or other values give 1.
static int32_t shot_image(void) {
    const char *e = getenv("KS_SHOT_SCREEN");
    if (e && e[0] == '1') return -1;  // read at the copy point instead
    if (e && e[0] == '2') return 0;
    return 1;
}

// Draws a frame list and shows it when the window can take it. When it cannot, the list is still
// rendered, so a pending read-back gets its picture.
int ks_vk_present_list(renderer *r, const frame_list *list, char *err, size_t size) {
    vk_renderer *v = vk_of(r);
    if (scene_ready(v, list, err, size)) return -1;
    int ready = window_ready(v, err, size);
    if (ready < 0) return -1;
    if (ready == 0) return render_unshown(v, list, err, size);
    // The scene's scale was set in scene_ready from the extent before this check, so after a
    // resize it follows one frame later.
    if (follow_window_size(v, err, size)) return -1;
    // Asked again because the rebuild may have found the surface empty and left the renderer
    // minimised.
    if (!v->swapchain || v->minimised) return render_unshown(v, list, err, size);
    uint32_t image;
    int rc = acquire(v, &image, err, size);
    // On 0 the swapchain or the surface was just dealt with and no image is held, so this list is
    // dropped and the next call draws.
    if (rc <= 0) return rc;
    VkCommandBuffer cb = v->command_buffer;
    if (begin_commands(v)) return ks_render_fail(err, size, "Vulkan record failed");
    int32_t which = shot_image();
    // This choice has to be made before the scene is recorded, while the other read-backs are
    // recorded after it, once the picture is complete.
    if (v->readback_pending && which < 0) ks_scene_read_layer1(v->scene);
    ks_scene_record(v->scene, cb, list);
    record_overlay_upload(v, list);
    if (v->readback_pending && which >= 0) ks_scene_record_readback(v->scene, cb, which);
    window_pass_begin(v, cb, image);
    ks_scene_record_show(v->scene, cb, v->extent_w, v->extent_h, v->head.aspect, list, v->head.filter, v->quarter_turns);
    // Drawn after the scene so that it blends on top. It covers the whole window, not just the
    // game's rectangle.
    if (list->overlay && v->overlay_uploaded && v->overlay_pipe) record_full_texture(v, cb, v->overlay_pipe);
    vkCmdEndRenderPass(cb);
    if (vkEndCommandBuffer(cb) != VK_SUCCESS) return ks_render_fail(err, size, "Vulkan record failed");
    return submit_and_present(v, 1, image, err, size);
}

// Reads the picture in two calls. The first only asks for it and gives 1; a frame list has to be
// presented in between; the second waits for that frame and gives 0 with the pixels. Gives -1 when
// there is no scene yet or the read fails.
int ks_vk_read_screen(renderer *r, uint8_t **pixels, int32_t *width, int32_t *height) {
    vk_renderer *v = vk_of(r);
    if (!v->scene) return -1;
    if (!v->readback_pending) {
        v->readback_pending = 1;
        return 1;
    }
    vkWaitForFences(v->device, 1, &v->fence, VK_TRUE, UINT64_MAX);
    // Cleared before the read, so after a failure the next call starts a new request.
    v->readback_pending = 0;
    uint8_t *p = ks_scene_read(v->scene, width, height);
    if (!p) return -1;
    *pixels = p;
    return 0;
}
