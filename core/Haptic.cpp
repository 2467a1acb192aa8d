/*
 * Flips the stored haptic setting, then runs ShowOnEvery for this type.
 */
#include "core/Haptic.h"

#include "core/Data.h"

bool Haptic::IsOn() const {
    return Data::Haptic();
}

void Haptic::Hapticer() {
    Data::SetHaptic(!Data::Haptic());
    ShowOnEvery<Haptic>();
}
