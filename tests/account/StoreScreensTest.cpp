/*
 * Drives the store and club-list screens inside a running game world and checks what they show and
 * which club they equip. The fixture keeps the menu canvas; screens the game builds itself are
 * looked up below it by path, while some tests build club lists or hints under objects of their
 * own. A typical test writes the state a screen reads, such as inventory items, a preference or
 * the round's settings, then calls the screen's update method or invokes a button, and last reads
 * flags and texts. Effects that take time, such as a message going away or a page sliding, are
 * reached by stepping frames between the checks.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "account/ClubHint.h"
#include "account/ClubSetConfigurator.h"
#include "account/DropClubs.h"
#include "account/DropClubsInfo.h"
#include "account/DropClubsLevel.h"
#include "account/InventoryPanel.h"
#include "account/MenuNoEquipment.h"
#include "account/MenuStoreClubs.h"
#include "account/MenuStoreClubsNew.h"
#include "account/PlayerData.h"
#include "account/RedeemCode.h"
#include "account/ResourceLoader.h"
#include "account/StoreList.h"
#include "account/StoreManager.h"
#include "core/SetTextLocalizationComponent.h"
#include "core/SystemConfig.h"
#include "core/UnitSystem.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "platform/MenuManager.h"
#include "presentation/InterfaceSound.h"
#include "round/GolfManager.h"
#include "scenes/StoreScreens.h"
#include "tests/support/GameFixture.h"

namespace {

using namespace Tarsel;

// The store's screens as the game's scene builds them on its menu canvas.
class StoreScreensTest : public golftest::GameFixture {
protected:
    // The base fixture goes first, because the canvas is taken from menus(), which belongs to the
    // world it sets up.
    void SetUp() override {
        golftest::GameFixture::SetUp();
        // The store screens the game's builder put on its menu canvas.
        canvas = &menus().gameObject();
        Step(2);
    }

    // Looks up a path below the canvas and returns the component of type T on the object found
    // there. The name has to exist and its object has to carry a T. An ASSERT cannot stand here,
    // since it can only leave a function that returns void.
    template <class T>
    T& Screen(const std::string& name) {
        engine::Transform* found = canvas->transform().Find(name);
        EXPECT_NE(found, nullptr) << name;
        return *found->gameObject().GetComponent<T>();
    }

    // Reads the child's own flag, so the answer does not depend on whether the screen around it is
    // open. The index is the child's position under the parent, counted from 0.
    static bool ChildShown(const engine::Ref<engine::SceneObject>& parent, int i) {
        return parent->transform().GetChild(i)->gameObject().activeSelf();
    }

    engine::SceneObject* canvas = nullptr;
};

// The code stays in the input and the button stays locked for as long as the message shows; all
// three are put back together.
TEST_F(StoreScreensTest, ACodeIsAnsweredAsNotValidForAMomentAndNothingIsSent) {
    auto& code = Screen<RedeemCode>("RedeemCode");
    code.input->SetText("FREECLUBS");
    code.SendCode(*code.input);
    EXPECT_EQ(code.txtMessage->text(), "FREECLUBS is not a valid code");
    EXPECT_TRUE(code.txtMessage->gameObject().activeSelf());
    EXPECT_FALSE(code.btnRedeem->interactable());
    // The cast drops a part of a frame, so at most 1.4 s pass here. The next step adds up to 0.2 s
    // more, which puts the end of the message between about 1.4 s and 1.6 s.
    Step(static_cast<int>(1.4f / kFrame), kFrame);
    EXPECT_TRUE(code.txtMessage->gameObject().activeSelf()) << "still shown after 1.4 s";
    EXPECT_EQ(code.input->text(), "FREECLUBS");
    Step(static_cast<int>(0.2f / kFrame), kFrame);
    EXPECT_FALSE(code.txtMessage->gameObject().activeSelf());
    EXPECT_EQ(code.input->text(), "");
    EXPECT_TRUE(code.btnRedeem->interactable());
    // The typed code is searched for in the body of all requests the server stub has received,
    // whatever their path, so a request sent for some other reason does not fail the test.
    for (const auto& request : server().requests()) {
        EXPECT_EQ(request.body.find("FREECLUBS"), std::string::npos) << request.path;
    }
}

TEST_F(StoreScreensTest, TheClubStoreShowsPricesUntilAClubIsOwnedAndThenItsMark) {
    auto& woods = Screen<MenuStoreClubs>("MenuStoreClubsWood");
    // Eighteen children are three levels of six sets. The loops below index bucks, ruvazo and
    // checkMarks alike, so the three parents must keep the same child order.
    ASSERT_EQ(woods.bucks->transform().childCount(), 18);
    // With no club added yet, both prices show on all 18 places and no mark does.
    woods.UpdatePanel();
    for (int i = 0; i < 18; ++i) {
        EXPECT_TRUE(ChildShown(woods.bucks, i) && ChildShown(woods.ruvazo, i)) << i;
        EXPECT_FALSE(ChildShown(woods.checkMarks, i)) << i;
    }
    // The same set is added at three levels, so that the marks show how places map to level and
    // set.
    for (const char* level : {"Drive", "Wood3", "Wood5"}) {
        player().Inventory.items.emplace_back("ClassicWood", level, "Veltro", "");
    }
    woods.UpdatePanel();
    for (int i = 0; i < 18; ++i) {
        // Places run level by level with six sets in each, and Veltro is the second set: 0 * 6 + 1
        // = 1, 1 * 6 + 1 = 7 and 2 * 6 + 1 = 13.
        const bool owned = i == 1 || i == 7 || i == 13;
        EXPECT_EQ(ChildShown(woods.checkMarks, i), owned) << i;
        EXPECT_EQ(ChildShown(woods.bucks, i), !owned) << i;
    }
}

TEST_F(StoreScreensTest, TheSetStoreOffersWhatIsNotOwnedAndMarksTheSetInUse) {
    auto& sets = Screen<MenuStoreClubsNew>("MenuStoreClubsNew");
    // A single item of the set is enough for the screen to treat the whole set as owned.
    player().Inventory.items.emplace_back("ClassicWood", "Drive", "Skellan", "");
    // The preference names the set in use. It is written before UpdatePanel, which turns it into
    // the state of the equip buttons.
    world().prefs().SetString("PreferredClubSet", "Skellan");
    sets.UpdatePanel();
    // A set in use keeps its equip button visible but locked, so that it can carry the text
    // "Equipped". Its buy button goes away because the set is owned.
    EXPECT_FALSE(sets.buttonEquipSkellan->interactable());
    EXPECT_EQ(sets.textEquipSkellan->_text, "Equipped");
    EXPECT_TRUE(sets.buttonEquipSkellan->gameObject().activeSelf());
    EXPECT_FALSE(sets.buttonSkellan->gameObject().activeSelf());
    // A set that is not owned shows the reverse: the buy button is there and the equip button is
    // hidden.
    EXPECT_TRUE(sets.buttonMarlock->gameObject().activeSelf());
    EXPECT_FALSE(sets.buttonEquipMarlock->gameObject().activeSelf());
    // No Basic item is in the inventory, yet the set can be equipped, so Basic counts as owned
    // without one.
    EXPECT_TRUE(sets.buttonEquipBasic->gameObject().activeSelf());
    EXPECT_TRUE(sets.buttonEquipBasic->interactable());
    EXPECT_EQ(sets.textEquipBasic->_text, "Equip");
    EXPECT_EQ(sets.txtHandicapVeltro->text(), "40");
    EXPECT_EQ(sets.txtHandicapQuorvel->text(), "20");
    // Its equip button puts the basic set in use.
    sets.buttonEquipBasic->onClick.Invoke();
    EXPECT_EQ(world().prefs().GetString("PreferredClubSet", ""), "Basic");
}

TEST_F(StoreScreensTest, TheClubListsTakeOneEntryPerLevelAndSetInSetOrder) {
    // In metres.
    Create("SystemConfig").AddComponent<SystemConfig>().unitSystem = DistanceUnits::Metric;
    // The iron list holds one entry for each level and set, with the sets of a level side by side.
    // Seven irons, 3 to 9, give 7 * 2 = 14 entries for two sets and 7 * 6 = 42 for six. The 7-iron
    // is the fifth level, so its first entry is at 4 * 2 = 8 or 4 * 6 = 24.
    struct Case {
        std::vector<std::string> sets;
        std::size_t ironEntries;
        std::size_t sevenIron;  // the first 7-iron entry
    };
    for (const Case& c :
         {Case{{"Basic", "Veltro"}, 14, 8},
          Case{{"Basic", "Veltro", "Quorvel", "Skellan", "Orvind", "Marlock"}, 42, 24}}) {
        SCOPED_TRACE(c.sets.size());
        engine::SceneObject& holder = Create("Lists");
        auto& panel = holder.AddComponent<InventoryPanel>();
        // The set names passed in decide both how many entries a level gets and their order inside
        // it.
        ClubSetConfigurator& configurator = Scenes::BuildClubLists(holder, panel, c.sets);
        Step(2);
        ASSERT_EQ(configurator.numSets, static_cast<int>(c.sets.size()));
        // The position in dropClubs picks the club type: 1 is the irons, and 2 is the wedges used
        // by the next test.
        DropClubs& irons = *configurator.dropClubs[1];
        ASSERT_EQ(irons.selectableLevel2.size(), c.ironEntries);
        const auto name = [](const engine::Ref<engine::SceneObject>& entry) {
            return entry->transform()
                .Find("Name/Text")
                ->gameObject()
                .GetComponent<engine::Text>()
                ->text();
        };
        EXPECT_EQ(name(irons.selectableLevel2[0]), "3 IRON Basic");
        EXPECT_EQ(name(irons.selectableLevel2[1]), "3 IRON Veltro");
        EXPECT_EQ(name(irons.selectableLevel2[c.sevenIron]), "7 IRON Basic");
        EXPECT_EQ(name(irons.selectableLevel2[c.sevenIron + 1]), "7 IRON Veltro");
        // The last entry pairs the last level with the last set, which shows that the list ends
        // where the count says and that no set is left out.
        EXPECT_EQ(name(irons.selectableLevel2.back()), "9 IRON " + c.sets.back());
        if (c.sets.size() == 6) {
            // Quorvel is the third of the six sets, so its 7-iron is two places after the first
            // one: 24 + 2 = 26.
            EXPECT_EQ(name(irons.selectableLevel2[26]), "7 IRON Quorvel");
        }
        const auto loft = [](const engine::Ref<engine::SceneObject>& entry) {
            return entry->transform()
                .Find("Range/txtLoft")
                ->gameObject()
                .GetComponent<engine::Text>()
                ->text();
        };
        EXPECT_EQ(loft(configurator.dropClubs[3]->selectableLevel2[0]), "2 <sup>o</sup>");
        EXPECT_EQ(loft(configurator.dropClubs[0]->selectableLevel2[0]), "12 <sup>o</sup>");
        // The range component sits on the entry itself and holds the level and club type the entry
        // stands for. UpdateRange makes the text from these two, and the metric setting made at
        // the top of the test gives it the "m".
        auto* range = irons.selectableLevel2[c.sevenIron]->GetComponent<DropClubsInfoRange>();
        ASSERT_NE(range, nullptr);
        EXPECT_EQ(range->level, "Iron7");
        EXPECT_EQ(range->clubType, ClubType::ClassicIron);
        range->UpdateRange();
        EXPECT_EQ(range->txtClubRange->text(), "152-168 m");
        // The lists go away with their holder, and a step follows, so that the next case does not
        // build its own "Lists" beside the old one.
        engine::Destroy(holder);
        Step(1);
    }
    // Range is static and needs no list; it gives the lower and the upper end as a pair of whole
    // numbers.
    EXPECT_EQ(DropClubsInfo::Range(ClubType::ClassicWood, "Drive"), std::make_pair(245, 271));
    EXPECT_EQ(DropClubsInfo::Range(ClubType::ClassicPutt, "BasicPutt"), std::make_pair(37, 41));
}

TEST_F(StoreScreensTest, AnEntryEquipsTheBestOwnedClubOfItsLevelAndATargetShotTextItsOwnItem) {
    engine::SceneObject& holder = Create("Lists");
    auto& panel = holder.AddComponent<InventoryPanel>();
    ClubSetConfigurator& configurator = Scenes::BuildClubLists(holder, panel, {"Basic", "Veltro"});
    Step(2);
    // The only sand wedge added is Veltro's, so equipping it from the Basic entry shows that the
    // entry's set does not limit the choice.
    player().Inventory.items.emplace_back("ClassicPitch", "SW", "Veltro", "");
    player().Inventory.items.emplace_back("Wood", "Pro", "", "");
    DropClubs& wedges = *configurator.dropClubs[2];
    // The sand wedge's Basic entry: any set's entry of a level equips the best owned one.
    wedges.selectableLevel2[2]->GetComponent<engine::Button>()->onClick.Invoke();
    // The equipped club is an optional, so its presence is asserted before it is read; an empty
    // one ends the test here.
    ASSERT_TRUE(player().GetEquippedClub(ClubType::ClassicPitch).has_value());
    EXPECT_EQ(player().GetEquippedClub(ClubType::ClassicPitch)->level2, "Veltro");
    // Equip takes a text of type and level with a space between them. The type comes from the text
    // and not from the list, so the wedge list can equip a Wood.
    wedges.Equip("Wood Pro");
    ASSERT_TRUE(player().GetEquippedClub(ClubType::Wood).has_value());
    EXPECT_EQ(player().GetEquippedClub(ClubType::Wood)->level, "Pro");
    // Outside course play and the driving range the list does not open.
    wedges.Open();
    EXPECT_FALSE(wedges.itemsList->activeSelf());
}

TEST_F(StoreScreensTest, TheHintsShowTheOwnedTypesAndTheNoEquipmentScreenItsType) {
    engine::SceneObject& screen = Create("MenuNoEquipment");
    engine::SceneObject& hintObject = Create("Hint");
    // The object is switched off before the component is added, because the hint does its work
    // when it is enabled. By then its three objects must be assigned and the inventory must be
    // stored.
    hintObject.SetActive(false);
    auto& hint = hintObject.AddComponent<ClubHint>();
    hint.wood = &Create("Wood");
    hint.iron = &Create("Iron");
    hint.pitch = &Create("Pitch");
    struct Case {
        const char* inventory;
        bool wood, iron, pitch;
    };
    // Both the classic and the plain types count: ClassicIron lights the iron, and Wood and Pitch
    // light theirs. A putter lights none of the three.
    for (const Case& c :
         {Case{R"({"items":[{"type":"ClassicPutt"}]})", false, false, false},
          Case{R"({"items":[{"type":"ClassicIron"}]})", false, true, false},
          Case{R"({"items":[{"type":"Wood"},{"type":"Pitch"}]})", true, false, true}}) {
        // The hint reads the inventory as JSON from the preferences, not from the player's record,
        // so adding to the record's items would not change it.
        world().prefs().SetString("Inventory", c.inventory);
        hintObject.SetActive(true);
        EXPECT_EQ(hint.wood->activeSelf(), c.wood) << c.inventory;
        EXPECT_EQ(hint.iron->activeSelf(), c.iron) << c.inventory;
        EXPECT_EQ(hint.pitch->activeSelf(), c.pitch) << c.inventory;
        // Switching off again makes the next SetActive(true) a real change, which is what has the
        // hint read the new inventory.
        hintObject.SetActive(false);
    }
    auto& menu = screen.AddComponent<MenuNoEquipment>();
    // The order of the options carries the meaning: SetType(ClubType::Pitch) leaves index 2 on and
    // switches 0 and 3 off.
    for (const char* name : {"Wood", "Iron", "Pitch", "Putt"}) {
        menu.options.emplace_back(&engine::SceneObject::Create(name, screen.transform()));
    }
    // This child is not in options and carries a ClubHint, so choosing a type must not hide it.
    engine::SceneObject& kept = engine::SceneObject::Create("Hint", screen.transform());
    kept.AddComponent<ClubHint>();
    menu.SetType(ClubType::Pitch);
    EXPECT_EQ(menu.clubType, ClubType::Pitch);
    EXPECT_TRUE(menu.options[2]->activeSelf());
    EXPECT_FALSE(menu.options[0]->activeSelf());
    EXPECT_FALSE(menu.options[3]->activeSelf());
    EXPECT_TRUE(kept.activeSelf()) << "the hints stay";
}

TEST_F(StoreScreensTest, ThePanelsPageFromTheRightEndOneStepAtATime) {
    auto& list = *canvas->transform()
                      .Find("MenuStoreClubsNew/StoreList")
                      ->gameObject()
                      .GetComponent<StoreList>();
    // The panel count is changed while the list is being switched off and on around the opening of
    // its screen, so that the list starts with six panels and not with the count it was built
    // with.
    list.panels = 6;
    list.gameObject().SetActive(false);
    canvas->transform().Find("MenuStoreClubsNew")->gameObject().SetActive(true);
    list.gameObject().SetActive(true);
    Step(2);
    // The list starts at the right end, with the scrollbar at 1 and no arrow pointing further
    // right. With two pages to its left, one step is 1 / 2 = 0.5, so the stops are 1, 0.5 and 0.
    EXPECT_FLOAT_EQ(list.scrollbar->value(), 1.0f);
    EXPECT_TRUE(list.leftArrow->activeSelf());
    EXPECT_FALSE(list.rightArrow->activeSelf());
    list.Previous();
    // The arrow is locked while the page slides, so a second press cannot start a step from a
    // place between two stops.
    EXPECT_FALSE(list.leftArrow->GetComponent<engine::Button>()->interactable());
    // A slide has ended by 0.6 s, and the arrow can be pressed again.
    Step(static_cast<int>(0.6f / kFrame), kFrame);
    // The middle stop is compared with a small tolerance, since the value is reached by sliding;
    // both arrows show there because there is a page on either side.
    EXPECT_NEAR(list.scrollbar->value(), 0.5f, 1e-4f);
    EXPECT_TRUE(list.rightArrow->activeSelf());
    EXPECT_TRUE(list.leftArrow->activeSelf());
    EXPECT_TRUE(list.leftArrow->GetComponent<engine::Button>()->interactable());
    list.Previous();
    Step(static_cast<int>(0.6f / kFrame), kFrame);
    EXPECT_FLOAT_EQ(list.scrollbar->value(), 0.0f);
    EXPECT_FALSE(list.leftArrow->activeSelf());
    EXPECT_TRUE(list.rightArrow->activeSelf());
    // Enabled again, it starts from the right end.
    list.gameObject().SetActive(false);
    list.gameObject().SetActive(true);
    Step(2);
    EXPECT_FLOAT_EQ(list.scrollbar->value(), 1.0f);
    // The count of pages to the left is set back together with the scrollbar; if it kept the 0 of
    // the last visit, the two would disagree.
    EXPECT_EQ(list._panelsLeft, 2);
}

TEST_F(StoreScreensTest, TheInRoundStoreOpensOnTheTabOfTheRoundsClubType) {
    InventoryPanel& panel = Screen<InventoryPanel>("InventoryPanel");
    struct Case {
        ClubType round;
        engine::Toggle* tab;
    };
    // Plain and classic types share a tab, as ClassicIron opens the iron tab. Each case asks for
    // another tab than the one before, and since a tab stays on after the store is left, a case
    // that changed nothing would fail.
    for (const Case& c : {Case{ClubType::Pitch, panel.togglePitch.get()},
                          Case{ClubType::ClassicIron, panel.toggleIron.get()},
                          Case{ClubType::Putt, panel.togglePutt.get()},
                          Case{ClubType::Wood, panel.toggleWood.get()}}) {
        SCOPED_TRACE(engine::EnumName(c.round));
        gm().clubType = c.round;
        panel.InGameStore(true);
        // All four tabs are compared with the expected one by address, which proves that it is on
        // and that the other three are off.
        for (engine::Toggle* tab : {panel.toggleWood.get(), panel.toggleIron.get(),
                                    panel.togglePitch.get(), panel.togglePutt.get()}) {
            EXPECT_EQ(tab->isOn(), tab == c.tab) << tab->gameObject().name();
        }
        EXPECT_TRUE(panel.storeClubSelectors->activeSelf());
        EXPECT_FALSE(panel.inventoryClubSelectors->activeSelf());
        // Leaving the store keeps the tab for the next visit.
        panel.InGameStore(false);
        EXPECT_TRUE(c.tab->isOn());
        EXPECT_FALSE(panel.storeClubSelectors->activeSelf());
        EXPECT_TRUE(panel.inventoryClubSelectors->activeSelf());
    }
}

TEST_F(StoreScreensTest, PointingAtAClubListEntryPlaysTheHoverSound) {
    // The game's interface sounds: clicks play on the object's own source, hovers on a source
    // of their own.
    ASSERT_NE(InterfaceSound::instance(), nullptr);
    InterfaceSound& interfaceSound = *InterfaceSound::instance();
    // The clip is 500 zero samples: silent, but enough for its source to count as playing.
    interfaceSound.hover = engine::AudioClip::Create("Hover", 1, 1000, std::vector<float>(500));
    engine::SceneObject& holder = Create("Lists");
    auto& panel = holder.AddComponent<InventoryPanel>();
    ClubSetConfigurator& configurator = Scenes::BuildClubLists(holder, panel, {"Basic"});
    Step(2);
    // Neither source may be in use before the pointer arrives, or the check after it would prove
    // nothing; the click source is only checked to be there.
    ASSERT_FALSE(interfaceSound.hoverSource->isPlaying());
    ASSERT_TRUE(interfaceSound.source);
    // With a single set there is one entry per level, so index 4 is the fifth iron, the 7-iron.
    engine::SceneObject& entry = *configurator.dropClubs[1]->selectableLevel2[4];
    auto* trigger = entry.GetComponent<engine::EventTrigger>();
    ASSERT_NE(trigger, nullptr);
    engine::PointerEventData pointer(nullptr);
    // The event is handed straight to the entry's trigger, so the test needs no pointer position
    // and no open screen.
    trigger->OnPointerEnter(pointer);
    EXPECT_TRUE(interfaceSound.hoverSource->isPlaying());
    EXPECT_FALSE(interfaceSound.source->isPlaying()) << "a hover is no click";
}

TEST_F(StoreScreensTest, TheStoresSetListOfALevelShowsTheOwnedSetsAndEquipsTheOneChosen) {
    engine::Transform* found =
        canvas->transform().Find("InventoryPanel/StoreClubSelectors/SetLists/ClassicIronIron7");
    ASSERT_NE(found, nullptr);
    DropClubsLevel& list = *found->gameObject().GetComponent<DropClubsLevel>();
    // The list holds an entry for all six sets from the start; UpdateList shows and hides entries
    // and does not add them.
    ASSERT_EQ(list.selectable.size(), 6u);
    player().Inventory.items.emplace_back("ClassicIron", "Iron7", "Veltro", "");
    player().Inventory.items.emplace_back("ClassicIron", "Iron7", "Quorvel", "");
    // This club is of another level, so Skellan must stay hidden in the list of Iron7.
    player().Inventory.items.emplace_back("ClassicIron", "Iron8", "Skellan", "");
    list.UpdateList();
    EXPECT_EQ(list._level, "Iron7");
    std::vector<std::string> shown;
    for (const auto& entry : list.selectable) {
        if (entry->activeSelf()) {
            shown.push_back(entry->name());
        }
    }
    // The order is that of the entries in the list. The button to buy more is hidden while there
    // are owned sets to choose from.
    EXPECT_EQ(shown, (std::vector<std::string>{"Veltro", "Quorvel"}));
    EXPECT_FALSE(list.buyMore->activeSelf());

    // The index counts hidden entries too: Quorvel is the second one shown but has index 2.
    // Choosing it equips the club and closes the list.
    list.selectable[2]->GetComponent<engine::Button>()->onClick.Invoke();
    ASSERT_TRUE(player().GetEquippedClub(ClubType::ClassicIron).has_value());
    EXPECT_EQ(player().GetEquippedClub(ClubType::ClassicIron)->level2, "Quorvel");
    EXPECT_FALSE(list.itemsList->activeSelf());
    // The text has a type but no level. Quorvel, equipped just before, must stay, so this is
    // neither an error nor an unequip.
    list.Equip("ClassicIron");
    EXPECT_EQ(player().GetEquippedClub(ClubType::ClassicIron)->level2, "Quorvel")
        << "a text without a level equips nothing";
}

}  // namespace

namespace {

using namespace Tarsel;

TEST_F(StoreScreensTest, TheRoundsStoreButtonFollowsTheModeOnlyWhereTheStoreIsOffered) {
    InventoryPanel& panel = Screen<InventoryPanel>("InventoryPanel");
    ASSERT_TRUE(panel.btnStore);
    struct Case {
        std::optional<bool> showStore;  // none: no resource settings in the scene
        ScoreType score;
        GameMode mode;
        bool before;
        bool after;
    };
    // Where the store is offered, the button is hidden for Points in Competition and shown in the
    // other two combinations; those rows start from the opposite state, so the update has to
    // change it. Where the store is not offered, or there are no settings, the button keeps the
    // state it had, shown or hidden.
    const Case cases[] = {
        {true, ScoreType::Distance, GameMode::Competition, false, true},
        {true, ScoreType::Points, GameMode::Practice, false, true},
        {true, ScoreType::Points, GameMode::Competition, true, false},
        {false, ScoreType::Distance, GameMode::Competition, false, false},
        {false, ScoreType::Points, GameMode::Competition, true, true},
        {std::nullopt, ScoreType::Distance, GameMode::Competition, false, false},
    };
    // The game's resource settings; the last case takes them out of the scene.
    ResourceLoader* resources = ResourceLoader::instance();
    ASSERT_NE(resources, nullptr);
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(index++);
        if (c.showStore) {
            resources->showStore = *c.showStore;
        } else {
            // This must stay in the last case, because resources is not valid for the cases after
            // it.
            engine::Destroy(*resources);
        }
        // The step lets the removal take effect, and the assertion after it confirms that
        // instance() matches the case before the panel is asked to update.
        Step();
        ASSERT_EQ(ResourceLoader::instance() != nullptr, c.showStore.has_value());
        // The panel is tested as in a round. These values are written anew for each case, so no
        // case leans on the one before it.
        gm().mainMenu = false;
        gm().scoreType = c.score;
        gm().gameMode = c.mode;
        panel.btnStore->SetActive(c.before);
        panel.UpdatePanel();
        EXPECT_EQ(panel.btnStore->activeSelf(), c.after);
    }
}

}  // namespace
