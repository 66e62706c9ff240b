/*
 * Builds the store's object trees under the menu canvas and wires their components together by
 * pointer. BuildStore is the way in: it makes the inventory panel, hands it to the golf manager
 * and the store manager, fills the panel's two selector holders with club lists, then adds the
 * message screens, the redeem window and the stores that keep a pointer to it. Clicks travel from
 * button listeners through engine::Ref handles to StoreManager, StoreList, RedeemCode or
 * DropClubsLevel. The play panel and the no-equipment screen come from the golf manager, so they
 * must be set beforehand to get their content.
 */
#include "scenes/StoreScreens.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "account/ClubHint.h"
#include "account/ClubSetConfigurator.h"
#include "account/ClubSetInfo.h"
#include "account/DebugCanvasStore.h"
#include "account/DropClubs.h"
#include "account/DropClubsInfo.h"
#include "account/DropClubsLevel.h"
#include "account/InventoryPanel.h"
#include "account/MenuGift.h"
#include "account/MenuNoEquipment.h"
#include "account/MenuStoreClubs.h"
#include "account/MenuStoreClubsNew.h"
#include "account/PlayerData.h"
#include "account/RedeemCode.h"
#include "account/StoreInfo.h"
#include "account/StoreList.h"
#include "account/StoreManager.h"
#include "core/SetTextLocalizationComponent.h"
#include "displays/PlayPanel.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "platform/MainMenu.h"
#include "platform/MenuBase.h"
#include "platform/NumberAnimation.h"
#include "platform/ObjectSelector.h"
#include "presentation/InterfaceSound.h"
#include "round/GameRequirements.h"
#include "round/GolfManager.h"

namespace Tarsel::Scenes {

namespace {

using engine::SceneObject;

// Returns the new object, so calls nest into a path: Child(Child(prefab, "Name"), "Text") makes
// "Name/Text" under the prefab.
SceneObject& Child(SceneObject& parent, const std::string& name) {
    return SceneObject::Create(name, parent.transform());
}

// The text goes on before the animation, so it is already on the object when NumberAnimation is
// added. With numDigits at 1 the counter asks for a single digit.
NumberAnimation& AddCounter(SceneObject& panel, const std::string& name) {
    SceneObject& counter = Child(panel, name);
    counter.AddComponent<engine::RichText>("");
    auto& animation = counter.AddComponent<NumberAnimation>();
    animation.numDigits = 1;
    return animation;
}

// The screen starts inactive; the caller keeps the returned MenuBase, which is its handle for
// showing it later.
MenuBase& AddScreen(SceneObject& canvas, const std::string& name) {
    SceneObject& screen = Child(canvas, name);
    screen.SetActive(false);
    return screen.AddComponent<MenuBase>();
}

// The listener stays with the button after the builder returns, so onClick must not capture locals
// by reference. The callers here capture engine::Ref handles by value and test them on each click.
engine::Button& AddButton(SceneObject& parent, const std::string& name,
                          std::function<void()> onClick) {
    auto& button = Child(parent, name).AddComponent<engine::Button>();
    button.onClick.AddListener(std::move(onClick));
    return button;
}

// As in AddCounter, the text component is in place before the component that works on it.
SetTextLocalizationComponent& AddLabel(SceneObject& parent, const std::string& name) {
    SceneObject& label = Child(parent, name);
    label.AddComponent<engine::RichText>("");
    return label.AddComponent<SetTextLocalizationComponent>();
}

// The club-set store: buy buttons of the sets sold for coins, equip buttons of all six.
void BuildClubSetStore(SceneObject& canvas, StoreManager& store, SceneObject& redeem) {
    SceneObject& screen = Child(canvas, "MenuStoreClubsNew");
    screen.SetActive(false);
    auto& menu = screen.AddComponent<MenuStoreClubsNew>();
    menu.redeem = &redeem;
    // The handlers below copy this handle and test it first, so a click with an empty handle does
    // nothing.
    engine::Ref<StoreManager> owner = &store;
    // A factory: buy(sku) runs now and returns the click handler, which calls BuyWithCoins later.
    // It keeps the pointer and not a copy of the text, so the sku must outlive the button; the
    // StoreManager constants passed here do.
    const auto buy = [owner](const char* sku) {
        return [owner, sku] {
            if (owner) {
                owner->BuyWithCoins(sku);
            }
        };
    };
    menu.buttonSkellan = &AddButton(screen, "BuySkellan", buy(StoreManager::SKELLANSET));
    menu.buttonOrvind = &AddButton(screen, "BuyOrvind", buy(StoreManager::ORVINDSET));
    menu.buttonMarlock = &AddButton(screen, "BuyMarlock", buy(StoreManager::MARLOCKSET));
    // These two sets are not sold for coins, so their buttons carry an empty listener. The menu
    // still gets a button in each of its five fields.
    menu.buttonVeltro = &AddButton(screen, "Veltro", [] {});
    menu.buttonQuorvel = &AddButton(screen, "Quorvel", [] {});
    // Five sets are equipped through StoreManager methods of the same shape, so a member pointer
    // selects the method and one handler serves them all. The basic set's method takes no argument
    // and needs its own lambda.
    const auto equip = [owner](void (StoreManager::*acquire)(bool)) {
        return [owner, acquire] {
            if (owner) {
                ((*owner).*acquire)(true);
            }
        };
    };
    menu.buttonEquipBasic = &AddButton(screen, "EquipBasic", [owner] {
        if (owner) {
            owner->EquipBasicSet();
        }
    });
    menu.buttonEquipVeltro =
        &AddButton(screen, "EquipVeltro", equip(&StoreManager::AcquireVeltroSet));
    menu.buttonEquipQuorvel =
        &AddButton(screen, "EquipQuorvel", equip(&StoreManager::AcquireQuorvelSet));
    menu.buttonEquipSkellan =
        &AddButton(screen, "EquipSkellan", equip(&StoreManager::AcquireSkellanSet));
    menu.buttonEquipOrvind =
        &AddButton(screen, "EquipOrvind", equip(&StoreManager::AcquireOrvindSet));
    menu.buttonEquipMarlock =
        &AddButton(screen, "EquipMarlock", equip(&StoreManager::AcquireMarlockSet));
    // The labels hang under the equip buttons, so the buttons must exist by now. All six can be
    // named "Text" because each has a different parent.
    menu.textEquipBasic = &AddLabel(menu.buttonEquipBasic->gameObject(), "Text");
    menu.textEquipVeltro = &AddLabel(menu.buttonEquipVeltro->gameObject(), "Text");
    menu.textEquipQuorvel = &AddLabel(menu.buttonEquipQuorvel->gameObject(), "Text");
    menu.textEquipSkellan = &AddLabel(menu.buttonEquipSkellan->gameObject(), "Text");
    menu.textEquipOrvind = &AddLabel(menu.buttonEquipOrvind->gameObject(), "Text");
    menu.textEquipMarlock = &AddLabel(menu.buttonEquipMarlock->gameObject(), "Text");
    // The set panels page sideways.
    SceneObject& listObject = Child(screen, "StoreList");
    auto& list = listObject.AddComponent<StoreList>();
    list.scrollbar = &Child(listObject, "Scrollbar").AddComponent<engine::Slider>();
    engine::Ref<StoreList> pager = &list;
    // StoreList holds the arrows as objects and not as Button components, hence the gameObject()
    // at the end of each call.
    list.leftArrow = &AddButton(listObject, "Left", [pager] {
                          if (pager) {
                              pager->Previous();
                          }
                      }).gameObject();
    list.rightArrow = &AddButton(listObject, "Right", [pager] {
                           if (pager) {
                               pager->Next();
                           }
                       }).gameObject();
    menu.txtHandicapVeltro = &Child(screen, "HandicapVeltro").AddComponent<engine::Text>();
    menu.txtHandicapQuorvel = &Child(screen, "HandicapQuorvel").AddComponent<engine::Text>();
}

// The club store of each course club family: one cell per level and set.
void BuildClubStores(SceneObject& canvas, SceneObject& redeem) {
    // One screen per family, named after its type, such as "MenuStoreClubsWood". All four point at
    // the same redeem window.
    for (const ClubType type : {ClubType::Wood, ClubType::Iron, ClubType::Pitch, ClubType::Putt}) {
        SceneObject& screen = Child(canvas, "MenuStoreClubs" + engine::EnumName(type));
        screen.SetActive(false);
        auto& menu = screen.AddComponent<MenuStoreClubs>();
        menu.type = type;
        menu.redeem = &redeem;
        menu.ruvazo = &Child(screen, "Ruvazo");
        menu.bucks = &Child(screen, "Bucks");
        menu.checkMarks = &Child(screen, "CheckMarks");
        // The type is converted before its levels are looked up. The count is levels times sets: 3
        // levels and 6 sets would give 18 cells, named "0" to "17".
        const auto cells = PlayerData::LevelNames(PlayerData::ZelkToClassic(type)).size() *
                           static_cast<std::size_t>(PlayerData::kClubSets);
        for (std::size_t i = 0; i < cells; ++i) {
            // The index is the cell's name in all three holders, so one number finds the matching
            // entries under Ruvazo, Bucks and CheckMarks. Renaming or skipping cells in one holder
            // would break that match.
            const std::string cell = std::to_string(i);
            Child(*menu.ruvazo, cell);
            Child(*menu.bucks, cell);
            // Check marks start hidden, while the cells of the other two holders start visible.
            Child(*menu.checkMarks, cell).SetActive(false);
        }
    }
}

// Returns the window's root, which the club-set store and the four club stores keep, so it has to
// be built before them.
SceneObject& BuildRedeemCode(SceneObject& canvas) {
    SceneObject& redeem = Child(canvas, "RedeemCode");
    redeem.SetActive(false);
    auto& code = redeem.AddComponent<RedeemCode>();
    code.redeemCodeWindow = &Child(redeem, "Window");
    SceneObject& field = Child(*code.redeemCodeWindow, "Input");
    code.input = &field.AddComponent<engine::InputField>();
    code.txtMessage = &Child(*code.redeemCodeWindow, "Message").AddComponent<engine::Text>();
    code.txtMessage->gameObject().SetActive(false);
    engine::Ref<RedeemCode> owner = &code;
    // The input field is read from the component at click time, so replacing code.input later
    // still works. Both the component and its field are tested before the code is sent.
    code.btnRedeem = &AddButton(*code.redeemCodeWindow, "Redeem", [owner] {
        if (owner && owner->input) {
            owner->SendCode(*owner->input);
        }
    });
    return redeem;
}

// The gift message of a won club set, on the play panel.
void BuildGiftMenu(SceneObject& playPanel) {
    SceneObject& giftObject = Child(playPanel, "MenuGift");
    giftObject.SetActive(false);
    auto& gift = giftObject.AddComponent<MenuGift>();
    gift.message = &AddLabel(giftObject, "Message");
    // Each pair joins a child name with the address of the MenuGift field to fill, so one loop
    // body builds both selectors.
    for (auto [name, slot] :
         {std::pair{"Images", &gift.imageSelector}, std::pair{"Texts", &gift.textSelector}}) {
        SceneObject& holder = Child(giftObject, name);
        auto& selector = holder.AddComponent<ObjectSelector>();
        // Both selectors use the same order, Veltro at 0 and Quorvel at 1, so one index picks the
        // picture and text of the same set. A new set must be added to both at the same position.
        selector.objects = {&Child(holder, "Veltro"), &Child(holder, "Quorvel")};
        *slot = &selector;
    }
    gift.txtHandicapVeltro = &Child(giftObject, "HandicapVeltro").AddComponent<engine::Text>();
    gift.txtHandicapQuorvel = &Child(giftObject, "HandicapQuorvel").AddComponent<engine::Text>();
}

// The screen of a target-shot practice without a club of its type: one message per type and
// the hints of the types owned.
void BuildNoEquipment(SceneObject& screen) {
    // The screen object already exists and is only filled here; its own active state is left
    // alone.
    auto& menu = screen.AddComponent<MenuNoEquipment>();
    for (const ClubType type : {ClubType::Wood, ClubType::Iron, ClubType::Pitch, ClubType::Putt}) {
        SceneObject& option = Child(screen, "No" + engine::EnumName(type));
        option.SetActive(false);
        // Options are stored in loop order: wood 0, iron 1, pitch 2, putt 3. Code that picks a
        // message by index depends on it.
        menu.options.emplace_back(&option);
    }
    // The hint has objects for wood, iron and pitch but none for putt.
    SceneObject& hintObject = Child(screen, "ClubHint");
    auto& hint = hintObject.AddComponent<ClubHint>();
    hint.wood = &Child(hintObject, "Wood");
    hint.iron = &Child(hintObject, "Iron");
    hint.pitch = &Child(hintObject, "Pitch");
    hint.text = &Child(hintObject, "Text");
}

// The store's club selectors: per course club level, one entry per club set that equips that
// set's club.
void BuildSetLists(SceneObject& parent, InventoryPanel& panel,
                   const std::vector<std::string>& sets) {
    // The tree is SetLists, then one object per type and level, then "List" with one entry per
    // set. Each type and level pair gets its own DropClubsLevel, which its entries call when
    // clicked.
    SceneObject& root = Child(parent, "SetLists");
    for (int c = 0; c < 4; ++c) {
        const ClubType type = ClubSetConfigurator::GetCategory(c);
        for (std::string_view levelName : PlayerData::LevelNames(type)) {
            // LevelNames yields string views; the copy is needed to join the name with other
            // strings.
            const std::string level(levelName);
            SceneObject& listObject = Child(root, engine::EnumName(type) + level);
            auto& list = listObject.AddComponent<DropClubsLevel>();
            list.type = type;
            list.inventoryPanel = &panel;
            list.buyMore = &Child(listObject, "BuyMore");
            list.itemsList = &Child(listObject, "List");
            engine::Ref<DropClubsLevel> owner = &list;
            for (const std::string& set : sets) {
                SceneObject& entry = Child(*list.itemsList, set);
                auto& range = entry.AddComponent<DropClubsInfoRange>();
                range.clubType = type;
                range.level = level;
                range.level2 = set;
                range.txtClubRange = &Child(entry, "RangeText").AddComponent<engine::Text>();
                // The key is type, level and set parted by single spaces, in that order. With a
                // level named "3", the Veltro wood gives "Wood 3 Veltro". DropClubsLevel::Equip
                // receives exactly this text, so a change of format has to be made on both sides.
                const std::string equip = engine::EnumName(type) + " " + level + " " + set;
                // Both captures are copies, since equip and owner are gone when the loops end. The
                // sound player is looked up on each click, and without one the club is still
                // equipped, just silently.
                entry.AddComponent<engine::Button>().onClick.AddListener([owner, equip] {
                    if (InterfaceSound* sounds = InterfaceSound::instance()) {
                        sounds->PlaySelectClub();
                    }
                    if (owner) {
                        owner->Equip(equip);
                    }
                });
                entry.AddComponent<engine::EventTrigger>().onPointerEnter.AddListener([] {
                    if (InterfaceSound* sounds = InterfaceSound::instance()) {
                        sounds->PlayHover();
                    }
                });
                // Shown once the player owns the set's club of this level.
                entry.SetActive(false);
                // Hidden entries are stored too, so positions follow the order of sets: with the
                // list from BuildStore, Basic is 0 and Marlock 5.
                list.selectable.emplace_back(&entry);
            }
        }
    }
}

}  // namespace

// Fills the fields of gm and store as it goes. Some steps depend on earlier ones: the panel before
// the lists that point to it, and the redeem window before the stores.
void BuildStore(SceneObject& menuCanvas, GolfManager& gm, StoreManager& store) {
    SceneObject& panelObject = Child(menuCanvas, "InventoryPanel");
    auto& panel = panelObject.AddComponent<InventoryPanel>();
    panel.numRuvazo = &AddCounter(panelObject, "Ruvazo");
    panel.numBucks = &AddCounter(panelObject, "Bucks");
    panel.numZelkFees = &AddCounter(panelObject, "ZelkFees");
    panel.storeClubSelectors = &Child(panelObject, "StoreClubSelectors");
    panel.inventoryClubSelectors = &Child(panelObject, "InventoryClubSelectors");
    panel.dummyPanel = &Child(panelObject, "DummyPanel");
    panel.dummyPanel->SetActive(false);
    panel.btnStore = &Child(panelObject, "BtnStore");
    // One tab per club family in the in-round store; one is on at a time.
    SceneObject& tabs = Child(*panel.storeClubSelectors, "Tabs");
    std::vector<engine::Ref<engine::Toggle>> group;
    for (auto [name, field] :
         {std::pair{"Wood", &panel.toggleWood}, std::pair{"Iron", &panel.toggleIron},
          std::pair{"Pitch", &panel.togglePitch}, std::pair{"Putt", &panel.togglePutt}}) {
        auto& tab = Child(tabs, std::string("Toggle") + name).AddComponent<engine::Toggle>();
        // The group is empty only on the first pass, so Wood starts on and the other three start
        // off. This must stay ahead of the emplace_back below, or no tab would start on.
        tab.SetIsOnWithoutNotify(group.empty());
        *field = &tab;
        group.emplace_back(&tab);
    }
    // A second loop is needed because each listener copies the whole group. Added in the loop
    // above, Wood's listener would miss the tabs created after it and leave them on.
    for (const auto& tab : group) {
        engine::Ref<engine::Toggle> self = tab;
        tab->onValueChanged.AddListener([self, group](bool on) {
            // Only a tab that turns on acts. If Iron turns on, Wood, Pitch and Putt are set off
            // without notifying, so their listeners are not set going in turn.
            if (!on || !self) {
                return;
            }
            for (const auto& other : group) {
                if (other && other.get() != self.get()) {
                    other->SetIsOnWithoutNotify(false);
                }
            }
        });
    }
    // Both managers share this one panel.
    gm.inventoryPanel = &panel;
    store.inventoryPanel = &panel;
    // This order sets the position of each club set in the lists built from it, and the names
    // become object names and part of the equip keys.
    const std::vector<std::string> sets = {"Basic",   "Veltro", "Quorvel",
                                           "Skellan", "Orvind", "Marlock"};
    BuildClubLists(*panel.inventoryClubSelectors, panel, sets);
    BuildSetLists(*panel.storeClubSelectors, panel, sets);

    SceneObject& coinsObject = Child(menuCanvas, "StoreInfo");
    auto& coins = coinsObject.AddComponent<StoreInfo>();
    SceneObject& vcoins = Child(coinsObject, "VCoins");
    vcoins.AddComponent<engine::RichText>("");
    coins._vcoins = &vcoins.AddComponent<SetTextLocalizationComponent>();
    store.coinsPanel = &coins;

    store.noBucksEnough = &AddScreen(menuCanvas, "MenuNoBucksEnough");
    store.noRuvazoEnough = &AddScreen(menuCanvas, "MenuNoRuvazoEnough");
    store.noCoinsMessage = &AddScreen(menuCanvas, "MenuNoCoins");
    SceneObject& debugObject = Child(menuCanvas, "DebugCanvasStore");
    auto& debug = debugObject.AddComponent<DebugCanvasStore>();
    debug.storeDebugText = &Child(debugObject, "Text").AddComponent<engine::Text>();
    debugObject.SetActive(false);
    store.debug = &debug;
    // The main menu is looked up and not created, so it must already be under the canvas when the
    // store is built.
    store.mainMenu = menuCanvas.GetComponentInChildren<MainMenu>(true);
    SceneObject& redeem = BuildRedeemCode(menuCanvas);
    BuildClubSetStore(menuCanvas, store, redeem);
    BuildClubStores(menuCanvas, redeem);
    // Without a play panel the gift message is skipped and the rest of the store is still built.
    // The no-equipment screen below follows the same rule.
    if (gm.playPanel) {
        BuildGiftMenu(gm.playPanel->gameObject());
    }
    if (gm.requirements && gm.requirements->menuNoEquipment) {
        BuildNoEquipment(*gm.requirements->menuNoEquipment);
    }

    // An audio source already on the store's object is kept, so no second one is added.
    if (store.GetComponent<engine::AudioSource>() == nullptr) {
        store.gameObject().AddComponent<engine::AudioSource>();
    }
    store.payCoins = engine::AudioSystem::Get().Clip("PayCoins");
    store.getCoins = engine::AudioSystem::Get().Clip("GetCoins");
}

}  // namespace Tarsel::Scenes

namespace Tarsel::Scenes {

// Builds an inactive entry template, one ClubSetInfo per set and four drop lists, then ties them
// together in the returned configurator. Each call adds four lists to panel.dropClubsClassic
// without clearing it, so a second call with the same panel would leave eight.
ClubSetConfigurator& BuildClubLists(SceneObject& parent, InventoryPanel& panel,
                                    const std::vector<std::string>& sets) {
    SceneObject& root = Child(parent, "ClubSetConfigurator");
    // The entry template: name, loft, picture, button and range text.
    SceneObject& prefab = Child(root, "Item");
    prefab.SetActive(false);
    // The nested names form the paths "Name/Text" and "Range/txtLoft"; code that finds the texts
    // by path needs them unchanged.
    Child(Child(prefab, "Name"), "Text").AddComponent<engine::Text>();
    Child(Child(prefab, "Range"), "txtLoft").AddComponent<engine::Text>();
    Child(prefab, "Image").AddComponent<engine::Image>();
    prefab.AddComponent<engine::Button>();
    prefab.AddComponent<engine::EventTrigger>();
    auto& range = prefab.AddComponent<DropClubsInfoRange>();
    range.txtClubRange = &Child(prefab, "RangeText").AddComponent<engine::Text>();
    SceneObject& setsObject = Child(root, "Sets");
    for (const std::string& name : sets) {
        auto& info = Child(setsObject, name).AddComponent<ClubSetInfo>();
        info.clubSetName = name;
        // Gives each set 14 empty picture slots, so indices 0 to 13 exist before any sprite is
        // assigned.
        info.sprites.assign(14, nullptr);
    }
    auto& configurator = root.AddComponent<ClubSetConfigurator>();
    configurator.itemPrefab = &prefab;
    // The same c selects the category and its row count, so GetCategory and kClubsPerCategory must
    // keep the same order.
    for (int c = 0; c < 4; ++c) {
        const ClubType type = ClubSetConfigurator::GetCategory(c);
        SceneObject& listObject = Child(root, "Drop" + engine::EnumName(type));
        auto& list = listObject.AddComponent<DropClubs>();
        list.type = type;
        list.inventoryPanel = &panel;
        list.itemsList = &Child(listObject, "List");
        // Switching off the holder hides all its rows at once; the rows themselves stay active and
        // appear with it.
        list.itemsList->SetActive(false);
        // A count of 3 makes Row0, Row1 and Row2, stored in that order. Each row gets an empty
        // "items" child to hold its entries.
        for (int k = 0; k < ClubSetConfigurator::kClubsPerCategory[c]; ++k) {
            SceneObject& row = Child(*list.itemsList, "Row" + std::to_string(k));
            Child(row, "items");
            list.selectable.emplace_back(&row);
        }
        list.selected = &Child(listObject, "Selected");
        list.selected->AddComponent<engine::Image>();
        SceneObject& infoObject = Child(listObject, "Info");
        auto& info = infoObject.AddComponent<DropClubsInfo>();
        info.txtClubLevel = &Child(infoObject, "Level").AddComponent<engine::Text>();
        info.txtClubRange = &Child(infoObject, "Range").AddComponent<engine::Text>();
        list.info = &info;
        // The configurator and the panel point to the same list objects in the same category
        // order, so neither has a copy of its own to keep in step.
        configurator.dropClubs.emplace_back(&list);
        panel.dropClubsClassic.emplace_back(&list);
    }
    return configurator;
}

}  // namespace Tarsel::Scenes
