/*
 * Checks the course's triangle tests against tables of named shapes. The first half covers the
 * horizontal plane, where only x and z count: triangles, their boxes, segments and points. The
 * second half covers triangles in space, followed by the steps such a test is made of: intervals
 * along the common line, edge against edge, point in triangle and sorting. The functions are
 * called directly on plain values, so no world or frame is needed, and c.name tells which row of a
 * table failed.
 */
#include <gtest/gtest.h>

#include <string>

#include "course/Triangle.h"
#include "course/Triangle2DIntersection.h"
#include "course/Triangle3DIntersection.h"

namespace {

using engine::Vector3;
using Tarsel::LineSegment;
using Tarsel::Triangle;
using Tarsel::Triangle2DIntersection;
using Tarsel::Triangle3DIntersection;

// Flat triangles of the horizontal plane, given by x and z.
Triangle Flat(float ax, float az, float bx, float bz, float cx, float cz) {
    return Triangle(Vector3(ax, 0, az), Vector3(bx, 0, bz), Vector3(cx, 0, cz));
}

TEST(Triangle2DIntersectionTest, TrianglesOfTheHorizontalPlane) {
    struct Case {
        const char* name;
        Triangle a;
        Triangle b;
        bool expected;
    };
    // Two rows need more than crossing edges. With one triangle inside the other no edges meet, so
    // a corner has to be tested against the other triangle, and a single shared corner counts as
    // an intersection.
    const Case cases[] = {
        {"overlapping", Flat(0, 0, 0, 2, 2, 0), Flat(1, 1, 1, 3, 3, 1), true},
        {"sharing one corner", Flat(0, 0, 0, 1, 1, 0), Flat(1, 0, 2, 1, 2, 0), true},
        {"one inside the other", Flat(0, 0, 0, 10, 10, 0), Flat(1, 1, 1, 2, 2, 1), true},
        {"apart", Flat(0, 0, 0, 1, 1, 0), Flat(5, 5, 5, 6, 6, 5), false},
        {"boxes touch, triangles do not", Flat(0, 0, 0, 1, 1, 0), Flat(1, 1, 1, 2, 2, 1), false},
        // Heights are not read: one is a metre above the other.
        {"stacked", Flat(0, 0, 0, 2, 2, 0),
         Triangle(Vector3(0, 1, 0), Vector3(0, 1, 2), Vector3(2, 1, 0)), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Triangle2DIntersection::IsTriangleTriangleIntersecting(c.a, c.b), c.expected)
            << c.name;
    }
    // This is the pair from the row where the boxes touch. The boxes share the point (1, 1), but
    // the first triangle ends at x + z = 1, short of it. The box test can therefore rule a pair
    // out but never confirm one.
    EXPECT_TRUE(
        Triangle2DIntersection::IsIntersectingAABB(Flat(0, 0, 0, 1, 1, 0), Flat(1, 1, 1, 2, 2, 1)))
        << "touching boxes overlap";
}

TEST(Triangle2DIntersectionTest, SegmentsCrossWithTheirEndsButNeverWhenParallel) {
    struct Case {
        const char* name;
        LineSegment ab;
        LineSegment cd;
        bool expected;
    };
    // Parallel segments give false even where they overlap, here from x = 1 to 2, and a point
    // behaves the same way because it has no direction. In the row that falls short, the first
    // segment's line would meet the second at x = 2, but the segment ends at 1.
    const Case cases[] = {
        {"crossing",
         {Vector3(0, 0, 0), Vector3(2, 0, 2)},
         {Vector3(0, 0, 2), Vector3(2, 0, 0)},
         true},
        {"meeting at an end",
         {Vector3(0, 0, 0), Vector3(1, 0, 1)},
         {Vector3(1, 0, 1), Vector3(2, 0, 0)},
         true},
        {"parallel and overlapping",
         {Vector3(0, 0, 0), Vector3(2, 0, 0)},
         {Vector3(1, 0, 0), Vector3(3, 0, 0)},
         false},
        {"short of each other",
         {Vector3(0, 0, 0), Vector3(1, 0, 0)},
         {Vector3(2, 0, -1), Vector3(2, 0, 1)},
         false},
        {"a point",
         {Vector3(0, 0, 0), Vector3(0, 0, 0)},
         {Vector3(0, 0, 0), Vector3(1, 0, 0)},
         false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Triangle2DIntersection::AreLineSegmentsIntersecting(c.ab, c.cd), c.expected)
            << c.name;
    }
}

TEST(Triangle2DIntersectionTest, EdgesAndCornersAreInside) {
    const Vector3 p1(0, 0, 0);
    const Vector3 p2(0, 0, 2);
    const Vector3 p3(2, 0, 0);
    struct Case {
        Vector3 point;
        bool expected;
    };
    // The slanted edge is x + z = 2. The point (1, 1) lies on it and is inside, while 1.1 + 1.1 =
    // 2.2 is outside. The last point is 9 m up and still counts, since its height is not read.
    const Case cases[] = {
        {Vector3(0.5f, 0, 0.5f), true},  {Vector3(1, 0, 1), true},
        {Vector3(0, 0, 1), true},        {Vector3(2, 0, 0), true},
        {Vector3(1.1f, 0, 1.1f), false}, {Vector3(-0.1f, 0, 0), false},
        {Vector3(0.5f, 9, 0.5f), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Triangle2DIntersection::IsPointInTriangle(c.point, p1, p2, p3), c.expected)
            << c.point.x << ", " << c.point.z;
    }
    // A triangle without area holds nothing and does not fail.
    EXPECT_FALSE(Triangle2DIntersection::IsPointInTriangle(Vector3(0, 0, 0), p1, p1, p3));
}

TEST(Triangle3DIntersectionTest, TrianglesInSpace) {
    struct Case {
        const char* name;
        Vector3 v0, v1, v2, u0, u1, u2;
        bool expected;
    };
    // The rows separate the ways to an answer. Heights of 1, 2 and 3 lie on one side of the plane,
    // which settles the case at once. The triangle crossing beside has corners on both sides, so
    // only comparing where the two meet the common line shows that they miss. Coplanar pairs have
    // no such line and need a test within the plane.
    const Case cases[] = {
        {"a vertical one through a flat one", Vector3(0, 0, 0), Vector3(0, 0, 2), Vector3(2, 0, 0),
         Vector3(0.5f, -1, 0.5f), Vector3(0.5f, 1, 0.5f), Vector3(1.5f, 0, 0.5f), true},
        {"side by side", Vector3(0, 0, 0), Vector3(0, 0, 1), Vector3(1, 0, 0), Vector3(5, -1, 5),
         Vector3(5, 1, 5), Vector3(6, 0, 5), false},
        {"wholly above the other's plane", Vector3(0, 0, 0), Vector3(0, 0, 2), Vector3(2, 0, 0),
         Vector3(0, 1, 0), Vector3(0, 2, 1), Vector3(1, 3, 0), false},
        {"the plane crossed beside the triangle", Vector3(0, 0, 0), Vector3(0, 0, 1),
         Vector3(1, 0, 0), Vector3(3, -1, 3), Vector3(3, 1, 3), Vector3(4, 0, 3), false},
        {"coplanar and overlapping", Vector3(0, 0, 0), Vector3(0, 0, 2), Vector3(2, 0, 0),
         Vector3(0.5f, 0, 0.5f), Vector3(0.5f, 0, 3), Vector3(3, 0, 0.5f), true},
        {"coplanar, one inside the other", Vector3(0, 0, 0), Vector3(0, 0, 10), Vector3(10, 0, 0),
         Vector3(1, 0, 1), Vector3(1, 0, 2), Vector3(2, 0, 1), true},
        {"coplanar and apart", Vector3(0, 0, 0), Vector3(0, 0, 1), Vector3(1, 0, 0),
         Vector3(5, 0, 5), Vector3(5, 0, 6), Vector3(6, 0, 5), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Triangle3DIntersection::TriTriIntersect(c.v0, c.v1, c.v2, c.u0, c.u1, c.u2),
                  c.expected)
            << c.name;
        // The two triangles play different parts in the calculation, yet the answer must not
        // depend on which comes first.
        EXPECT_EQ(Triangle3DIntersection::TriTriIntersect(c.u0, c.u1, c.u2, c.v0, c.v1, c.v2),
                  c.expected)
            << c.name << " (the other way round)";
    }
}

TEST(Triangle3DIntersectionTest, CoplanarTrianglesHaveNoInterval) {
    // The arguments are three positions along the line, the three signed distances from the other
    // plane, and the products of the first distance with the second and the third. With zero
    // distances there is no crossing to measure, so no value is returned.
    EXPECT_FALSE(Triangle3DIntersection::ComputeIntervals(1, 2, 3, 0, 0, 0, 0, 0).has_value());
    // The vertex alone on its side of the plane leads: here vertex 2.
    const auto lone = Triangle3DIntersection::ComputeIntervals(1, 2, 5, 1, 1, -1, 1, -1);
    // The distances are 1, 1 and -1. The product 1 puts vertices 0 and 1 on the same side, which
    // leaves vertex 2 alone.
    ASSERT_TRUE(lone.has_value());
    EXPECT_FLOAT_EQ(lone->a, 5);
    // This is the position of vertex 0 less that of the lone vertex, times the lone vertex's
    // distance: (1 - 5) * -1 = 4. Below, x0 is the difference of their distances, -1 - 1 = -2.
    EXPECT_FLOAT_EQ(lone->b, (1 - 5) * -1.0f);
    EXPECT_FLOAT_EQ(lone->x0, -1 - 1);
}

TEST(Triangle3DIntersectionTest, EdgeEdgeTestByTheSignOfItsDenominator) {
    struct Case {
        const char* name;
        Vector3 v0, v1, u0, u1;
        bool expected;
    };
    // Projected on x and z (axes 0 and 2).
    const Case cases[] = {
        {"crossing, positive f", Vector3(0, 0, 0), Vector3(2, 0, 2), Vector3(0, 0, 2),
         Vector3(2, 0, 0), true},
        {"crossing, negative f", Vector3(0, 0, 0), Vector3(2, 0, 2), Vector3(2, 0, 0),
         Vector3(0, 0, 2), true},
        {"apart, positive f", Vector3(0, 0, 0), Vector3(1, 0, 1), Vector3(3, 0, 5),
         Vector3(5, 0, 3), false},
        {"parallel", Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 0, 1), Vector3(1, 0, 1), false},
    };
    // The first two rows hold the same edges with the ends of the second one swapped, which turns
    // only the sign of f, so both branches must agree. In the third, the lines meet at (4, 4), but
    // the first edge ends at (1, 1).
    for (const Case& c : cases) {
        EXPECT_EQ(Triangle3DIntersection::EdgeEdgeTest(0, 2, c.v0, c.v1, c.u0, c.u1), c.expected)
            << c.name;
    }
    // The slanted edge is x + z = 1: the sum 0.4 is inside, and the sum 4 of the next point is
    // outside.
    EXPECT_TRUE(Triangle3DIntersection::PointInTri(0, 2, Vector3(0.2f, 0, 0.2f), Vector3(0, 0, 0),
                                                   Vector3(0, 0, 1), Vector3(1, 0, 0)));
    EXPECT_FALSE(Triangle3DIntersection::PointInTri(0, 2, Vector3(2, 0, 2), Vector3(0, 0, 0),
                                                    Vector3(0, 0, 1), Vector3(1, 0, 0)));
    // Sort works in place and puts the smaller end first, so that two intervals can be compared
    // end by end.
    engine::Vector2 pair(3, 1);
    Triangle3DIntersection::Sort(pair);
    EXPECT_EQ(pair, engine::Vector2(1, 3));
}

// For the collapsed triangle in space only a normal return matters, and its answer is deliberately
// not checked. For the segments, the result is fixed.
TEST(Triangle3DIntersectionTest, ADegenerateTriangleGivesAnAnswerWithoutFailing) {
    // All three corners on one point.
    EXPECT_NO_FATAL_FAILURE(Triangle3DIntersection::TriTriIntersect(
        Vector3(0, 0, 0), Vector3(0, 0, 0), Vector3(0, 0, 0), Vector3(0, -1, 0), Vector3(0, 1, 0),
        Vector3(1, 0, 0)));
    // Both segments are the same point, yet the answer is false: without a direction they are
    // treated like parallel ones.
    EXPECT_FALSE(Triangle2DIntersection::AreLineSegmentsIntersecting(
        {Vector3(0, 0, 0), Vector3(0, 0, 0)}, {Vector3(0, 0, 0), Vector3(0, 0, 0)}));
}

}  // namespace
