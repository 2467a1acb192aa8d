/*
 * Plays the result screen for one level: Lose pops the title, updates the level strip through
 * Strip and picks the picture set that Fill animates. The first picture's tween in Fill drives
 * what follows, starting CountRoutine for the percentage and, when the set is full, Completion,
 * which sends the pictures to their places and writes their stats. Fill and Completion read
 * _winPiece, so Lose has to choose the set before either runs.
 */
#include "rewards/NLosePanel.h"

#include <cmath>

#include "platform/tween/Tweens.h"
#include "platform/ui/UiTweens.h"

using engine::Ease;
using engine::Ref;
using engine::Tweens;
using engine::UiTweens;

void NLosePanel::VisitFields(engine::FieldVisitor& v) {
    FIELD(v, levelIcons);
    FIELD(v, levelIconLines);
    FIELD(v, nextLevelIcon);
    FIELD(v, nextLevelBossIcon);
    FIELD(v, youWinText);
    FIELD(v, levelText);
    FIELD(v, nextButton);
    FIELD(v, pieces);
    FIELD(v, pieceComplete);
    FIELD(v, pieceNames);
    FIELD(v, pieceHps);
    FIELD(v, pieceDmgs);
    FIELD(v, piecesImagePos);
    FIELD(v, pieceRateText);
    FIELD(v, _isRate);
}

void NLosePanel::Lose(int level) {
    if (transform().childCount() > 0) transform().GetChild(0)->gameObject().SetActive(true);
    Strip(level % 5);
    if (youWinText) {
        youWinText->transform().SetLocalScale(engine::Vector3::zero());
        Tweens::Scale(youWinText->transform(), 1.0f, 1.0f).SetEase(Ease::OutElastic).SetDelay(0.5f);
    }
    // Two levels share a set: level 6 gives set 3 filled to 0.5, level 7 the same set filled to 1.
    // The sign is tested separately because -1 / 2 is 0 and would pass as a valid set.
    const size_t set = static_cast<size_t>(level / 2);
    if (level >= 0 && set < pieces.size()) {
        _winPiece = pieces[set];
        if (_winPiece.pieces) _winPiece.pieces->SetActive(true);
        Fill(level % 2 != 0 ? 1.0f : 0.5f);
    } else {
        if (pieceRateText) pieceRateText->gameObject().SetActive(false);
        _isRate = false;
    }
    // With a set to show, the button waits 6 s, past the fill (3 s delay plus 1 s) and the 1 s
    // pause before Completion.
    if (nextButton) Tweens::MoveY(*nextButton, 250.0f, 1.0f).SetDelay(_isRate ? 6.0f : 2.5f);
    if (levelText) levelText->SetText("Level {0}", level + 1);
}

void NLosePanel::Strip(int c) {
    auto icon = [this](int i) -> engine::Image* {
        return i >= 0 && static_cast<size_t>(i) < levelIcons.size() ? levelIcons[i].Get() : nullptr;
    };
    auto line = [this](int i) -> engine::Image* {
        return i >= 0 && static_cast<size_t>(i) < levelIconLines.size() ? levelIconLines[i].Get()
                                                                        : nullptr;
    };
    if (c > 0) {
        for (int i = 0; i < c; ++i) {
            if (engine::Image* ic = icon(i)) ic->SetEnabled(true);
            if (engine::Image* ln = line(i)) ln->SetFillAmount(1);
        }
        if (engine::Image* popped = icon(c - 1)) {
            popped->transform().SetLocalScale(engine::Vector3::zero());
            Tweens::Scale(popped->transform(), 1.0f, 1.0f).SetEase(Ease::OutElastic);
        }
        if (engine::Image* ln = line(c - 1)) {
            // The loop above filled this line; it is emptied again so the last stretch can be seen
            // growing.
            ln->SetFillAmount(0);
            UiTweens::Fill(*ln, 1.0f, 1.0f);
        }
    }
    if (engine::Image* next = icon(c)) {
        next->SetEnabled(true);
        next->SetSprite(c == 4 ? nextLevelBossIcon : nextLevelIcon);
        next->transform().SetLocalScale(engine::Vector3::zero());
        Tweens::Scale(next->transform(), 1.0f, 1.0f).SetEase(Ease::OutElastic).SetDelay(1.5f);
    }
}

void NLosePanel::Fill(float f) {
    if (pieceRateText) pieceRateText->SetText("%{0}", std::trunc((f - 0.5f) * 100.0f));
    Ref<NLosePanel> self(this);
    bool first = true;
    for (WinPiece& piece : _winPiece.winPieces) {
        engine::Image* img = piece.image.Get();
        if (!img) continue;
        img->SetFillAmount(f - 0.5f);
        engine::Tween t = UiTweens::Fill(*img, f, 1.0f).SetEase(Ease::Linear).SetDelay(3.0f);
        // Only the first existing picture carries the callbacks, so the count and Completion run
        // once however many pictures there are.
        if (!first) continue;
        first = false;
        t.OnStart([self, f] {
            if (self) self->StartCoroutine(self->CountRoutine(f));
        });
        t.OnComplete([self, f] {
            if (self && f == 1.0f)
                Tweens::DelayedCall(1.0f, [self] {
                    if (self) self->Completion();
                }).SetTarget(self.Get());
        });
    }
}

engine::Routine NLosePanel::CountRoutine(float f) {
    for (int v = static_cast<int>(std::trunc((f - 0.5f) * 100.0f));
         static_cast<float>(v) <= f * 100.0f; ++v) {
        if (pieceRateText) pieceRateText->SetText("%{0}", v);
        co_await engine::WaitForSeconds{0.01f};
    }
}

void NLosePanel::Completion() {
    if (pieceRateText) pieceRateText->gameObject().SetActive(false);
    Ref<NLosePanel> self(this);
    for (size_t i = 0; i < _winPiece.winPieces.size(); ++i) {
        engine::Image* img = _winPiece.winPieces[i].image.Get();
        if (!img) continue;
        const float d = static_cast<float>(i) * 0.5f;
        if (i < piecesImagePos.size() && piecesImagePos[i]) {
            Tweens::Move(img->transform(), piecesImagePos[i]->position(), 1.0f)
                .SetDelay(d)
                .OnComplete([self] {
                    if (self && self->pieceComplete) self->pieceComplete->SetActive(true);
                });
        }
        Tweens::Rotate(img->transform(), engine::Vector3::zero(), 1.0f).SetDelay(d);
        if (engine::Transform* parent = img->transform().parent())
            if (auto* parentImage = parent->GetComponent<engine::Image>())
                parentImage->SetEnabled(false);
        Tweens::Scale(img->transform(), 0.75f, 1.0f).SetDelay(d);
    }
    // A separate loop, since the one above skips pieces without a picture and their stats still
    // have to be written.
    for (size_t i = 0; i < _winPiece.winPieces.size(); ++i) {
        const PartData* part = _winPiece.winPieces[i].data.Get();
        if (!part) continue;
        if (i < pieceNames.size() && pieceNames[i]) pieceNames[i]->SetText(part->_name);
        if (i < pieceHps.size() && pieceHps[i]) pieceHps[i]->SetText("{0:F0}", part->_health);
        if (i < pieceDmgs.size() && pieceDmgs[i]) pieceDmgs[i]->SetText("{0:F0}", part->_damage);
    }
}
