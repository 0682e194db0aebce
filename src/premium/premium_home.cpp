// The home as the premium screens see it; its signal needs the meta-object made here.
#include "premium/premium_home.h"
