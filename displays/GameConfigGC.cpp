/*
 * Keeps the course-play options in line with the chosen course and turns them into a game record.
 * The openings preset, show and lock options for their mode, and UpdateCourseConditions forces the
 * hole set and the valuable flag to what the course allows. UpdateConfig reads the option texts
 * into gameInfo. PlayConfig adds the course id and requests the hole records, and the game starts
 * from the success callback. A valuable round may have to pass the saved-game checker first.
 */
#include "displays/GameConfigGC.h"

#include "course/CourseDB.h"
#include "course/CourseUtils.h"
#include "displays/ConfigText.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RichText.h"
#include "platform/MenuManager.h"
#include "platform/OptionSelector.h"
#include "platform/RetryMessage.h"
#include "platform/SpriteSlideShower.h"
#include "platform/UIControlBase.h"
#include "round/GameSaverUtil.h"
#include "round/GolfManager.h"
#include "round/SavedGameChecker.h"

namespace Tarsel {

// Any text but the two exact ones gives "2", an empty one included, so OpenOnline skips the call
// when the match names no scoring.
std::string GameConfigGC::ScoringFromMatch(const std::string& scoring) {
    if (scoring == "match") {
        return "0";
    }
    if (scoring == "medal") {
        return "1";
    }
    return "2";
}

// The control already holds the new value when an update handler runs, so it is read back and
// passed on for the lobby only; the false flags leave out rewriting and highlighting the control.
void GameConfigGC::Forward(int index) {
    SetValue(index, GetString(index), true, false, false);
}

void GameConfigGC::SelectPreferredCourse() {
    if (optionSelectorImage) {
        optionSelectorImage->SetPreferredCourse();
    }
}

// A missing course option, or one that is no OptionSelectorBase, is left alone. Openings that also
// pick the preferred course call this first, so the pick is made with the tournament entry already
// disabled.
void GameConfigGC::DisableTournamentCourse(bool disable) {
    if (auto* course = dynamic_cast<OptionSelectorBase*>(Option(courseId))) {
        if (disable) {
            course->DisableOption(kTournamentCourseEntry);
        } else {
            course->EnableOption(kTournamentCourseEntry);
        }
    }
}

void GameConfigGC::UpdateCourseConditions() {
    const std::string course = GetString(courseId);
    UIControlBase* holes = Option(holesId);
    if (holes != nullptr) {
        if (CourseUtils::IsFullCourse(course)) {
            holes->SetInteractable(true);
            holes->gameObject().SetActive(true);
        } else {
            // A course that is not full leaves no choice of holes, so the value is forced and
            // locked. Front is tested before back: a course with a front nine gets "Front" and the
            // locked option stays visible, a back-only course gets "Back", and one that supports
            // neither gets "All" and the option is hidden.
            const std::string forced = CourseUtils::SupportsFront9(course)  ? "Front"
                                       : CourseUtils::SupportsBack9(course) ? "Back"
                                                                            : "All";
            holes->SetValue(forced, true);
            holes->SetInteractable(false);
            holes->gameObject().SetActive(forced != "All");
        }
    }
    if (UIControlBase* valuable = Option(valuableId)) {
        if (CourseUtils::CanBeValuable(course)) {
            valuable->SetInteractable(true);
        } else {
            valuable->SetValue("0", false);
            valuable->SetInteractable(false);
        }
    }
}

void GameConfigGC::OnCourseUpdated() {
    Forward(courseId);
    UpdateCourseConditions();
}

void GameConfigGC::OnCourseUpdatedImage() {
    Forward(courseId);
    if (optionSelectorImage) {
        optionSelectorImage->OnUpdateValue();
    }
    UpdateCourseConditions();
}

void GameConfigGC::OnHolesUpdated() {
    Forward(holesId);
}
void GameConfigGC::OnScratchUpdated() {
    Forward(scratchId);
}
void GameConfigGC::OnValuableUpdated() {
    Forward(valuableId);
}

void GameConfigGC::OpenIndividual() {
    GameConfigBase::OpenIndividual();
    SetOptionShown(holesId, true);
    UpdateCourseConditions();
}

void GameConfigGC::OpenVSBots(int bots) {
    GameConfigBase::OpenVSBots(bots);
    EnableMatchScoring(true);
    SetOptionShown(holesId, true);
    SetOptionShown(scratchId, true);
    if (UIControlBase* holes = Option(holesId)) {
        // This is only a default: on a course that supports just the back nine,
        // UpdateCourseConditions below changes it to "Back".
        holes->SetValue("Front", false);
    }
    DisableTournamentCourse(true);
    SelectPreferredCourse();
    UpdateCourseConditions();
}

void GameConfigGC::OpenPractice(const std::string& holeSet) {
    SetValue(holesId, holeSet, false, true, false);
    SetOptionShown(holesId, false);
    SetOptionShown(scratchId, false);
    DisableTournamentCourse(true);
    SelectPreferredCourse();
    SetMenuMusic(ScoreType::None);
    // The base opening is named outright because this class's own OpenIndividual would show the
    // hole option again, which practice has just hidden, and could replace the requested hole set.
    GameConfigBase::OpenIndividual();
}

void GameConfigGC::OpenValuableRound(const std::string& holeSet) {
    if (UIControlBase* scoring = Option(scoringId)) {
        scoring->SetValue("1", false);
    }
    EnableMatchScoring(false);
    SetValue(holesId, holeSet, false, true, false);
    SetOptionShown(holesId, false);
    if (UIControlBase* scratch = Option(scratchId)) {
        scratch->SetValue("0", false);
    }
    SetOptionShown(scratchId, false);
    // The round is opened to count: the record takes its valuable flag from this option, and a
    // course that cannot count sets it back below.
    if (UIControlBase* valuable = Option(valuableId)) {
        valuable->SetValue("1", false);
    }
    DisableTournamentCourse(true);
    SelectPreferredCourse();
    GameConfigBase::OpenValuableRound(holeSet);
    UpdateCourseConditions();
}

void GameConfigGC::OpenOnline(int numPlayers, bool joining) {
    const MatchInfo& match = currentMatchInfo;
    GameConfigBase::OpenOnline(numPlayers, joining);
    engine::Log::Warning("Configuring hole set: " + match.holeSet);
    SetOptionShown(holesId, true);
    if (UIControlBase* holes = Option(holesId)) {
        holes->SetValue(match.holeSet.empty() ? "Front" : match.holeSet, false);
    }
    UpdateCourseConditions();
    EnableMatchScoring(true);
    if (!match.scoring.empty()) {
        if (UIControlBase* scoring = Option(scoringId)) {
            scoring->SetValue(ScoringFromMatch(match.scoring), false);
        }
    }
    if (!match.scratch.empty()) {
        engine::Log::Info("Configuring scratch: " + match.scratch);
        if (UIControlBase* scratch = Option(scratchId)) {
            scratch->SetValue(match.scratch, false);
        }
        SetOptionShown(scratchId, true);
    }
    engine::Log::Info("Configuring valuable: " + match.valuable);
    if (UIControlBase* valuable = Option(valuableId)) {
        valuable->SetValue(match.valuable, false);
    }
    engine::Log::Info("Configuring course: " + match.course);
    // Open locks the course option, so this unlock has to stay behind the base opening.
    SetOptionInteractable(courseId, true);
    DisableTournamentCourse(true);
    if (!match.course.empty()) {
        // The match may carry a scene name or a course id. A text containing "Classic", such as
        // "DubaiClassic17", is taken as a scene name and converted, since the option works with
        // course ids; other texts are used as they are.
        const std::string course = match.course.find("Classic") != std::string::npos
                                       ? CourseUtils::SceneNameToCourseId(match.course)
                                       : match.course;
        if (UIControlBase* option = Option(courseId)) {
            option->SetValue(course, true);
        }
    } else {
        engine::Log::Info(std::string("Is joining: ") + (joining ? "True" : "False"));
        // With no course in the match, only a sole player who is not joining gets the preferred
        // course; otherwise the current entry stays.
        if (!joining && GetTotalPlayers() == 1) {
            SelectPreferredCourse();
        }
    }
}

void GameConfigGC::OpenTournament(int numPlayers, const GameInfo& gi) {
    DisableTournamentCourse(false);
    const auto set = [this](int index, const std::string& value) {
        if (UIControlBase* option = Option(index)) {
            option->SetValue(value, false);
        }
    };
    set(courseId, gi.courseId);
    set(scoringId, std::to_string(gi.scoringVariant));
    set(holesId, engine::EnumName(gi.holeSet));
    set(valuableId, gi.valuable ? "1" : "0");
    set(scratchId, gi.scratch ? "1" : "0");
    engine::Log::Info("Game info course: " + gi.courseId);
    engine::Log::Info("Options course: " + GetString(courseId));
    for (const auto& option : options) {
        if (option) {
            option->SetInteractable(false);
        }
    }
    SetMenuMusic(ScoreType::None);
    // Opens straight from the given record instead of through OpenOnline, which would write the
    // match presets over the tournament's values.
    OpenConfig(GameMode::Online, gi);
    (void)numPlayers;
}

void GameConfigGC::Open() {
    GameConfigBase::Open();
    if (gameInfo->numPlayers == 1) {
        if (gameInfo->gameMode == GameMode::Individual) {
            ConfigText::ShowTranslated(txtPlayers.get(), "Round");
        }
        if (!IsOnline() && txtPlayers) {
            const std::string holes = GetString(holesId);
            const char* suffix = holes == "Front"  ? "Front 9"
                                 : holes == "Back" ? "Back 9"
                                 : holes == "All"  ? "18 holes"
                                                   : nullptr;
            if (suffix != nullptr) {
                txtPlayers->SetText(txtPlayers->text() + " - " +
                                    LocalizationManager::TranslateText(suffix));
            }
        }
    }
    // The course is chosen on the course selection before; online the opening unlocks it again.
    SetOptionInteractable(courseId, false);
}

// Starts at once unless three things hold: the round is valuable, the score type found for
// "Online" is Classic, and a checker is present. Then the base click is put off until the checker
// raises OnStartNew.
void GameConfigGC::PlayButtonClicked() {
    if (!CheckConditions()) {
        return;
    }
    if (GetString(valuableId) != "1" ||
        GameSaverUtil::GetScoreType("Online") != ScoreType::Classic || !savedGameChecker) {
        GameConfigBase::PlayButtonClicked();
        return;
    }
    engine::Ref<GameConfigGC> self = this;
    // An earlier click may have left its listener behind; clearing first keeps one OnStartNew from
    // running the base click several times.
    savedGameChecker->OnStartNew.RemoveAllListeners();
    savedGameChecker->OnStartNew.AddListener([self] {
        if (!self) {
            return;
        }
        self->GameConfigBase::PlayButtonClicked();
        if (MenuManager* menus = MenuManager::main()) {
            menus->Back();
        }
    });
    savedGameChecker->CheckOnline();
}

void GameConfigGC::UpdateConfig() {
    GameConfigBase::UpdateConfig();
    const std::string course = GetString(courseId);
    gameInfo->scene = CourseUtils::CourseIdToSceneName(course);
    gameInfo->scoreType = ScoreType::Classic;
    gameInfo->clubTypes.clear();
    gameInfo->scoringVariant = GetInt(scoringId);
    const auto holeSet = engine::EnumParse<HoleSet>(GetString(holesId), false);
    if (!holeSet) {
        engine::Log::Warning("Hole set \"" + GetString(holesId) + "\" is no hole set: all holes");
    }
    gameInfo->holeSet = holeSet.value_or(HoleSet::All);
    gameInfo->valuable = GetString(valuableId) == "1";
    gameInfo->scratch = GetString(scratchId) == "1";
    if (gameInfo->holeSet == HoleSet::Front || gameInfo->holeSet == HoleSet::Back) {
        gameInfo->numHoles = kNineHoles;
    } else {
        // The course decides the count for anything but a nine. With "All", an 18-hole course
        // gives 18 and stays All, a 12-hole course gives 12 and becomes Other, and a course
        // without parameters gives 0 and also becomes Other.
        const auto params = CourseUtils::GetCourseParams(course);
        gameInfo->numHoles = params ? params->numHoles : 0;
        if (gameInfo->numHoles != kFullCourseHoles) {
            gameInfo->holeSet = HoleSet::Other;
        }
    }
}

void GameConfigGC::PlayConfig() {
    GameConfigBase::PlayConfig();
    gameInfo->courseId = GetString(courseId);
    engine::Ref<GameConfigGC> self = this;
    // The callbacks hold this record itself, so the game they start is the one requested here even
    // if SetConfig gives the menu another record meanwhile.
    std::shared_ptr<GameInfo> game = gameInfo;
    CourseDB::GetHolesInfo(
        game,
        [self, game] {
            if (self && self->retryMessage) {
                self->retryMessage->HideMessage();
            }
            if (GolfManager* gm = GolfManager::instance()) {
                gm->GoPlay(game);
            }
        },
        [self] {
            engine::Log::Error("Error getting hole info");
            if (self && self->retryMessage) {
                self->retryMessage->ShowMessage(
                    [self] {
                        if (self) {
                            // A retry repeats the whole method, so the course option is read again
                            // and a new request is made; declining runs the empty callback and
                            // starts nothing.
                            self->PlayConfig();
                        }
                    },
                    [] {});
            }
        });
}

// The base call writes the host's texts into the options, so the local valuable flag is read
// before it and put back after. A refused configuration changes nothing and needs no restoring.
bool GameConfigGC::DeserializePlayConfig(const engine::NetValue::Array& data) {
    // The valuable flag is each player's own.
    const std::string valuable = GetString(valuableId);
    if (!GameConfigBase::DeserializePlayConfig(data)) {
        return false;
    }
    if (UIControlBase* option = Option(valuableId)) {
        option->SetValue(valuable, true);
    }
    return true;
}

void GameConfigGC::ShowScoringHelp() {
    if (scoringSlideShower) {
        // The scoring value doubles as the slide index, so the slides have to stay in the order of
        // the option's values.
        scoringSlideShower->OpenSlide(GetInt(scoringId));
    }
}

}  // namespace Tarsel
