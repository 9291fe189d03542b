// The ending texts' scripts: the first fighter's scene 1 is the console's
// (ending texts 1, 2 and 3 for 212 frames each, then the text cleared); in
// every other scene each fighter shows ending text 1, then text 2, and then
// clears the text until the ending starts another scene. Placeholder scripts.
#include "efff9.h"

static const s16 end_txt_scene[6] = {1, 180, 2, 180, 0, -1};
static const s16 end_txt_first_scene1[8] = {1, 212, 2, 212, 3, 212, 0, -1};
static const s16 *const end_txt_first[END_TXT_SCENES] = {end_txt_scene, end_txt_first_scene1, end_txt_scene,
                                                         end_txt_scene, end_txt_scene,        end_txt_scene,
                                                         end_txt_scene, end_txt_scene};
static const s16 *const end_txt_scenes[END_TXT_SCENES] = {end_txt_scene, end_txt_scene, end_txt_scene,
                                                          end_txt_scene, end_txt_scene, end_txt_scene,
                                                          end_txt_scene, end_txt_scene};
const s16 *const *const txt_no_tbl[20] = {
    end_txt_first,  end_txt_scenes, end_txt_scenes, end_txt_scenes, end_txt_scenes,
    end_txt_scenes, end_txt_scenes, end_txt_scenes, end_txt_scenes, end_txt_scenes,
    end_txt_scenes, end_txt_scenes, end_txt_scenes, end_txt_scenes, end_txt_scenes,
    end_txt_scenes, end_txt_scenes, end_txt_scenes, end_txt_scenes, end_txt_scenes,
};
