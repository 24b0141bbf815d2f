# Shared by the end-to-end scripts (sourced, not run): the winning routes of the Brazil levels
# and route_to_script, which turns a route into input-script lines. The routes depend on the
# dog's tuning and the levels' layout; docs/making-levels.md tells how to re-tune one.
# A route's screenshot steps name files under $work (set by lib/common.sh).

# A route is a list of steps that become input-script lines. The dog runs 0.15 units a frame
# (4.5 units/s at 30 frames/s), so positions, in hundredths of a unit, become waits:
#   go X          run right until the dog is at x = X, then keep running
#   at X          the dog is now at X (after a ride)
#   jump H        hold Jump for H frames while running (21: a full jump, 6: a hop)
#   djump H G H2  the double jump: hold H frames, let go G frames, hold H2 frames
#   stop / idle N stop running / stand N frames
#   hold B N      hold button B for N frames while standing (Bark, Dig)
#   shot FILE     a screenshot
#   click NAME    a click on the named object (a hint dialog's "Dialog Next")
route_to_script() {
  local x=0 running=0 cmd a b c frames
  while read -r cmd a b c; do
    case "$cmd" in
      '' | '#'*) ;;
      at) x=$a ;;
      go)
        [ "$running" = 1 ] || { echo "axis Horizontal 1"; running=1; }
        frames=$(((a - x + 14) / 15))
        [ "$frames" -gt 0 ] && echo "wait $frames"
        x=$((x + frames * 15)) ;;
      jump)
        [ "$running" = 1 ] || { echo "axis Horizontal 1"; running=1; }
        printf '%s\n' "press Jump" "wait $a" "release Jump"
        x=$((x + a * 15)) ;;
      djump)
        [ "$running" = 1 ] || { echo "axis Horizontal 1"; running=1; }
        printf '%s\n' "press Jump" "wait $a" "release Jump" "wait $b" "press Jump" "wait $c" \
          "release Jump"
        x=$((x + (a + b + c) * 15)) ;;
      stop) echo "axis Horizontal 0"; running=0 ;;
      idle) echo "wait $a" ;;
      hold) printf '%s\n' "press $a" "wait $b" "release $a" ;;
      shot) echo "screenshot $a" ;;
      click) echo "click $a${b:+ $b}${c:+ $c}" ;;
      *) echo "route: unknown step '$cmd'" >&2; return 1 ;;
    esac
  done
}

# Level 1: four gaps (a full jump each), hops for I and O, a jump onto the low step.
route1="go 2940
jump 21
go 4980
jump 6
go 6140
jump 21
go 8200
jump 12
shot $work/hud_in_play.png
go 9940
jump 21
go 12280
jump 6
go 14940
jump 21
go 18000"

# Level 2: the carrying plank (stand on it, step off during its 1.5 s at the far side), a hop for
# I, the gap, the lift plank (wait for it at the bottom, ride it up to the ledge), the double
# jump, a hop for O, the ferry (wait for it at the near end, ride it over), the last balloon.
route2="go 4200
stop
idle 135
at 5010
go 5230
jump 6
go 5940
jump 21
go 8880
stop
idle 245
jump 8
go 9100
stop
idle 155
at 9700
go 11150
djump 20 1 21
go 12380
jump 6
go 13200
stop
idle 125
go 13400
stop
idle 140
at 14100
go 15790
jump 21
go 18900"

# Level 3: bark at the plant, jump the pit, the bone chain in one jump, bark at the tortoise, a
# hop for I, the double jump over the pit (and the balloon above it), dig up the treasure, bark
# at the second plant, jump the last pit, a hop for O, bark at the third plant.
route3="go 2000
stop
hold Bark 15
idle 2
go 2940
jump 21
go 4150
jump 21
go 6550
stop
hold Bark 15
idle 30
go 7680
jump 6
go 8940
djump 20 1 21
go 10100
stop
hold Dig 20
idle 45
go 10200
jump 10
go 12200
stop
hold Bark 15
idle 2
go 13940
jump 21
go 14580
jump 6
go 16800
stop
hold Bark 15
idle 2
go 19700"

# Chile, level 1 (HillPath01A): three jumps up the stairs, the gap, a hop for I, the parrot's
# dialog before the funicular (two pages), the two funiculars (wait at the bottom, hop on, ride
# up, step off), the gap by the harbour, a hop for O, the last balloon.
route_hill1="go 1800
jump 12
go 2200
jump 12
go 2600
jump 12
go 3700
jump 21
go 4850
jump 6
go 6000
idle 10
click \"Dialog Next\"
idle 5
click \"Dialog Next\"
idle 5
at 5940
go 6300
stop
idle 190
jump 8
go 6650
stop
idle 110
at 7250
go 7980
stop
idle 100
jump 8
go 8150
stop
idle 150
at 8670
go 13930
jump 21
go 14880
jump 6
go 15690
jump 21
go 18000"

# Chile, level 2 (HillPath02A): two jumps up the stairs, the spike pit, the parrot's dialog on
# the quay (two pages), a hop for I, three hops across the boats in the bay, the two funiculars,
# the double jump on the hilltop (the balloon over it), the second spike pit, a hop for O, the
# last balloon.
route_hill2="go 1400
jump 12
go 1700
jump 12
go 3350
jump 21
go 5000
idle 20
click \"Dialog Next\"
idle 5
click \"Dialog Next\"
idle 5
at 5238
go 5630
jump 6
go 6150
jump 12
go 6600
jump 12
go 6950
jump 12
go 7760
stop
idle 90
jump 8
go 7960
stop
idle 115
at 8500
go 9380
stop
idle 100
jump 8
go 9550
stop
idle 150
at 10070
go 11550
djump 20 1 21
go 15140
jump 21
go 16180
jump 6
go 16990
jump 21
go 19000"

# Chile, level 3 (HillPath03A): three jumps up the stairs, a bark at the plant, the spike pit,
# the parrot's dialog about the red bird (two pages), running on under the bird, the three
# funiculars (a hop for I between the first two), the double jump on the summit (the balloon
# over it), the long stairs down, the second spike pit, a hop for O, the last balloon.
route_hill3="go 1200
jump 12
go 1600
jump 12
go 2000
jump 12
go 2800
stop
hold Bark 15
idle 2
go 3540
jump 21
go 4300
idle 20
click \"Dialog Next\"
idle 5
click \"Dialog Next\"
idle 5
at 4140
go 6480
stop
idle 118
jump 8
go 6700
stop
idle 135
at 7380
go 7860
jump 6
go 8170
stop
idle 115
jump 8
go 8400
stop
idle 135
at 8930
go 9670
stop
idle 115
jump 8
go 9900
stop
idle 135
at 10430
go 11350
djump 20 1 21
go 15140
jump 21
go 16880
jump 6
go 17590
jump 21
go 19500"

# Chile, level 4 (HillPath03B): three jumps up the stairs to the roofs, the spike pit, a hop for
# I, a stop and a hop on each boat across the bay, a bark at the plant, the two funiculars (the
# first boarded on the run), the double jump on the hilltop (the balloon over it), running on
# under the bird and down the stairs, the second spike pit, the bone chain in one jump, a hop for
# O, a bark at the second plant, the last balloon.
route_hill4="go 1550
jump 12
go 1950
jump 12
go 2350
jump 12
go 3420
jump 21
go 4330
jump 6
go 6000
stop
idle 5
at 6003
go 6330
stop
idle 15
at 6330
jump 16
go 6750
stop
idle 15
jump 16
go 7140
stop
idle 15
jump 16
go 7700
stop
idle 5
at 7707
hold Bark 15
idle 2
go 8170
jump 8
go 8400
stop
idle 135
at 8961
go 9770
stop
idle 95
jump 8
go 10000
stop
idle 135
at 10570
go 11350
djump 20 1 21
go 14940
jump 21
go 15750
jump 21
go 16380
jump 6
go 17000
stop
hold Bark 15
idle 2
go 17790
jump 21
go 19500"
