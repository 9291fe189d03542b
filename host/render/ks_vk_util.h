// Small Vulkan helpers shared by the renderer (device, swapchain, canvas) and
// the scene, so both pick memory, make shader modules and move image layouts
// the same way.
#pragma once
#include <stddef.h>
#include <stdint.h>
#include <vulkan/vulkan.h>

// Index of the first memory type allowed by `bits` that has every flag of
// `want`, or -1 when none has.
int ks_vk_memory_type(VkPhysicalDevice physical, uint32_t bits, VkMemoryPropertyFlags want);

// A shader module from SPIR-V words; VK_NULL_HANDLE when the device refuses it.
VkShaderModule ks_vk_module_make(VkDevice device, const uint32_t *code, size_t bytes);

// Records a layout change of the whole single-level colour image.
void ks_vk_image_barrier(VkCommandBuffer cb, VkImage image, VkImageLayout from, VkImageLayout to,
                         VkAccessFlags src_access, VkAccessFlags dst_access, VkPipelineStageFlags src_stage,
                         VkPipelineStageFlags dst_stage);
