#include "stage_art/stage_pictures.h"

namespace stage_art {

Pictures modal_abandon_art()
{
    return {};
}

}  // namespace stage_art
