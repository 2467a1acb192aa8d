/*
 * Sets DontAllowBuy on a CaseBlocker2D when its collider enters this trigger and clears it on
 * exit, which makes CanPlaced refuse the drop; colliders not tagged BodyPart are ignored.
 */
#include "crafting/Case2DOutBlocker.h"

#include "crafting/CaseBlocker2D.h"
#include "platform/core/GameObject.h"

namespace {

CaseBlocker2D* BlockerOf(engine::Collider2D& other) {
    if (!other.gameObject().CompareTag("BodyPart")) return nullptr;
    return other.gameObject().GetComponent<CaseBlocker2D>();
}

}  // namespace

void Case2DOutBlocker::OnTriggerEnter2D(engine::Collider2D& other) {
    if (CaseBlocker2D* b = BlockerOf(other)) b->DontAllowBuy = true;
}

void Case2DOutBlocker::OnTriggerExit2D(engine::Collider2D& other) {
    if (CaseBlocker2D* b = BlockerOf(other)) b->DontAllowBuy = false;
}
