// Readable glm values in test failure messages.
#pragma once

#include <ostream>

#include "platform/core/math.h"

namespace glm {

inline void PrintTo(const vec2& v, std::ostream* os) {
    *os << '(' << v.x << ", " << v.y << ')';
}
inline void PrintTo(const vec3& v, std::ostream* os) {
    *os << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}
inline void PrintTo(const quat& q, std::ostream* os) {
    *os << "quat(" << q.w << ", " << q.x << ", " << q.y << ", " << q.z << ')';
}

}  // namespace glm
