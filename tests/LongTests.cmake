# Read by ctest after the discovered tests. The tests that play a whole round take a minute or two
# of CPU each, and those that play whole holes through the program take minutes in the sanitizer
# build. They carry the label "long" (`ctest -LE long` leaves them out: CI's sanitizer pass) and a
# time limit of their own.
set_tests_properties(
  "FullRound.ThreeOpponentsPlayEighteenHolesOfForestToTheEndOfTheRound"
  "FullRound.TheLocalPlayerSwingsTheFirstHolesOfForestBesideThreeOpponents"
  "FullRound.TheLocalPlayerSwingsEighteenHolesOfForestBesideThreeOpponents"
  "BotPlay.ABotPlaysTheFirstHoleOfForestFromTeeToCup"
  "ScoreCardPlay.AHeadlessCourseGamePrintsTheFullCardAtItsEnd"
  "ScoreCardPlay.TheCardOfAGameAgainstAComputerOpponentHoldsBothPlayers"
  "ScoreCardPlay.AWholeGameAgainstAComputerEndsWithTheCardOfItsScoreRecords"
  "ScoreCardPlay.AStrokeIntoTheWaterTeachesTheSwingToHoleWhereItCameToRest"
  "CommentaryAudio.TheHoledPuttsLineIsRecorded"
  "RealtimeServerProcess.TwoHeadlessGamesPlayOneOnlineGameInTurn"
  PROPERTIES LABELS long TIMEOUT 900)
# The local seat's eighteen holes take about five minutes, more on a loaded machine.
set_tests_properties("FullRound.TheLocalPlayerSwingsEighteenHolesOfForestBesideThreeOpponents"
  PROPERTIES TIMEOUT 1800)
