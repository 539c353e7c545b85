// Bullet's allocations go to free lists of a few block sizes, so a steady frame never reaches
// malloc: the broadphase frees and makes a tree node whenever a collider moves between its
// resting and moving trees, and the narrow phase makes contact algorithms as pairs begin.
#pragma once

namespace platform {

namespace physics_detail {

/// Routes Bullet's allocator to the pool; once per process, before the first Bullet object.
void InstallBulletPool();

}  // namespace physics_detail

}  // namespace platform
