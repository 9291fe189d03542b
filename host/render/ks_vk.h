// The Vulkan back end: instance, device and swapchain on a window (or a
// window-less device for headless runs), the setup canvas, and the drive of
// the scene for every frame list.
#pragma once
#include <stddef.h>
#include <stdint.h>
#include <vulkan/vulkan.h>

#include "render/ks_render.h"
#include "render/ks_vk_scene.h"

typedef struct vk_renderer {
    renderer head;  // kind 0, aspect 4/3 at creation
    int32_t last_window_w, last_window_h;
    VkInstance instance;
    VkPhysicalDevice physical;
    VkDevice device;
    VkQueue queue;
    uint32_t family;
    VkSurfaceKHR surface;
    VkSwapchainKHR swapchain;
    int32_t format;
    uint32_t extent_w, extent_h;
    uint32_t logged_w, logged_h;  // the window size the last "video: window" line named
    VkRenderPass window_pass;
    VkPipelineLayout canvas_layout;
    VkPipeline canvas_pipe, overlay_pipe;
    int32_t overlay_version;
    int32_t overlay_uploaded;
    VkCommandPool command_pool;
    VkCommandBuffer command_buffer;
    VkFence fence;
    VkSemaphore image_ready, render_done;
    VkImage *images;
    VkImageView *views;
    VkFramebuffer *framebuffers;
    uint32_t image_count;
    VkDescriptorSetLayout canvas_set_layout;
    VkDescriptorPool descriptor_pool;
    VkDescriptorSet canvas_set;
    VkSampler canvas_sampler;
    VkImage canvas_image;
    VkDeviceMemory canvas_memory;
    VkImageView canvas_view;
    VkBuffer staging;
    VkDeviceMemory staging_memory;
    uint64_t staging_size;
    int32_t canvas_w, canvas_h;
    vk_scene *scene;
    int32_t readback_pending;
    int32_t quarter_turns;
    int32_t suboptimal_count;
    uint32_t surface_extent[2];
    uint32_t surface_transform;
    int32_t minimised;  // the surface reported 0 x 0 at the last look
    uint32_t swapchain_builds;  // for tests
    uint32_t texture_uploads;  // canvas and overlay uploads recorded, for tests
} vk_renderer;

int ks_vk_create(renderer **out, SDL_Window *window, char *err, size_t size);
int ks_vk_create_headless(renderer **out, char *err, size_t size);
void ks_vk_destroy(renderer *r);
int ks_vk_present(renderer *r, const canvas *c, char *err, size_t size);
int ks_vk_present_list(renderer *r, const frame_list *list, char *err, size_t size);
int ks_vk_read_screen(renderer *r, uint8_t **pixels, int32_t *width, int32_t *height);

// ---- the decisions of the window path, as pure functions ----

enum {
    KS_VK_GO_ON = 0,   // carry on with the frame
    KS_VK_REBUILD,     // rebuild the swapchain; the call ends with its result
    KS_VK_RENEW,       // renew the surface; the call ends with its result
    KS_VK_KEEP,        // nothing to do (a suboptimal present past the limit)
    KS_VK_FAIL,        // the result is an error
};
// What to do with the result of an acquire (present 0) or a present (1).
// Suboptimal presents rebuild while the count is below 2 (counting it up);
// a plain successful present sets it to 0.
int ks_vk_result_action(int present, VkResult result, int32_t *suboptimal_count);
// The swapchain extent: the surface's, or when it leaves it open (width
// 0xFFFFFFFF) the window's pixel size (each side at least 1) held to limits.
void ks_vk_pick_extent(const VkSurfaceCapabilitiesKHR *caps, int32_t window_w, int32_t window_h, uint32_t *w,
                       uint32_t *h);
// 1, 2 or 3 for exactly the 90, 180 or 270 degree rotation; else 0.
int32_t ks_vk_quarter_turns(VkSurfaceTransformFlagsKHR transform);
// 1 while the surface reports 0 x 0 (a minimised window): the frame is
// rendered like a headless one and nothing is acquired, rebuilt or shown.
int ks_vk_surface_empty(const VkSurfaceCapabilitiesKHR *caps);
