#include "stage_art/stage_pictures.h"

namespace stage_art {

Pictures foliage_art()
{
    return {};
}

}  // namespace stage_art
