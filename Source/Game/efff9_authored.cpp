// The ending texts' scripts: for every fighter each scene shows ending text 1,
// then text 2, and then clears the text until the ending starts another
// scene. Placeholder scripts.
#include "efff9.h"

static const s16 end_txt_scene[6] = {1, 180, 2, 180, 0, -1};
static const s16 *const end_txt_scenes[END_TXT_SCENES] = {end_txt_scene, end_txt_scene, end_txt_scene,
                                                          end_txt_scene, end_txt_scene, end_txt_scene,
                                                          end_txt_scene, end_txt_scene};
const s16 *const *const txt_no_tbl[20] = {
    end_txt_scenes, end_txt_scenes, end_txt_scenes, end_txt_scenes, end_txt_scenes,
    end_txt_scenes, end_txt_scenes, end_txt_scenes, end_txt_scenes, end_txt_scenes,
    end_txt_scenes, end_txt_scenes, end_txt_scenes, end_txt_scenes, end_txt_scenes,
    end_txt_scenes, end_txt_scenes, end_txt_scenes, end_txt_scenes, end_txt_scenes,
};
