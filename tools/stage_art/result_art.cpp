#include "stage_art/stage_pictures.h"

namespace stage_art {

Pictures result_art()
{
    return {};
}

}  // namespace stage_art
