# Read by ctest after the discovered tests: the tests that play a whole round take about a
# minute or two of CPU each. They carry the label "long" (`ctest -LE long` leaves them out) and a
# time limit of their own.
set_tests_properties(
  "FullRound.ThreeOpponentsPlayEighteenHolesOfForestToTheEndOfTheRound"
  PROPERTIES LABELS long TIMEOUT 900)
