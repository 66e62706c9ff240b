/*
 * Checks the basic geometric shapes: rays, planes, boxes and rectangles. The tests concentrate on
 * the edges, where rules are easily changed by accident: what counts as touching, what a miss
 * reports, and what zero or negative sizes do. Rays are normalised on construction, so the
 * distances in the plane and box tests are in world units.
 */
#include <gtest/gtest.h>

#include "engine/math/Bounds.h"
#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "tests/engine/math/MathExpect.h"

namespace {

using engine::Bounds;
using engine::Plane;
using engine::Ray;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;
using mathtest::Near;

TEST(Ray, DirectionIsNormalised) {
    Ray ray({1, 0, 0}, {0, 0, 10});
    EXPECT_EQ(ray.direction, Vector3::forward());
    EXPECT_TRUE(Near(ray.GetPoint(2.5f), {1, 0, 2.5f}));
    // A zero direction has no length to divide by and stays zero.
    EXPECT_EQ(Ray({0, 0, 0}, Vector3::zero()).direction, Vector3::zero());
}

TEST(Plane, DistancesAndSides) {
    // The normal comes first and is normalised, then a point on the plane. This is the plane y =
    // 1, so a point at height 4 is 3 above it.
    Plane ground(Vector3{0, 2, 0}, Vector3{0, 1, 0});
    EXPECT_EQ(ground.normal, Vector3::up());
    EXPECT_FLOAT_EQ(ground.GetDistanceToPoint({5, 4, -3}), 3.0f);
    EXPECT_FLOAT_EQ(ground.GetDistanceToPoint({5, -1, -3}), -2.0f);
    EXPECT_TRUE(ground.GetSide({0, 2, 0}));
    EXPECT_FALSE(ground.GetSide({0, 1, 0}));
    EXPECT_TRUE(ground.SameSide({0, 5, 0}, {9, 1.5f, 9}));
    EXPECT_FALSE(ground.SameSide({0, 5, 0}, {0, 0, 0}));
    EXPECT_TRUE(Near(ground.ClosestPointOnPlane({3, 7, 4}), {3, 1, 4}));
    Plane flipped = ground.flipped();
    EXPECT_FLOAT_EQ(flipped.GetDistanceToPoint({5, 4, -3}), -3.0f);
}

TEST(Plane, FromThreePointsUsesTheirOrder) {
    // Cross(b - a, c - a) with a=origin, b=forward, c=right is up.
    Plane p(Vector3{0, 1, 0}, Vector3{0, 1, 1}, Vector3{1, 1, 0});
    EXPECT_TRUE(Near(p.normal, Vector3::up()));
    EXPECT_NEAR(p.GetDistanceToPoint({0, 3, 0}), 2.0f, 1e-6f);
    // Points on one line give a zero cross product, so the plane is left without a normal.
    Plane degenerate(Vector3{0, 0, 0}, Vector3{1, 1, 1}, Vector3{2, 2, 2});
    EXPECT_EQ(degenerate.normal, Vector3::zero());
}

TEST(Plane, Raycast) {
    Plane ground(Vector3::up(), Vector3::zero());
    struct Case {
        Ray ray;
        bool hit;
        // Set on a miss as well: negative when the plane lies behind the ray, 0 when the ray runs
        // parallel to it.
        float enter;
    };
    // The direction (3, -4, 0) normalises to a fall of 0.8 per unit, so a height of 10 takes 12.5.
    // The last row shows that the plane is also hit from below.
    const Case cases[] = {
        {Ray({0, 10, 0}, {0, -1, 0}), true, 10.0f},  {Ray({0, 10, 0}, {3, -4, 0}), true, 12.5f},
        {Ray({0, 10, 0}, {0, 1, 0}), false, -10.0f}, {Ray({0, 10, 0}, {1, 0, 0}), false, 0.0f},
        {Ray({0, -3, 0}, {0, 1, 0}), true, 3.0f},
    };
    for (const Case& c : cases) {
        float enter = -99.0f;
        EXPECT_EQ(ground.Raycast(c.ray, enter), c.hit);
        EXPECT_NEAR(enter, c.enter, 1e-5f);
    }
}

TEST(Bounds, ShapeAndContainment) {
    // Takes the centre and the full size; extents are half of that.
    Bounds b({1, 2, 3}, {2, 4, 6});
    EXPECT_EQ(b.extents, Vector3(1, 2, 3));
    EXPECT_EQ(b.min(), Vector3(0, 0, 0));
    EXPECT_EQ(b.max(), Vector3(2, 4, 6));
    EXPECT_EQ(b.size(), Vector3(2, 4, 6));
    // The maximum corner belongs to the box.
    EXPECT_TRUE(b.Contains({2, 4, 6}));
    EXPECT_FALSE(b.Contains({2.01f, 4, 6}));
    b.Encapsulate(Vector3{-1, 5, 3});
    EXPECT_EQ(b.min(), Vector3(-1, 0, 0));
    EXPECT_EQ(b.max(), Vector3(2, 5, 6));
    // This box spans 9 to 11 in x, so only the maximum x has to grow.
    b.Encapsulate(Bounds({10, 0, 0}, {2, 2, 2}));
    EXPECT_EQ(b.max(), Vector3(11, 5, 6));
    b.SetMinMax({0, 0, 0}, {1, 1, 1});
    // The amount is added to the full size, half on each side, so 0 to 1 becomes -0.5 to 1.5.
    b.Expand(1.0f);
    EXPECT_EQ(b.min(), Vector3(-0.5f, -0.5f, -0.5f));
    // The other box begins at x = 1.5, exactly on the face, and touching counts. At 2.1 it begins
    // at 1.6 and misses.
    EXPECT_TRUE(b.Intersects(Bounds({2, 0, 0}, {1, 1, 1})));
    EXPECT_FALSE(b.Intersects(Bounds({2.1f, 0, 0}, {1, 1, 1})));
    EXPECT_EQ(b.ClosestPoint({5, 0.2f, -3}), Vector3(1.5f, 0.2f, -0.5f));
    // The point is 2 past the box in x and in z and level with it in y: 4 + 4 = 8.
    EXPECT_FLOAT_EQ(b.SqrDistance({3.5f, 0, 3.5f}), 8.0f);
    EXPECT_EQ(b.SqrDistance({0, 0, 0}), 0.0f);
}

TEST(Bounds, IntersectRay) {
    // Spans 9 to 11 in z and -1 to 1 in x and y.
    Bounds box({0, 0, 10}, {2, 2, 2});
    struct Case {
        Ray ray;
        bool hit;
        float distance;
    };
    // A ray starting inside hits at 0, and one running along a face at x = 1 still hits. The
    // slanted ray covers sqrt(1.01) units for each unit of z, so it meets the front face at 9
    // times that.
    const Case cases[] = {
        {Ray({0, 0, 0}, Vector3::forward()), true, 9.0f},
        {Ray({0, 0, 0}, Vector3::back()), false, 0.0f},
        {Ray({0, 0, 10}, Vector3::up()), true, 0.0f},
        {Ray({0, 5, 0}, Vector3::forward()), false, 0.0f},
        {Ray({1, 0, 0}, Vector3::forward()), true, 9.0f},
        {Ray({5, 0, 10}, Vector3::left()), true, 4.0f},
        {Ray({0, 0, 0}, {0.1f, 0, 1}), true, 9.0f * std::sqrt(1.01f)},
        {Ray({0, 0, 0}, {1, 0, 1}), false, 0.0f},
    };
    for (const Case& c : cases) {
        float distance = -1.0f;
        EXPECT_EQ(box.IntersectRay(c.ray, distance), c.hit)
            << c.ray.direction.x << " " << c.ray.direction.z;
        EXPECT_NEAR(distance, c.distance, 1e-4f);
    }
}

TEST(Rect, EdgesAndQueries) {
    Rect r(1, 2, 4, 6);
    EXPECT_EQ(r.xMax(), 5.0f);
    EXPECT_EQ(r.yMax(), 8.0f);
    EXPECT_EQ(r.center(), Vector2(3, 5));
    EXPECT_EQ(r.size(), Vector2(4, 6));
    EXPECT_TRUE(r.Contains({1, 2}));
    // Unlike Bounds, a Rect leaves out its maximum edges, so rectangles laid side by side do not
    // share points. The overlap test treats touching edges the same way.
    EXPECT_FALSE(r.Contains({5, 3}));
    EXPECT_TRUE(r.Overlaps(Rect(4, 7, 5, 5)));
    EXPECT_FALSE(r.Overlaps(Rect(5, 2, 1, 1)));
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 5, 8), r);
    // Moving the left edge keeps the right one in place, so the width grows from 4 to 5.
    r.SetXMin(0);
    EXPECT_EQ(r.width, 5.0f);
    EXPECT_EQ(r.xMax(), 5.0f);
    // Negative sizes describe the area from (1, 2) to (5, 8) backwards. Contains accepts points in
    // it only when the second argument allows inverted rectangles.
    Rect inverted(5, 8, -4, -6);
    EXPECT_FALSE(inverted.Contains({3, 5}));
    EXPECT_TRUE(inverted.Contains({3, 5}, true));
}

}  // namespace
