# Shared by the end-to-end scripts (sourced, not run): tutorial_script prints the input-script
# lines that play the introduction level from its story panel to the home that follows it
# (the first start of a new player), taking the pictures $work/story.png, $work/bark.png and
# $work/balloon.png on the way. Each lesson is logged as "tutorial: ..." so that a run can be
# checked step by step. Bark and dig are quick taps of two frames, as a player's finger gives
# them (the bark's tortoise blocks the path until it has heard a whole bark: without it the dig
# lesson is never reached); the sniff is held. The balloon dialog is checked still open a
# moment after its zone: the stamina dialog's timer, which closes whatever the shared panel
# shows, must have run out first.
tutorial_script() {
  cat <<SCRIPT
wait_scene Tutorial 300
wait_object "Play Story Button" 60
wait 10
screenshot $work/story.png
log tutorial: play the story
click "Play Story Button"
wait 5
axis Horizontal 1
wait_object "Simple Jump" 200
log tutorial: simple jump
wait 2
wait_object Jump 1
wait 10
press Jump
wait 4
release Jump
wait_object "Higher Jump" 200
log tutorial: high jump
wait 12
press Jump
wait 25
release Jump
wait_object "Dialog Panel" 200
log tutorial: bark lesson
wait_object Bark 1
wait 40
screenshot $work/bark.png
press Bark
wait 2
release Bark
wait 25
wait_object "Dig" 200
log tutorial: dig lesson
wait 38
axis Horizontal 0
press Dig
wait 2
release Dig
wait 30
axis Horizontal 1
wait_object "Sniff" 200
log tutorial: sniff lesson
wait 32
axis Horizontal 0
press Sniff
wait 30
release Sniff
wait 10
axis Horizontal 1
log tutorial: walk to the end
wait_object "Dialog Panel" 100
log tutorial: stamina dialog
wait_object "Balloon Counter" 200
wait 15
wait_object "Dialog Panel" 1
log tutorial: balloon dialog
screenshot $work/balloon.png
wait 110
log tutorial: automatic run
axis Horizontal 0
wait_scene country 300
SCRIPT
}
