/*
 * Decides whether two posed shapes intersect with a direct test for each pairing: centre distance
 * for spheres, nearest point for sphere against box, separating axes for two boxes. Overlap picks
 * the test and swaps the arguments where needed so that the sphere comes first. Poses must hold
 * rotation and translation without scale, as dims alone carry the size.
 */
#include "platform/physics/overlap_test.h"

#include <cmath>

namespace platform {

namespace physics_detail {
namespace {

bool SphereSphere(btScalar ra, const btTransform& a, btScalar rb, const btTransform& b) {
    const btScalar r = ra + rb;
    return (a.getOrigin() - b.getOrigin()).length2() < r * r;
}

bool SphereBox(btScalar r, const btTransform& sphere, const btVector3& half, const btTransform& box) {
    const btVector3 p = box.invXform(sphere.getOrigin());
    // Clamping in the box's frame gives the box point nearest the sphere's centre. With half
    // extents of 1 and a centre at (3, 0, 0), q is (1, 0, 0), so only a radius above 2 overlaps; a
    // centre inside the box gives distance 0.
    const btVector3 q(btClamped(p.x(), -half.x(), half.x()),
                      btClamped(p.y(), -half.y(), half.y()),
                      btClamped(p.z(), -half.z(), half.z()));
    return (p - q).length2() < r * r;
}

/// Separating-axis test of two oriented boxes (15 axes).
bool BoxBox(const btVector3& ea, const btTransform& a, const btVector3& eb, const btTransform& b) {
    const btMatrix3x3& ra = a.getBasis();
    const btMatrix3x3& rb = b.getBasis();
    btScalar r[3][3], absR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            r[i][j] = ra.getColumn(i).dot(rb.getColumn(j));
            // Without the small addition, two aligned boxes would compare 0 >= 0 on such an axis
            // and be reported apart even at the same place.
            absR[i][j] = std::fabs(r[i][j]) + btScalar(1e-6);  // parallel edges give a zero cross axis
        }
    const btVector3 d = b.getOrigin() - a.getOrigin();
    const btScalar t[3] = {d.dot(ra.getColumn(0)), d.dot(ra.getColumn(1)), d.dot(ra.getColumn(2))};
    for (int i = 0; i < 3; ++i) {
        const btScalar rA = ea[i];
        const btScalar rB = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        if (std::fabs(t[i]) >= rA + rB) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const btScalar rA = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        const btScalar rB = eb[j];
        if (std::fabs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) >= rA + rB) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const btScalar rA = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            const btScalar rB = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            // The cross axis needs no normalising, since both sides of the comparison scale with
            // its length.
            if (std::fabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) >= rA + rB) return false;
        }
    }
    return true;
}

}  // namespace

bool Overlap(const OverlapShape& a, const OverlapShape& b) {
    if (a.sphere && b.sphere) return SphereSphere(a.dims.x(), a.pose, b.dims.x(), b.pose);
    if (a.sphere) return SphereBox(a.dims.x(), a.pose, b.dims, b.pose);
    if (b.sphere) return SphereBox(b.dims.x(), b.pose, a.dims, a.pose);
    return BoxBox(a.dims, a.pose, b.dims, b.pose);
}

}  // namespace physics_detail

}  // namespace platform
