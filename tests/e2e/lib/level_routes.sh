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

# Level 4 (Brazil_01, the forest): bark at the plant, jump the pit, keep running under the first
# two rage birds, bark at the tortoise, a hop for I, jump the pit, dig up the treasure, run under
# the third bird, bark at the second plant, the double jump over the pit (and the balloon above
# it), a hop for O, run under the two last birds, jump the last pit.
route4="go 2000
stop
hold Bark 15
idle 2
go 2940
jump 21
go 6550
stop
hold Bark 15
idle 30
go 8280
jump 6
go 9140
jump 21
go 10400
stop
hold Dig 20
idle 45
go 10500
jump 10
go 14000
stop
hold Bark 15
idle 2
go 14940
djump 20 1 21
go 15900
jump 6
go 19740
jump 21
go 23300"

# Level 5 (Brazil_02, the river delta): wait at each crane until a crate has landed, then run under
# it (the X between the third and the fourth), the carrying plank over the chasm, a hop for I,
# jump the pit, the double jump over the second pit (and the balloon above it), a hop for O, wait
# for the ferry at the near end, ride it over and step off at the far end.
route5="go 4200
stop
idle 35
go 6000
stop
idle 135
at 6810
go 7030
jump 6
go 8100
stop
idle 32
go 10300
stop
idle 8
go 11100
stop
idle 4
go 12140
jump 21
go 13940
djump 20 1 21
go 14900
jump 6
go 17200
stop
idle 190
go 17450
stop
idle 55
at 18100
go 19500
stop
idle 24
go 20400
go 22300"

# Level 6 (Brazil_03, the beach): bark at the sea turtle, jump the pit, run under the gull, a hop
# for I, dig up the treasure, the double jump over the pit (and the balloon above it), bark at the
# plant; from 142 the wasp follows: jump the pit, a hop for O, a quick bark at the last plant,
# jump the last pit and run to the finish.
route6="go 3950
stop
hold Bark 15
idle 30
go 5940
jump 21
go 8480
jump 6
go 9600
stop
hold Dig 20
idle 45
go 9700
jump 10
go 11140
djump 20 1 21
go 13200
stop
hold Bark 15
idle 2
go 14940
jump 21
go 15700
jump 6
go 16600
stop
hold Bark 15
idle 2
go 17540
jump 21
go 21100"

# Level 7 (Brazil_04, the waterfalls): run on under the falling rocks, jump the first pit, a hop
# for I, a jump onto the rock step, bark at the plant, the second pit, wade the river, the double
# jump up the cliff (the second balloon), the bone chain in one jump, the double jump over the wide
# pit, a hop for O, bark at the tortoise, a full jump for the last balloon.
route7="go 5740
jump 21
go 6380
jump 6
go 6800
jump 12
go 8300
stop
hold Bark 15
idle 2
go 8940
jump 21
go 11650
djump 20 1 21
go 14550
jump 21
go 15550
djump 20 1 21
go 16480
jump 6
go 16950
stop
hold Bark 15
idle 30
go 19090
jump 21
go 20500"

# Level 8 (Brazil_05, the hills): jumps up the hillsides, a full jump over each rolling log as it
# comes, the first pit, a hop for I, on under the falling boulder, bark at the plant, the double
# jump over the wide pit (the second balloon), a hop for O, the bone chain, up to the summit and
# the jump over its log that takes the last balloon.
route8="go 1800
jump 12
go 2600
jump 12
go 5150
jump 21
go 6140
jump 21
go 6880
jump 6
go 7400
jump 12
go 8000
jump 12
go 10500
stop
hold Bark 15
idle 2
go 11650
jump 21
go 12550
djump 20 1 21
go 13580
jump 6
go 14150
jump 21
go 14800
jump 12
go 15400
jump 12
go 16400
jump 12
go 17300
jump 21
go 21000"

# Level 9 (Brazil_06, the night): a full jump over each rolling log, stand on the scent trail and
# sniff, then wait for the bridge to rise and cross it (twice), a hop for I, bark at the plant, on
# under the boulder, the pit, a full jump on the second bridge for the balloon, bark at the
# tortoise, a hop for O, the bone chain, the double jump over the wide pit, the jump over the last
# log that takes the last balloon.
route9="go 3150
jump 21
go 5350
stop
hold Sniff 20
idle 60
go 6780
jump 6
go 7600
stop
hold Bark 15
idle 2
go 9940
jump 21
go 11550
jump 21
go 12750
stop
hold Sniff 20
idle 60
go 13200
jump 21
go 14750
stop
hold Bark 15
idle 30
go 15680
jump 6
go 16150
jump 21
go 16950
djump 20 1 21
go 18600
jump 21
go 21200"

# Level 10 (Brazil_07, the last): bark at the plant, the pit, the carrying plank (as in level 2),
# a hop for I, up the hill and over its log, sniff up the bridge and cross it, dig up the treasure,
# bark at the tortoise, the second pit, a hop for O, the bone chain, the double jump over the wide
# pit, the last log, bark at the last plant, a full jump for the last balloon.
route10="go 2200
stop
hold Bark 15
idle 2
go 2940
jump 21
go 4200
stop
idle 135
at 5010
go 6780
jump 6
go 7400
jump 12
go 8000
jump 12
go 8750
jump 21
go 11350
stop
hold Sniff 20
idle 60
go 13100
stop
hold Dig 20
idle 45
go 13200
jump 10
go 13750
stop
hold Bark 15
idle 30
go 14940
jump 21
go 15980
jump 6
go 16550
jump 21
go 17750
djump 20 1 21
go 19350
jump 21
go 20400
stop
hold Bark 15
idle 2
go 21190
jump 21
go 23200"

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

# Mexico, level 1 (GravePath01-1): the gap, a jump onto the tomb ledge (the first balloon), a hop
# for I, a bark at the plant, the spike pit, the parrot's dialog about the falling stones (two
# pages), running on under the stones, the double jump over the wide gap (the second balloon), a
# bark at the second plant, the second spike pit, a hop for O, a full jump for the last balloon.
route_grave1="go 2950
jump 21
go 4000
jump 12
go 5200
jump 6
go 5700
stop
hold Bark 15
idle 2
go 6150
jump 21
go 7000
idle 10
click \"Dialog Next\"
idle 5
click \"Dialog Next\"
idle 5
at 6810
go 11150
djump 20 1 21
go 12300
stop
hold Bark 15
idle 2
go 13950
jump 21
go 14850
jump 6
go 16320
jump 21
go 18000"

# Mexico, level 2 (GravePath02-1): the spike pit, a hop for I, the parrot's dialog about the
# rolling logs (two pages), a full jump over the first log (the first balloon over it), the gap, a
# bark at the plant, a jump over the second log, the double jump over the wide gap (the second
# balloon), a jump over the third log, the second spike pit, a hop for O, a jump over the last log
# (the last balloon over it).
route_grave2="go 2750
jump 21
go 4620
jump 6
go 5100
idle 10
click \"Dialog Next\"
idle 5
click \"Dialog Next\"
idle 5
at 4910
go 5850
jump 21
go 6950
jump 21
go 7850
stop
hold Bark 15
idle 2
go 9050
jump 21
go 11150
djump 20 1 21
go 12450
jump 21
go 13950
jump 21
go 14850
jump 6
go 15850
jump 21
go 18000"

# Mexico, level 3 (GravePath03A): the gap, a full jump over the first log, the parrot's dialog
# before the first canal (two pages), then at each of the three canals a stop on the marigold
# scent, a sniff and a wait for the bridge; between them a hop for I, a bark at the plant, on under
# the stone, the spike pit, a full jump on the second bridge for the first balloon, a jump over the
# second log (its stone falls behind), the double jump over the wide gap (the second balloon); after
# the third bridge a bark at the plant on its bank, a jump over the last log and two jumps of 12
# up to the crypt's roof (O and the third balloon).
route_grave3="go 1950
jump 21
go 3450
jump 21
go 4700
idle 10
click \"Dialog Next\"
idle 5
click \"Dialog Next\"
idle 5
at 4510
go 5050
stop
hold Sniff 20
idle 60
go 6500
jump 6
go 7050
stop
hold Bark 15
idle 2
go 8950
jump 21
go 10250
stop
hold Sniff 20
idle 60
go 10700
jump 21
go 11950
jump 21
go 13950
djump 20 1 21
go 15550
stop
hold Sniff 20
idle 60
go 16750
stop
hold Bark 15
idle 2
go 18350
jump 21
go 18900
jump 12
go 19300
jump 12
go 21700"

# Mexico, level 4 (GravePath03B): two jumps of 12 up the chapel stairs (on under the terrace's
# stone), a stop and a hop on each boat across the canal, the parrot's dialog (two pages), a full
# jump over the first log (its stone falls behind), a bark at the plant and a jump over the spike
# pit beside it, a hop for I, a sniff for the bridge and a full jump on it for the first balloon,
# two jumps up the chapel hill and one over its log, the double jump over the wide pit (the second
# balloon), a bark at the plant, two logs one after the other, the last spike pit, a hop for O, two
# jumps up to the ossuary's roof and a full jump over its log for the last balloon.
route_grave4="go 1200
jump 12
go 1600
jump 12
go 4000
stop
idle 5
at 4003
go 4330
stop
idle 15
at 4330
jump 16
go 4750
stop
idle 15
jump 16
go 5140
stop
idle 15
jump 16
go 6100
idle 10
click \"Dialog Next\"
idle 5
click \"Dialog Next\"
idle 5
at 5910
go 6750
jump 21
go 7800
stop
hold Bark 15
idle 2
go 8550
jump 21
go 9200
jump 6
go 10250
stop
hold Sniff 20
idle 60
go 10700
jump 21
go 11800
jump 12
go 12200
jump 12
go 13150
jump 21
go 14950
djump 20 1 21
go 15850
stop
hold Bark 15
idle 2
go 17550
jump 21
go 18350
jump 21
go 19350
jump 21
go 19950
jump 6
go 20300
jump 12
go 20700
jump 12
go 21250
jump 21
go 24000"
