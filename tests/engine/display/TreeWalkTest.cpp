// SPDX-License-Identifier: MIT
#include "engine/display/Container.h"
#include "engine/display/Rect.h"
#include "engine/display/Stage.h"
#include "engine/display/Text.h"
#include "engine/runtime/Runtime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

using namespace velmora::engine;

// Fills a stage with objects that are shown, hidden, transparent, off screen or clipped by a
// container, and checks which of them visibleObjects() reports. The result is copied twice: into a
// map for lookup by id and into a list that keeps the painting order. The same stage then answers
// a search by text and a query by point, and both have to lead to the same label.
TEST(StageWalk, ListsWhatAViewerCouldSee)
{
    Runtime runtime;
    // 640 pixels over 320 units make 2 pixels per unit, so 1136 pixels are 568 units: the 480 of
    // the content and 44 more at either end.
    Stage stage(runtime, 640, 1136); // visible area 0..320 × -44..524
    Group& root = stage.root();
    auto rect = [&](Group& parent, const char* id, double x, double y, double w, double h) {
        Rect* r = parent.create<Rect>(w, h);
        r->setId(id);
        r->setPosition(x, y);
        return r;
    };
    rect(root, "shown", 100, 100, 20, 20);
    rect(root, "hidden", 100, 100, 20, 20)->setVisible(false);
    rect(root, "transparent", 100, 100, 20, 20)->setAlpha(0);
    // Spans -40..-20: above the content's origin, yet inside the visible area that starts at -44.
    rect(root, "in the top band", 100, -30, 20, 20);
    rect(root, "off screen", 400, 100, 20, 20);
    Group* faded = root.create<Group>();
    faded->setAlpha(0);
    // The child's own alpha is untouched; it is left out because of its parent's.
    rect(*faded, "child of a transparent group", 100, 100, 20, 20);
    Container* list = root.create<Container>(100, 100);
    list->setId("list");
    list->setPosition(160, 300);                        // 110..210 × 250..350
    rect(*list, "row cut by the list", 0, 40, 100, 40); // 320..360, half of it clipped
    rect(*list, "row scrolled away", 0, 120, 100, 40);  // 400..440
    Text* label = root.create<Text>(stage.fonts(), "Order", "Verdana", 14);
    label->setId("label");
    label->setPosition(160, 450);

    std::map<std::string, Stage::VisibleObject> seen;
    std::vector<std::string> order;
    for (const auto& v : stage.visibleObjects()) {
        seen.emplace(v.id, v);
        order.push_back(v.id);
    }
    for (const char* id : {"shown", "in the top band", "list", "row cut by the list", "label"})
        EXPECT_TRUE(seen.count(id)) << id;
    for (const char* id :
         {"hidden", "transparent", "off screen", "child of a transparent group", "row scrolled away"})
        EXPECT_FALSE(seen.count(id)) << id;
    EXPECT_EQ(order.front(), "stage");
    EXPECT_LT(std::find(order.begin(), order.end(), "list") - order.begin(),
              std::find(order.begin(), order.end(), "row cut by the list") - order.begin())
        << "painting order: a container before its children";

    // The row spans 320..360 and the list ends at 350: `bounds` keeps the full 40 units,
    // `visibleBounds` only the upper 30.
    const auto& cut = seen.at("row cut by the list");
    EXPECT_DOUBLE_EQ(cut.bounds.height, 40);
    EXPECT_DOUBLE_EQ(cut.visibleBounds.y, 320);
    EXPECT_DOUBLE_EQ(cut.visibleBounds.height, 30);
    EXPECT_EQ(seen.at("label").kind, "text");
    EXPECT_EQ(seen.at("label").text, "Order");

    // Searches by text alone, with the id left unset.
    const auto byText = stage.findVisible({}, "Order");
    ASSERT_TRUE(byText);
    EXPECT_EQ(byText->object, label);
    EXPECT_FALSE(stage.findVisible("hidden"));
    EXPECT_EQ(stage.objectsAt(byText->visibleBounds.center().x, byText->visibleBounds.center().y).front(),
              label);
}
