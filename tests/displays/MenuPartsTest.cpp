/*
 * Checks two small menu parts on hand-made scene objects, without the full menus. Both parts act
 * when their object is activated, so each test adds the component to an inactive object and fills
 * in its references before switching it on.
 */
#include <gtest/gtest.h>

#include "displays/MenuRuvazo.h"
#include "displays/NextCompetition.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RichText.h"
#include "tests/support/WorldTest.h"

namespace {

class MenuParts : public testing_support::WorldTest {};

// The bonus-points page shows again only what it hid itself.
TEST_F(MenuParts, TheBonusPageRestoresOnlyWhatItHid) {
    engine::SceneObject& shown = Create("Shown");
    engine::SceneObject& hidden = Create("Hidden");
    // This object is already off when the page opens, so the page must not record it as its own
    // and must leave it off on closing.
    hidden.SetActive(false);
    engine::SceneObject& page = Create("Ruvazo");
    page.SetActive(false);
    auto& ruvazo = page.AddComponent<Tarsel::MenuRuvazo>();
    ruvazo.hide = {&shown, &hidden};

    page.SetActive(true);
    EXPECT_FALSE(shown.activeSelf());
    EXPECT_FALSE(hidden.activeSelf());
    page.SetActive(false);
    EXPECT_TRUE(shown.activeSelf());
    EXPECT_FALSE(hidden.activeSelf());
    EXPECT_TRUE(ruvazo.hidden.empty());
}

TEST_F(MenuParts, TheNextEventHintWithNoEventLeftChangesNothing) {
    engine::SceneObject& panel = Create("Next");
    panel.SetActive(false);
    auto& next = panel.AddComponent<Tarsel::NextCompetition>();
    engine::SceneObject& options = engine::SceneObject::Create("Options", panel.transform());
    // The options start hidden and the title holds a known text, so either kind of change would
    // show. Activation and the direct call must both leave them alone.
    options.SetActive(false);
    next.nextOptions = &options;
    next.txtTitle = &engine::SceneObject::Create("Title", panel.transform())
                         .AddComponent<engine::RichText>("title");
    panel.SetActive(true);  // also updates the panel
    next.UpdatePanel();
    EXPECT_FALSE(options.activeSelf());
    EXPECT_EQ(next.txtTitle->text(), "title");
}

}  // namespace
