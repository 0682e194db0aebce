#include "stage_art/stage_pictures.h"

namespace stage_art {

Pictures bot_face_art()
{
    return {};
}

}  // namespace stage_art
