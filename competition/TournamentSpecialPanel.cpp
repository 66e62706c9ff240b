/*
 * Runs the panel of an open tournament: it shows the data, works out what the play button offers
 * and carries that out. SetData fills the texts and starts CheckStatus, which asks for the sign-up
 * state, then the email and, for a running single-game phase, whether the player has played. The
 * answers meet in Decide, which turns them into a View without touching the panel; Apply shows the
 * View and binds the button to PlayPhase or SignUp. The answer to a sign-up goes through Decide
 * and Apply again.
 */
#include "competition/TournamentSpecialPanel.h"

#include "account/PlayerDB.h"
#include "account/PlayerData.h"
#include "account/PlayerManager.h"
#include "account/StoreManager.h"
#include "competition/SpecialClassificationMenu.h"
#include "competition/TournamentDB.h"
#include "competition/TournamentMenu.h"
#include "competition/TournamentRewards.h"
#include "competition/TournamentRewardsTable.h"
#include "core/LocalizationManager.h"
#include "course/CourseInfo.h"
#include "course/HolesInfoList.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichText.h"
#include "round/GameCodes.h"
#include "round/GolfManager.h"

namespace Tarsel {

namespace {

// These sentences go into the view as they are and are handed to Translate at the end of Decide,
// so rewording one also changes the text that is looked up.
constexpr const char* kReplayableText =
    "You can play games in this phase as many times as you want to climb on the rankings.";
constexpr const char* kSingleGameText = "You can play only a game in this phase. Good luck!";
constexpr const char* kPlayedText = "This phase of the tournament can be played only once.";
constexpr const char* kSignUpText = "This tournament is available for signing up.";
constexpr const char* kWaitText =
    "You signed up for this tournament. Please, wait for it to start.";

// The fee is put in after the translation, so one text to translate serves every amount.
std::string SignUpLabel(int fee) {
    return engine::FormatInvariant(
        LocalizationManager::TranslateText("Sign up {0} <sprite=\"vcoins_\" index=0>"), fee);
}

}  // namespace

// Rule 0 admits anybody, rule 1 a player with an email, and any other rule nobody.
bool TournamentSpecialPanel::MaySignUp(int registerRule, const std::string& email) {
    return registerRule == 0 || (registerRule == 1 && !email.empty());
}

// The time is looked at first and the status within it. `played` matters just for a running phase
// that is not replayable, and `maySignUp` just before the start, so callers may pass false for
// `played` elsewhere.
TournamentSpecialPanel::View TournamentSpecialPanel::Decide(TournamentTime time,
                                                            SpecialTournamentStatus status,
                                                            bool replayable, bool final,
                                                            bool maySignUp, bool played, int fee,
                                                            int zelkFees) {
    using S = SpecialTournamentStatus;
    View view;
    switch (time) {
        case TournamentTime::Running:
            if (status == S::Available || status == S::Qualified) {
                // Replayable is tested before `played`, so an earlier game does not close a phase
                // that can be repeated.
                if (replayable) {
                    view = {kReplayableText, FeeLabel(zelkFees), PlayAction::Play, true};
                } else if (!played) {
                    view = {kSingleGameText, FeeLabel(zelkFees), PlayAction::Play, true};
                } else {
                    view = {kPlayedText, Translate("Played"), PlayAction::None, true};
                }
            } else if (status == S::NotQualified) {
                view = {
                    "You did not qualify for the finals of this tournament. Good luck next time!",
                    Translate("Not qualified"), PlayAction::None, true};
            } else if (!final) {
                // Every status but the three above ends here or in the next branch: a qualifying
                // phase still offers the sign-up while it runs, a final round does not.
                view = {kSignUpText, SignUpLabel(fee), PlayAction::SignUpRunning, false};
            } else {
                view = {"You didn't sign up for this tournament.", Translate("Not signed up"),
                        PlayAction::None, false};
            }
            break;
        case TournamentTime::Ended:
            // Once the phase has ended the status plays no part: there is nothing to press and the
            // ranking is open to everybody.
            view = {final ? "This tournament has ended."
                          : "The qualifiying phase of this tournament has ended. Go check the "
                            "ranking.",
                    Translate("Closed\\.2"), PlayAction::None, true};
            break;
        case TournamentTime::Pending:
            if (status == S::Complete) {
                view = {"There are no more places available in this tournament.",
                        Translate("Open complete"), PlayAction::None, false};
            } else if (status == S::Available) {
                view = {kWaitText, Translate("Not started yet"), PlayAction::None, false};
            } else if (status == S::NotInscribed && !maySignUp) {
                view = {
                    "You must register your email through the Vantor mobile app to sign up "
                    "for this tournament.",
                    Translate("Register required"), PlayAction::None, false};
            } else {
                view = {kSignUpText, SignUpLabel(fee), PlayAction::SignUpPending, false};
            }
            break;
    }
    // Just the info text is translated here. The labels were translated in their branches, where a
    // fee may already have been written into them.
    view.info = Translate(view.info);
    return view;
}

void TournamentSpecialPanel::SetBackground() {
    // A course name that is no known scene, or a scene without a case below, leaves the background
    // as it was.
    const auto scene = engine::EnumParse<GolfScene>(row.course, false);
    if (!scene) {
        return;
    }
    switch (*scene) {
        case GolfScene::ForestClassic:
            SetRandomBackground(forestBackgrounds);
            break;
        case GolfScene::QuenbyClassic:
            SetRandomBackground(quenbyBackgrounds);
            break;
        case GolfScene::TropicalClassic:
            SetRandomBackground(tropicalBackgrounds);
            break;
        case GolfScene::DubaiClassic:
            SetRandomBackground(dubaiBackgrounds);
            break;
        default:
            break;
    }
}

void TournamentSpecialPanel::SetData(const TournamentData& data) {
    SetCommon(data);
    Userid = PlayerId();
    Show(imgUlvar, data.golfCourseType == "Ulvar");
    SetText(txtName, Upper(data.openName));
    // An unknown scoring name falls back to Medal. The name is worked out now and captured by
    // value, because `data` may be gone when the course reply arrives.
    const std::string scoring = engine::EnumName(
        engine::EnumParse<ScoringMode>(data.scoringVariant, false).value_or(ScoringMode::Medal));
    engine::Ref<TournamentSpecialPanel> self(this);
    TournamentDB::GetCourseInfo(data.scratchTournamentId, [self, scoring](const Response& response,
                                                                          const CourseInfo& info) {
        if (!self) {
            return;
        }
        if (!response.IsOk()) {
            engine::Log::Warning("Error");
            return;
        }
        // Exactly one hole takes the singular text; 9 holes in Medal read "9 holes - Medal" before
        // translation.
        SetText(self->txtHolesScoring,
                engine::FormatInvariant(
                    Translate(info.numHoles == 1 ? "{0} hole - {1}" : "{0} holes - {1}"),
                    info.numHoles, Translate(scoring)));
    });
    // Zero attempts means that the phase can be repeated; CheckStatus and SignUp make the same
    // test on the row.
    SetText(txtReplayable, Translate(data.attempts != 0 ? "Non-Replayable" : "Replayable"));
    SetBackground();
    clubs = {ClubType::Wood, ClubType::Iron, ClubType::Pitch, ClubType::Putt};
    Show(panelType, true);
    // This flag drives the type text, its colour and its button. The play button's decision uses
    // row.isOpenFinal instead.
    const bool final = data.lastTournamentType == "final";
    if (btnType) {
        btnType->SetInteractable(!final);
    }
    SetText(txtType, final ? Translate("Final round")
                           : "<sprite=\"info\" index=0> " + Translate("Qualifying round"));
    if (txtType) {
        txtType->SetColor(final ? colorFinal : colorQualifying);
    }
    SetText(txtQualifyingInfo,
            engine::FormatInvariant(
                Translate("At the end of the qualifying round<br>- the first <b>{0} players</b> "
                          "on the Scratch board and<br>- the first <b>{1} players</b> on each HCP "
                          "segment board<br>will play the finals."),
                data.qualifyScratch, data.qualifyHandicap));
    Bind(btnRanking, [self] {
        if (self) {
            self->OpenRanking();
        }
    });
    Show(btnTrophy, data.hasRealPrizes);
    BindRewardsTable(btnTrophy);
    // The ranking stays closed until Apply opens it, so a failed status request leaves it closed.
    EnableRanking(false);
    CheckStatus(Now());
    Finish({});
}

void TournamentSpecialPanel::CheckStatus(const engine::DateTime& now) {
    engine::Ref<TournamentSpecialPanel> self(this);
    // The time is fixed once, before the requests, so all the replies in the chain are judged by
    // the same moment even if the phase starts or ends meanwhile.
    const TournamentTime time = TournamentDates::Status(row, now);
    TournamentDB::PlayerSignedUp(
        Userid, row.scratchTournamentId, [self, time](const Response& response, int answer) {
            if (!self) {
                return;
            }
            if (!response.IsOk()) {
                engine::Log::Warning(response.message);
                return;
            }
            // The requests are chained because the decision needs both answers; a failure in
            // either is logged and ends the chain before the status is changed.
            PlayerDB::IsRegistered(self->Userid, [self, time, answer](const Response& registered,
                                                                      const std::string& email) {
                if (!self) {
                    return;
                }
                if (!registered.IsOk()) {
                    engine::Log::Warning("DB Error: TournamentDB.IsPlayerRegistered: " +
                                         registered.message);
                    return;
                }
                // The register panel depends on the missing email alone. Whether the email is
                // required is decided by the tournament's rule on the next line.
                Show(self->panelRegister, email.empty());
                self->maySignUp = MaySignUp(self->row.register_, email);
                // An answer outside the known states counts as not signed up.
                self->status =
                    answer >= 0 && answer <= static_cast<int>(SpecialTournamentStatus::Qualified)
                        ? static_cast<SpecialTournamentStatus>(answer)
                        : SpecialTournamentStatus::NotInscribed;
                Show(self->rankingNotStarted, time == TournamentTime::Pending);
                Show(self->rankingNotPlayed,
                     time == TournamentTime::Running &&
                         self->status == SpecialTournamentStatus::NotInscribed);
                // Both buttons go off first, because the answer about earlier games may arrive
                // later and an old action must not be pressed until then.
                self->EnablePlay(false);
                self->EnableRanking(false);
                const bool replayable = self->row.attempts == 0;
                // This is the one case in which Decide reads `played`. A running phase with one
                // attempt and status Available asks the services; the same phase before its start
                // is decided at once with false.
                const bool single = time == TournamentTime::Running && !replayable &&
                                    (self->status == SpecialTournamentStatus::Available ||
                                     self->status == SpecialTournamentStatus::Qualified);
                // CheckPlayed may call this later, so it tests the panel again rather than rely on
                // the check made above.
                auto decide = [self, time, replayable](bool played) {
                    if (self) {
                        self->Apply(Decide(time, self->status, replayable, self->row.isOpenFinal,
                                           self->maySignUp, played, self->row.fee,
                                           self->row.zelkFees));
                    }
                };
                if (single) {
                    self->CheckPlayed(self->row.scratchTournamentId, "Classic", decide);
                } else {
                    decide(false);
                }
            });
        });
}

void TournamentSpecialPanel::Apply(const View& view) {
    SetText(txtInfo, view.info);
    SetText(txtPlay, view.label);
    EnableRanking(view.ranking);
    if (btnPlay) {
        // Apply runs again after a sign-up. The old listener has to go first, or the button that
        // signed the player up could do so again when it is meant to start the game.
        btnPlay->onClick.RemoveAllListeners();
    }
    engine::Ref<TournamentSpecialPanel> self(this);
    switch (view.action) {
        case PlayAction::None:
            EnablePlay(false);
            break;
        case PlayAction::Play:
            Bind(btnPlay, [self] {
                if (self) {
                    self->PlayPhase();
                }
            });
            EnablePlay(true);
            break;
        case PlayAction::SignUpRunning:
        case PlayAction::SignUpPending: {
            // The button remembers whether it was offered before the start, and SignUp uses that
            // instead of the clock when it decides what to show next.
            const bool pending = view.action == PlayAction::SignUpPending;
            Bind(btnPlay, [self, pending] {
                if (self) {
                    self->SignUp(pending);
                }
            });
            EnablePlay(true);
            break;
        }
    }
    Finish({view.action != PlayAction::None ? btnPlay : engine::Ref<engine::Button>()});
}

void TournamentSpecialPanel::SignUp(bool pending) {
    PlayerManager* players = PlayerManager::instance();
    // A second press while a request is under way is ignored; two accepted requests would charge
    // the fee twice.
    if (players == nullptr || signingUp) {
        return;
    }
    // The balance read now, not the one the panel was set up with: another purchase may have
    // spent the coins since.
    if (players->GetPlayerData().ZelkFees < row.fee) {
        return;
    }
    signingUp = true;
    EnablePlay(false);
    engine::Ref<TournamentSpecialPanel> self(this);
    TournamentDB::SpecialTournamentInscription(
        Userid, row.openId, [self, pending](const Response& response, int answer) {
            if (!self) {
                return;
            }
            // Cleared before the answer is looked at, so that each outcome below leaves the panel
            // able to send another request.
            self->signingUp = false;
            if (!response.IsOk()) {
                // Nothing was paid: the fee goes only with a sign-up the services took.
                engine::Log::Warning("DB Error: PlayerDB.SpecialTournamentsRegister: " +
                                     response.message);
                // The listener is still bound, so turning the button on again is enough for
                // another try.
                self->EnablePlay(true);
                return;
            }
            const bool replayable = self->row.attempts == 0;
            // Available is the one answer that means the sign-up was taken; any other state goes
            // to the refusal branch, even one that Decide would let play.
            if (answer != static_cast<int>(SpecialTournamentStatus::Available)) {
                // Refused with a state (the places are taken): show it, charge nothing.
                self->status = static_cast<SpecialTournamentStatus>(
                    answer >= 0 && answer <= static_cast<int>(SpecialTournamentStatus::Qualified)
                        ? answer
                        : static_cast<int>(SpecialTournamentStatus::NotInscribed));
                self->Apply(Decide(pending ? TournamentTime::Pending : TournamentTime::Running,
                                   self->status, replayable, self->row.isOpenFinal, self->maySignUp,
                                   false, self->row.fee, self->row.zelkFees));
                return;
            }
            // The coins go after the services have accepted, and a free tournament skips the
            // payment altogether.
            if (self->row.fee > 0) {
                StoreManager::PayCoins(self->row.fee, true);
            }
            self->status = SpecialTournamentStatus::Available;
            // With the status now Available, a running phase turns the button into play, and one
            // that has not started shows the waiting text with the button off.
            self->Apply(Decide(pending ? TournamentTime::Pending : TournamentTime::Running,
                               self->status, replayable, self->row.isOpenFinal, self->maySignUp,
                               false, self->row.fee, self->row.zelkFees));
        });
}

void TournamentSpecialPanel::PlayPhase() {
    // Blocked before the request so that nothing else is opened while the holes are on their way.
    // The early returns in the reply lift the block; the path that loads the tournament does not
    // lift it here.
    BlockMenus(true);
    engine::Ref<TournamentSpecialPanel> self(this);
    TournamentDB::GetHolesInfo(
        row.scratchTournamentId, 0, [self](const Response& response, const HolesInfoList& reply) {
            if (!self) {
                BlockMenus(false);
                return;
            }
            // A failed request does not stop the game: the tournament is loaded with an empty list
            // of holes.
            const HolesInfoList holes = response.IsOk() ? reply : HolesInfoList{};
            engine::Log::Info("Open main tournament ID (scratch): " +
                              std::to_string(self->row.scratchTournamentId));
            engine::Log::Info("Open segment tournament ID (handicap): " +
                              std::to_string(self->row.handicapTournamentId));
            TournamentMenu* menu = self->Menu();
            if (menu == nullptr) {
                BlockMenus(false);
                return;
            }
            // `holes` lives until this callback returns, so LoadTournament must not keep the
            // pointer beyond its own call.
            menu->LoadTournament(self->row, self->row.scratchTournamentId, self->clubs,
                                 self->row.attempts == 0, &holes, true);
            self->SaveScroll();
        });
}

// The ranking is asked for with the scratch board's id, for a handicap player too. The panel's
// state and scroll are saved even when there is no classification menu to open.
void TournamentSpecialPanel::OpenRanking() {
    GolfManager* gm = GolfManager::instance();
    if (gm != nullptr && gm->specialClassificationMenu) {
        gm->specialClassificationMenu->GetTournamentData(row.scratchTournamentId);
    }
    SetSaveState();
    SaveScroll();
}

}  // namespace Tarsel
