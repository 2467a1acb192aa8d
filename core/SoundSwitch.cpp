#include "core/SoundSwitch.h"

#include "core/Data.h"
#include "core/Sounds.h"

bool SoundSwitch::IsOn() const {
    return Data::Sound();
}

void SoundSwitch::Toggle() {
    Data::SetSound(!Data::Sound());
    // Switching on answers with a tap, so the player hears it works.
    Sounds::Play(Sfx::ShopTap);
    ShowOnEvery<SoundSwitch>();
}
