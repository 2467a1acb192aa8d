/*
 * Shows a fight's result and the progress of the body parts being unlocked. Win switches the win
 * or fail objects, then runs Pieces, which loads the current parts through SpriteCreate and either
 * animates them with PiecesFill or shows them still with LosePiecesFill. A fill that reaches 1
 * leads to PieceComplete and its BackgroundRoutine. Data::ActiveSiluete holds the index of the
 * first part shown, and _isRate, cleared when no part is left, sets how long the next button
 * waits.
 */
#include "rewards/WinPanel.h"

#include <cmath>
#include <string>

#include "core/Data.h"
#include "fight/FightLog.h"
#include "fight/FightSummary.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/Material.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/UiTweens.h"
#include "rewards/WatchAgain.h"

using engine::Ref;
using engine::Tweens;
using engine::UiTweens;

void WinPanel::VisitFields(engine::FieldVisitor& v) {
    FIELD(v, levelTextObj);
    FIELD(v, winObj);
    FIELD(v, failedObj);
    FIELD(v, levelText);
    FIELD(v, nextButton);
    FIELD(v, retryButton);
    FIELD(v, bodyPartData);
    FIELD(v, pieceComplete);
    FIELD(v, bgImages);
    FIELD(v, bgActiveSprite);
    FIELD(v, pieceImages);
    FIELD(v, siluetePieceImages);
    FIELD(v, pieceNames);
    FIELD(v, pieceHps);
    FIELD(v, pieceDmgs);
    FIELD(v, piecesImagePos);
    FIELD(v, pieceRateText);
    FIELD(v, newItemPanel);
    FIELD(v, summaryText);
    FIELD(v, watchAgain);
    FIELD(v, _isRate);
}

void WinPanel::Win(bool win) {
    const int s = Data::LevelShow();
    isForLose = !win;
    if (winObj) winObj->SetActive(win);
    if (failedObj) failedObj->SetActive(!win);
    if (levelTextObj) levelTextObj->SetActive(false);
    if (transform().childCount() > 0) transform().GetChild(0)->gameObject().SetActive(true);

    if (engine::GameObject* heading = win ? winObj.Get() : failedObj.Get()) YouWinAnim(*heading);
    Pieces(s - 1, win);
    // Has to follow Pieces, because SpriteCreate may clear _isRate, which sets the delay here.
    NextButtonAnim(win);
    if (levelText) levelText->SetText("Level {0}", s);
    const FightLog* log = FightLog::Current();
    if (summaryText) summaryText->SetText(log ? FightSummaryText(log->last()) : std::string());
    if (watchAgain) watchAgain->SetActive(WatchAgain::Offered());
}

void WinPanel::YouWinAnim(engine::GameObject& heading) {
    heading.transform().SetLocalScale(engine::Vector3::zero());
    Tweens::Scale(heading.transform(), 1.4f, 1.0f).SetEase(engine::Ease::OutElastic).SetDelay(0.5f);
}

// Parts fill over two wins. Shown level 7 gives n = 6 and fills to half; level 8 gives n = 7,
// fills to the end and moves the index on by 2. A loss shows the fill already earned: 0.5 on an
// odd n, otherwise 0.
void WinPanel::Pieces(int n, bool won) {
    // Loaded before the index moves, so the pictures stay on the parts being completed.
    SpriteCreate();
    const bool odd = n % 2 != 0;
    if (won) {
        if (odd) {
            PiecesFill(1.0f);
            Data::SetActiveSiluete(Data::ActiveSiluete() + 2);
        } else {
            PiecesFill(0.5f);
        }
    } else {
        LosePiecesFill(odd ? 0.5f : 0.0f);
    }
}

void WinPanel::SpriteCreate() {
    // Without a part list the reference holds an empty vector, so slot 0 takes the nothing-left
    // branch below.
    const auto& datas = bodyPartData ? bodyPartData->Datas : std::vector<Ref<PartData>>{};
    for (size_t i = 0; i < pieceImages.size(); ++i) {
        const size_t k = static_cast<size_t>(Data::ActiveSiluete()) + i;
        // Later slots would be past the end too, hence the return. Only a miss on slot 0 means
        // that no part is left; with one part remaining, slot 1 keeps what it showed before.
        if (k >= datas.size()) {
            if (i == 0) {
                if (pieceComplete) pieceComplete->SetActive(false);
                if (newItemPanel) newItemPanel->SetActive(false);
                _isRate = false;
            }
            return;
        }
        const PartData* part = datas[k].Get();
        if (!part) {
            engine::Log::Info("Win Piece : " + std::to_string(i) + ". Data is null");
            continue;
        }
        if (engine::Image* img = pieceImages[i].Get()) {
            img->SetSprite(part->icon);
            img->SetFillMethod(part->fillMethod);
        }
        if (i < siluetePieceImages.size() && siluetePieceImages[i])
            siluetePieceImages[i]->SetSprite(part->siluete);
        if (i < pieceNames.size() && pieceNames[i]) pieceNames[i]->SetText(part->_name);
        // The label shows twice the stored health, so 15 reads 30; damage below is shown as
        // stored.
        if (i < pieceHps.size() && pieceHps[i])
            pieceHps[i]->SetText("{0:F0}", 2.0f * part->_health);
        if (i < pieceDmgs.size() && pieceDmgs[i]) pieceDmgs[i]->SetText("{0:F0}", part->_damage);
    }
}

// Animates the half just won: f = 1 runs from 0.5 to 1 and the label from 50 to 100, f = 0.5 runs
// from 0. One picture's tween carries the callbacks, so the count and PieceComplete start once.
void WinPanel::PiecesFill(float f) {
    if (pieceRateText) pieceRateText->SetText("%{0}", std::trunc((f - 0.5f) * 100.0f));
    Ref<WinPanel> self(this);
    bool first = true;
    for (auto& piece : pieceImages) {
        engine::Image* img = piece.Get();
        if (!img) continue;
        img->SetFillAmount(f - 0.5f);
        engine::Tween t =
            UiTweens::Fill(*img, f, 0.85f).SetEase(engine::Ease::Linear).SetDelay(0.75f);
        if (!first) continue;
        first = false;
        // The percentage counts while the pictures fill; both start after the same delay.
        t.OnStart([self, f] {
            if (!self) return;
            Ref<engine::TextLabel> label = self->pieceRateText;
            Tweens::Float((f - 0.5f) * 100.0f, f * 100.0f, 1.0f, [label](float v) {
                if (label) label->SetText("%{0}", static_cast<int>(std::trunc(v)));
            }).SetTarget(self.Get());
        });
        t.OnComplete([self, f] {
            // The exact comparison holds because Pieces passes the literals 1.0f and 0.5f.
            if (self && f == 1.0f)
                Tweens::DelayedCall(0.75f, [self] {
                    if (self) self->PieceComplete();
                }).SetTarget(self.Get());
        });
    }
}

void WinPanel::LosePiecesFill(float f) {
    SpriteCreate();
    if (pieceRateText) pieceRateText->SetText("%{0}", std::trunc(f * 100.0f));
    for (auto& piece : pieceImages)
        if (piece) piece->SetFillAmount(f);
}

void WinPanel::PieceComplete() {
    if (pieceRateText) pieceRateText->gameObject().SetActive(false);
    Ref<WinPanel> self(this);
    for (size_t i = 0; i < pieceImages.size(); ++i) {
        engine::Image* picture = pieceImages[i].Get();
        if (!picture) continue;
        if (picture->transform().childCount() > 0) {
            if (auto* cover = picture->transform().GetChild(0)->GetComponent<engine::Image>()) {
                Ref<engine::Image> pic(picture);
                // The index sets the fade's length: none for picture 0, 0.5 s for picture 1. The
                // mask goes off once the cover is clear.
                UiTweens::FadeGraphic(*cover, 0.0f, static_cast<float>(i) * 0.5f).OnComplete([pic] {
                    if (!pic) return;
                    if (auto* mask = pic->GetComponent<engine::Mask>()) mask->SetEnabled(false);
                });
            }
        }
        if (i < siluetePieceImages.size() && siluetePieceImages[i]) {
            engine::Image* silhouette = siluetePieceImages[i].Get();
            if (engine::Transform* parent = silhouette->transform().parent();
                parent && i < piecesImagePos.size() && piecesImagePos[i]) {
                engine::Tween move =
                    Tweens::Move(*parent, piecesImagePos[i]->position(), 0.85f).SetDelay(1.5f);
                // The second piece's move, 1.5 s in, is what activates the completion object, so
                // slot 1 needs a silhouette and a target.
                if (i == 1) {
                    move.OnStart([self] {
                        if (self && self->pieceComplete) self->pieceComplete->SetActive(true);
                    });
                }
            }
            silhouette->SetEnabled(false);
        }
        if (i < bgImages.size() && bgImages[i]) {
            engine::Image& bg = *bgImages[i];
            Ref<engine::Image> bgRef(&bg);
            UiTweens::FadeGraphic(bg, 0.5f, 0.5f).OnComplete([bgRef] {
                if (bgRef) UiTweens::FadeGraphic(*bgRef, 1.0f, 0.5f).SetDelay(0.5f);
            });
        }
        StartCoroutine(BackgroundRoutine());
    }
}

engine::Routine WinPanel::BackgroundRoutine() {
    // Matches the 0.5 s fade in PieceComplete, so the sprite is swapped while the backgrounds are
    // at their faintest.
    co_await engine::WaitForSeconds{0.5f};
    if (!bgImages.empty() && bgImages[0]) {
        if (engine::Material* mat = bgImages[0]->material()) {
            mat->SetFloat("_ShineLocation", 0);
            Ref<engine::Image> bg = bgImages[0];
            Tweens::Float(0, 1, 1.0f, [bg](float v) {
                if (bg && bg->material()) bg->material()->SetFloat("_ShineLocation", v);
            }).SetTarget(bg.Get());
        }
    }
    for (auto& bg : bgImages)
        if (bg) bg->SetSprite(bgActiveSprite);
    co_await engine::WaitForSeconds{1.75f};
    // Reached after 2.25 s, when the object activated at 1.5 s is there to fade in.
    if (pieceComplete) {
        if (auto* group = pieceComplete->GetComponent<engine::CanvasGroup>())
            UiTweens::Fade(*group, 1.0f, 1.0f);
    }
}

void WinPanel::NextButtonAnim(bool won) {
    const float y = ButtonTargetY(engine::Screen::height());
    if (!won) {
        if (retryButton) Tweens::MoveY(*retryButton, y, 1.0f).SetDelay(1.5f);
        return;
    }
    // A full fill ends at 1.6 s and PieceComplete begins at 2.35 s, so 3 s lets both happen first.
    if (nextButton) Tweens::MoveY(*nextButton, y, 1.0f).SetDelay(_isRate ? 3.0f : 1.75f);
}
