#pragma once
// Rays are shared with the cameras; they live with the math types.
#include "platform/math/Ray.h"
