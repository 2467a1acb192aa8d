/*
 * Checks the point arithmetic of crafting: choosing the nearest point, measuring against the
 * body's box, and recording which points a placement takes. Queries work on the body the base
 * fixture lays out, while taken points go into static lists of CraftLib, so those are emptied
 * before a test runs. Indexes follow x, from 0 at -1.5 to 3 at 1.5.
 */
#include <gtest/gtest.h>

#include "crafting/Body2D.h"
#include "crafting/CraftLib.h"
#include "tests/crafting/CraftFixture.h"

using engine::GameObject;
using engine::Vector3;

namespace {

class CraftLibTest : public CraftFixture {
  protected:
    CraftLibTest() {
        CraftLib::MidPoints.clear();
        CraftLib::RightPoints.clear();
    }
    engine::Transform& Dragged(Vector3 at) {
        auto* go = GameObject::Create("Dragged");
        go->transform().SetPosition(at);
        return go->transform();
    }
};

TEST_F(CraftLibTest, NearestPointUsesTheFamilyOfThePartAndTiesKeepTheLowerIndex) {
    PartData* head = Record(PartTypes::Head);
    PartData* legs = Record(PartTypes::Legs);
    // Exactly between middle points 1 and 2.
    EXPECT_EQ(CraftLib::GetPlacePointIndex(*body, Dragged({0, 1, 0}), *head), 1);
    // Point 2 at x 0.5 is 0.4 away, point 1 at x -0.5 is 0.6 away.
    EXPECT_EQ(CraftLib::GetPlacePointIndex(*body, Dragged({0.1f, 1, 0}), *head), 2);
    EXPECT_EQ(CraftLib::GetPlacePointIndex(*body, Dragged({1.4f, -1, -1}), *legs), 3);
    // With no point within reach the result is -1, not the nearest index.
    EXPECT_EQ(CraftLib::GetPlacePointIndex(*body, Dragged({5000, 0, 0}), *legs), -1);
}

TEST_F(CraftLibTest, CloseWithinPointSevenOfTheSurfaceTowardsTheCentre) {
    // The box's top face is at y = 1; the centre lies straight below.
    EXPECT_TRUE(CraftLib::IsClose(*body, {0, 1.7f, 0}));
    // This is 0.9 above the top face, past the 0.7 limit.
    EXPECT_FALSE(CraftLib::IsClose(*body, {0, 1.9f, 0}));
    // On the surface, where side points lie, and inside the body.
    EXPECT_TRUE(CraftLib::IsClose(*body, {0.5f, 0.2f, -1}));
    EXPECT_TRUE(CraftLib::IsClose(*body, {0.5f, 0.2f, 0}));
}

TEST_F(CraftLibTest, ClosestPointHitsTheSurfaceOrFallsBackToTheBox) {
    // Aimed at the centre, the ray meets the top face a third of the way in.
    const Vector3 p{0.3f, 1.5f, 0.2f};
    const Vector3 hit = CraftLib::ClosestPoint(*body, p, true);
    // On the way to the centre y falls from 1.5 to 1, so x and z keep two thirds of their value:
    // 0.3 becomes 0.2.
    EXPECT_NEAR(hit.x, 0.2f, 1e-3);
    EXPECT_NEAR(hit.y, 1, 1e-3);
    EXPECT_NEAR(hit.z, 0.2f / 1.5f, 1e-3);
    // The old system ignores the ray: the bounds' nearest point, even though the ray would hit.
    const Vector3 onBox = CraftLib::ClosestPoint(*body, p, false);
    EXPECT_NEAR(onBox.x, 0.3f, 1e-4);
    EXPECT_NEAR(onBox.y, 1, 1e-4);
    EXPECT_NEAR(onBox.z, 0.2f, 1e-4);
    // Too far for the ray: the nearest point of the box.
    const Vector3 far = CraftLib::ClosestPoint(*body, {3, 5, 0}, true);
    EXPECT_NEAR(far.x, 2, 1e-4);
    EXPECT_NEAR(far.y, 1, 1e-4);
}

TEST_F(CraftLibTest, MiddleBlockHoldsThreePointsAndRightBlockTwo) {
    // The returned list starts with the chosen index, followed by that index again and its two
    // neighbours.
    const std::vector<int> mid = CraftLib::BlockPoints(true, *body, 2);
    EXPECT_EQ(mid, (std::vector<int>{2, 2, 1, 3}));
    EXPECT_EQ(CraftLib::MidPoints, (std::vector<int>{2, 1, 3}));

    const std::vector<int> right = CraftLib::BlockPoints(false, *body, 1);
    // The right block still returns neighbour 2, yet only 1 and 0 are recorded as taken.
    EXPECT_EQ(right, (std::vector<int>{1, 1, 0, 2}));
    EXPECT_EQ(CraftLib::RightPoints, (std::vector<int>{1, 0}));
    // Here true selects the right list, whereas true in BlockPoints selects the middle one. Index
    // 2 is therefore free on the right although the middle holds it.
    EXPECT_FALSE(CraftLib::IsCanPlaceByIndex(0, true));
    EXPECT_TRUE(CraftLib::IsCanPlaceByIndex(2, true));
    EXPECT_FALSE(CraftLib::IsCanPlaceByIndex(3, false));
}

TEST_F(CraftLibTest, OverlappingPlacementsAreHeldAsAMultiset) {
    CraftLib::BlockPoints(true, *body, 1);  // 1, 0, 2
    CraftLib::BlockPoints(true, *body, 2);  // 2, 1, 3
    EXPECT_EQ(std::count(CraftLib::MidPoints.begin(), CraftLib::MidPoints.end(), 1), 2);
    EXPECT_EQ(std::count(CraftLib::MidPoints.begin(), CraftLib::MidPoints.end(), 2), 2);
}

TEST_F(CraftLibTest, PointPositionsAndBodyDepthComeFromTheFirstFamilies) {
    EXPECT_EQ(CraftLib::GetMidPointFromIndex(*body, 3), (Vector3{1.5f, 1, 0}));
    EXPECT_EQ(CraftLib::GetRightPointFromIndex(*body, 0), (Vector3{-1.5f, -1, -1}));
    EXPECT_EQ(CraftLib::GetLeftPointFromIndex(*body, 0), (Vector3{-1.5f, -1, 1}));
    // Legs take their depth from the right row at z -1, the tail from the middle row at z 0.
    EXPECT_FLOAT_EQ(CraftLib::GetBodyZ(*body, *Record(PartTypes::Legs)), -1);
    EXPECT_FLOAT_EQ(CraftLib::GetBodyZ(*body, *Record(PartTypes::Tail)), 0);
}

TEST_F(CraftLibTest, BestSnapPointOnlyWithinReach) {
    auto* go = GameObject::Create("Silhouette");
    auto* flat = go->AddComponent<Body2D>();
    for (Vector3 p : {Vector3{4, 0, 0}, Vector3{0, 4, 0}, Vector3{-4, 0, 0}}) {
        auto* point = GameObject::Create("P", &go->transform());
        point->transform().SetPosition(p);
        flat->Points.push_back(&point->transform());
    }
    // The three points are exactly 4 away, which is already out of reach; moving up 0.2 brings the
    // second to 3.8.
    EXPECT_EQ(flat->GetBestPoint({0, 0, 0}), nullptr);
    EXPECT_EQ(flat->GetBestPoint({0, 0.2f, 0}), flat->Points[1].Get());
}

}  // namespace
