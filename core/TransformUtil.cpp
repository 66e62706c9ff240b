/*
 * Searches a transform hierarchy by recursion and stops at the first match. With children A and B,
 * where A also holds a B, a search for B returns the one under A.
 */
#include "core/TransformUtil.h"

namespace Tarsel {

engine::Transform* TransformUtil::RecursiveFindChild(const engine::Transform& parent,
                                                     std::string_view childName) {
    for (int i = 0; i < parent.childCount(); ++i) {
        engine::Transform* child = parent.GetChild(i);
        if (child->name() == childName) {
            return child;
        }
        if (engine::Transform* found = RecursiveFindChild(*child, childName)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace Tarsel
