/*
 * Checks how SetTextLocalizationComponent takes the text of a label as a key, looks it up in the
 * LocalizationManager and writes the translation back. The fixture creates the manager with a
 * small Spanish table first, because the component translates as soon as it becomes active.
 * Further tests set texts with format arguments and read the log for broken formats and missing
 * keys.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/LocalizationManager.h"
#include "core/SetTextLocalizationComponent.h"
#include "engine/core/Culture.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "tests/support/WorldTest.h"

namespace {

using Tarsel::SetTextLocalizationComponent;

class TranslatedLabel : public testing_support::WorldTest {
protected:
    TranslatedLabel() {
        auto& manager = Create("Localization").AddComponent<Tarsel::LocalizationManager>();
        manager.SetEnabled(false);  // keeps the language set here
        manager.currentLang = Tarsel::Languages::es;
        // A row holds a number, the key and the translation, separated by semicolons. The key is
        // the English text that a label shows.
        manager.AddTextLine("1;Play;Jugar");
        manager.AddTextLine("2;Hole {0} of {1};Hoyo {0} de {1}");
        manager.AddTextLine("3;Exit;Salir");
        // A downloaded translation may name an argument the code does not pass.
        manager.AddTextLine("4;Score {0};Puntos {0} de {1} {");
    }
};

// The component is added to an active object, so the label is translated by the time AddComponent
// returns. The original text stays in _textKey for later lookups.
TEST_F(TranslatedLabel, RichTextLabelIsPreferredOverPlain) {
    engine::SceneObject& object = Create("label");
    auto& plain = object.AddComponent<engine::Text>("Exit");
    auto& rich = object.AddComponent<engine::RichText>("Play");
    auto& component = object.AddComponent<SetTextLocalizationComponent>();
    EXPECT_EQ(rich.text(), "Jugar");
    EXPECT_EQ(plain.text(), "Exit");
    EXPECT_EQ(component._textKey, "Play");
    EXPECT_EQ(component._text, "Jugar");
    EXPECT_EQ(component.GetText(), "Jugar");
}

TEST_F(TranslatedLabel, PlainLabelIsUsedWhenAlone) {
    engine::SceneObject& object = Create("label");
    auto& plain = object.AddComponent<engine::Text>("Exit");
    object.AddComponent<SetTextLocalizationComponent>();
    EXPECT_EQ(plain.text(), "Salir");
}

// Without a label nothing is looked up or reported as an error, yet SetText still stores its text
// in the component.
TEST_F(TranslatedLabel, ObjectWithoutLabelLooksNothingUp) {
    engine::SceneObject& object = Create("bare");
    auto& component = object.AddComponent<SetTextLocalizationComponent>();
    component._logUpdate = true;
    component.InitializeText();
    EXPECT_FALSE(component.HasLabel());
    EXPECT_EQ(component.GetText(), "");
    EXPECT_EQ(component._textKey, "");
    EXPECT_TRUE(log().ContainsExactly("Updating bare"));
    EXPECT_TRUE(log().errors().empty());
    component.SetText("Play");
    EXPECT_EQ(component._text, "Play");
}

// After the first activation the label shows "Jugar", which is no key. Activating again must
// recognise it as the component's own output, while a text changed in the meantime counts as a new
// key.
TEST_F(TranslatedLabel, EnablingAgainKeepsTheTranslationAndTranslatesNewKeys) {
    engine::SceneObject& object = Create("label");
    auto& rich = object.AddComponent<engine::RichText>("Play");
    object.AddComponent<SetTextLocalizationComponent>();
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(rich.text(), "Jugar");

    object.SetActive(false);
    rich.SetText("Exit");
    object.SetActive(true);
    EXPECT_EQ(rich.text(), "Salir");
}

TEST_F(TranslatedLabel, UpdateTextTranslatesThenFormats) {
    engine::SceneObject& object = Create("label");
    auto& rich = object.AddComponent<engine::RichText>();
    auto& component = object.AddComponent<SetTextLocalizationComponent>();
    // The lookup uses the key with its placeholders, and 3 and 18 are filled into the translated
    // text afterwards. Formatting first would produce "Hole 3 of 18", which the table does not
    // hold.
    component.UpdateText("Hole {0} of {1}", 3, 18);
    EXPECT_EQ(rich.text(), "Hoyo 3 de 18");
    // This key is not in the table, so the original is shown, without the part from the backslash
    // and dot onwards.
    component.UpdateText("Play\\.title");
    EXPECT_EQ(rich.text(), "Play");
}

TEST_F(TranslatedLabel, ArgumentsUseTheDeviceCultureAndNoArgumentsKeepBraces) {
    engine::Culture::SetCurrent("es-ES");
    engine::SceneObject& object = Create("label");
    auto& rich = object.AddComponent<engine::RichText>();
    auto& component = object.AddComponent<SetTextLocalizationComponent>();
    // The Spanish culture writes 2.5 with two decimals as "2,50".
    component.SetText("{0:0.00} m", 2.5f);
    EXPECT_EQ(rich.text(), "2,50 m");
    component.SetText("{0} stays");
    EXPECT_EQ(rich.text(), "{0} stays");
}

// The argument 7 is still filled in, while {1}, which has no argument, and the stray brace stay as
// they are. The problem is logged as a warning, not as an error.
TEST_F(TranslatedLabel, ABrokenTranslatedFormatShowsAsItStandsAndIsLogged) {
    engine::SceneObject& object = Create("label");
    auto& rich = object.AddComponent<engine::RichText>();
    auto& component = object.AddComponent<SetTextLocalizationComponent>();
    component.UpdateText("Score {0}", 7);
    EXPECT_EQ(rich.text(), "Puntos 7 de {1} {");
    EXPECT_TRUE(log().errors().empty());
    bool warned = false;
    for (const auto& entry : log().entries()) {
        warned = warned || entry.type == engine::LogType::Warning;
    }
    EXPECT_TRUE(warned);
}

TEST_F(TranslatedLabel, LoggedUpdatesReportMissingKeys) {
    engine::SceneObject& object = Create("quit");
    // The object is inactive while it is built, so that _logUpdate is already set when activation
    // runs the first update.
    object.SetActive(false);
    object.AddComponent<engine::RichText>("Quit");
    auto& component = object.AddComponent<SetTextLocalizationComponent>();
    component._logUpdate = true;
    object.SetActive(true);
    EXPECT_TRUE(log().ContainsExactly("Updating quit"));
    EXPECT_TRUE(log().ContainsExactly("Quit is not in dictionary. Using original text instead."));
}

}  // namespace
