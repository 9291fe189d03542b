// Small Vulkan helpers shared by the renderer and the scene.
// Vulkan info records are filled as {sType} and then field by field.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

#include "render/ks_vk_util.h"

// Tests each type index as a bit of the mask: with bits = 6 (binary 110), type 0 is skipped and
// types 1 and 2 are checked in order. Extra property flags don't rule a type out.
int ks_vk_memory_type(VkPhysicalDevice physical, uint32_t bits, VkMemoryPropertyFlags want) {
    VkPhysicalDeviceMemoryProperties props;
    vkGetPhysicalDeviceMemoryProperties(physical, &props);
    for (uint32_t i = 0; i < props.memoryTypeCount; i++)
        if ((bits >> i & 1) && (props.memoryTypes[i].propertyFlags & want) == want) return (int)i;
    return -1;
}

VkShaderModule ks_vk_module_make(VkDevice device, const uint32_t *code, size_t bytes) {
    VkShaderModuleCreateInfo ci = {VK_STRUCTURE_TYPE_SHADER_MODULE_CREATE_INFO};
    // Counted in bytes although pCode points to 32-bit words, so it must be a multiple of 4.
    ci.codeSize = bytes;
    ci.pCode = code;
    // The result code is dropped, so a failure reaches the caller only as this null handle.
    VkShaderModule m = VK_NULL_HANDLE;
    vkCreateShaderModule(device, &ci, nullptr, &m);
    return m;
}

void ks_vk_image_barrier(VkCommandBuffer cb, VkImage image, VkImageLayout from, VkImageLayout to,
                         VkAccessFlags src_access, VkAccessFlags dst_access, VkPipelineStageFlags src_stage,
                         VkPipelineStageFlags dst_stage) {
    VkImageMemoryBarrier b = {VK_STRUCTURE_TYPE_IMAGE_MEMORY_BARRIER};
    b.srcAccessMask = src_access;
    b.dstAccessMask = dst_access;
    // Must be the image's current layout, or UNDEFINED, which lets the old contents be lost.
    b.oldLayout = from;
    b.newLayout = to;
    b.srcQueueFamilyIndex = b.dstQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
    b.image = image;
    // Colour aspect, mip level 0, layer 0.
    b.subresourceRange = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
    vkCmdPipelineBarrier(cb, src_stage, dst_stage, 0, 0, nullptr, 0, nullptr, 1, &b);
}
