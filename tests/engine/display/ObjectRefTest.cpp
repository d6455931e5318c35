// SPDX-License-Identifier: MIT
#include "engine/display/ObjectRef.h"

#include "engine/display/Group.h"
#include "engine/display/Rect.h"

#include <gtest/gtest.h>

using namespace velmora::engine;

TEST(ObjectRef, ForgetsAnObjectDestroyedWithItsParent)
{
    // The parent owns the tree, so removing the inner group also destroys the rectangle inside it,
    // and both references must empty.
    auto parent = std::make_unique<Group>();
    Group* inner = parent->create<Group>();
    const ObjectRef<Group> group(inner);
    const ObjectRef<DisplayObject> rect(inner->create<Rect>(10.0, 10.0));
    // Left unassigned, to tell "not given an object" from "object gone".
    const ObjectRef<Rect> never;
    EXPECT_EQ(group.get(), inner);
    EXPECT_TRUE(rect);
    EXPECT_FALSE(never.isSet());

    inner->removeSelf();
    EXPECT_EQ(group.get(), nullptr);
    EXPECT_FALSE(rect);
    EXPECT_TRUE(rect.isSet()) << "it was given an object, now gone";
}
