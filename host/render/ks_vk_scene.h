// The Vulkan scene: GPU copies of the frame list's textures and palettes,
// the scene, depth and screen images at scale S, one pipeline per batch
// state, and the copy, composite and show passes. The Vulkan renderer owns
// the device, queue, command buffer and swapchain and submits what the scene
// records.
#pragma once
#include <stddef.h>
#include <stdint.h>
#include <vulkan/vulkan.h>

#include "render/ks_gfx.h"

typedef struct image_record {
    VkImage image;
    VkDeviceMemory memory;
    VkImageView view;
    int32_t width, height;
    int32_t ready;  // 1 once moved to the shader-read layout
} image_record;

// A copy recorded at the next record: target -2 the blank image, -1 the
// palette image, 1..255 a texture slot.
typedef struct upload_entry {
    int32_t target;
    uint64_t offset;  // in the staging buffer
    int32_t row;
    int32_t width, height;
} upload_entry;

typedef struct pipeline_entry {
    uint8_t key[8];  // the batch's first 8 bytes
    VkPipeline pipeline;  // null when its creation failed
} pipeline_entry;

typedef struct vk_scene {
    VkPhysicalDevice physical;
    VkDevice device;
    VkFormat depth_format;
    int32_t scale;
    image_record scene_image, depth_image, screen_image;
    VkRenderPass scene_pass;
    VkFramebuffer scene_framebuffer;
    VkRenderPass copy_clear_pass, copy_load_pass;
    VkFramebuffer screen_framebuffer;
    VkDescriptorSetLayout main_layout;
    VkPipelineLayout batch_layout;
    VkDescriptorPool pool;
    VkDescriptorSet main_set;
    int32_t one_texture;
    VkDescriptorSetLayout texture_layout;
    VkDescriptorSet texture_sets[KS_TEX_SLOTS];
    VkSampler nearest, linear;
    VkShaderModule batch_vert, batch_frag;
    // Pipelines by batch state. The cache grows: every distinct state is
    // drawn with its own blending and depth state.
    pipeline_entry *pipes;
    int32_t pipe_count, pipe_capacity;
    image_record textures[KS_TEX_SLOTS];
    uint32_t serials[KS_TEX_SLOTS];
    image_record blank;
    image_record palette;
    uint32_t palette_versions[KS_PAL_SLOTS];
    VkBuffer staging;
    VkDeviceMemory staging_memory;
    uint64_t staging_size;
    uint8_t *staging_map;
    upload_entry *uploads;
    int32_t upload_count, upload_capacity;
    VkBuffer vertex_buffer;
    VkDeviceMemory vertex_memory;
    uint64_t vertex_size;  // bytes
    uint8_t *vertex_map;
    VkBuffer index_buffer;
    VkDeviceMemory index_memory;
    uint32_t index_quads;
    VkBuffer readback;
    VkDeviceMemory readback_memory;
    uint8_t *readback_map;
    VkRenderPass show_pass;  // the window's pass; none when headless
    VkDescriptorSetLayout copy_layout;
    VkPipelineLayout copy_pipe_layout;
    VkDescriptorSet screen_set, scene_set;
    VkPipeline show_pipe, copy_pipe, composite_pipe;
    uint64_t readback_size;
    int32_t read_layer1;  // read the scene image back at the next screen copy
    int32_t screen_drawn;
    // What the last prepare did, for tests and benchmarks.
    uint64_t staged_bytes;
    uint32_t descriptor_writes;  // texture descriptors pointed at an image, ever
} vk_scene;

// 1 when the device allows 2 sampled images per stage and 2D images above
// 1087 texels a side.
int ks_scene_supported(VkPhysicalDevice physical);
// Turns on dynamic indexing of sampled-image arrays when the device offers it
// with more than 256 sampled images per stage; 1 then.
int ks_scene_features(VkPhysicalDevice physical, VkPhysicalDeviceFeatures *features);
int ks_scene_create(vk_scene **out, VkPhysicalDevice physical, VkDevice device, VkRenderPass show_pass, char *err,
                    size_t size);
void ks_scene_destroy(vk_scene *s);
int32_t ks_scene_scale(const vk_scene *s);
int ks_scene_set_scale(vk_scene *s, int32_t scale, char *err, size_t size);
// Stages changed pixels and the vertices; the device must be idle with
// respect to the scene's buffers. What was staged counts as copied once
// ks_scene_record records it for the same list; a prepare without a record
// is staged again by the next prepare.
int ks_scene_prepare(vk_scene *s, const frame_list *list, char *err, size_t size);
void ks_scene_record(vk_scene *s, VkCommandBuffer cb, const frame_list *list);
void ks_scene_read_layer1(vk_scene *s);
// which non-zero: the screen image; 0: the scene image.
void ks_scene_record_readback(vk_scene *s, VkCommandBuffer cb, int32_t which);
// Inside an open window pass; nothing without a show pipeline.
void ks_scene_record_show(vk_scene *s, VkCommandBuffer cb, uint32_t width, uint32_t height, float aspect,
                          const frame_list *list, int32_t filter, int32_t turn);
uint8_t *ks_scene_read(vk_scene *s, int32_t *width, int32_t *height);
