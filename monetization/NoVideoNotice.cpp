/*
 * Fades a notice in, holds it and fades it out through one canvas group. Awake has to run first,
 * as it registers the instance and finds or adds the group that Show needs.
 */
#include "monetization/NoVideoNotice.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiTweens.h"

void NoVideoNotice::Awake() {
    Instance = this;
    _group = GetComponent<engine::CanvasGroup>();
    if (!_group) _group = gameObject().AddComponent<engine::CanvasGroup>();
    // A notice, never a button: it must not swallow the next tap on what lies under it.
    _group->SetAlpha(0);
    _group->SetInput(false);
}

void NoVideoNotice::Show() {
    engine::CanvasGroup* group = _group.Get();
    if (!group) return;
    // Stops an earlier run, so that its fade-out does not work against this fade-in.
    engine::Tweens::Kill(group);
    // Stays true through both fades and the hold: 0.2 + 1.5 + 0.2 = 1.9 seconds with the defaults.
    _showing = true;
    engine::Ref<NoVideoNotice> self(this);
    engine::UiTweens::Fade(*group, 1, fadeSeconds).OnComplete([self] {
        if (!self || !self->_group) return;
        engine::UiTweens::Fade(*self->_group, 0, self->fadeSeconds)
            .SetDelay(self->holdSeconds)
            .OnComplete([self] {
                if (self) self->_showing = false;
            });
    });
}

void NoVideoNotice::ShowNoVideo() {
    engine::Log::Info("no video right now");
    if (NoVideoNotice* notice = Instance.Get())
        notice->Show();
    else
        engine::Log::Warning("NoVideoNotice: this scene has no notice to show");
}
