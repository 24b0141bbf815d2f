# The phone and tablet shapes the size runs take pictures at, and how they keep them. Sourced
# after common.sh; needs $exe (the game, beside which the build puts tools/shrink_png).

# Landscape and portrait shapes: 16:9 at two sizes, two long phones, an upright phone, a tablet.
sizes=(1280x720 1920x1080 2340x1080 2400x1080 1080x1920 2048x1536)

# png_size FILE: "WIDTH HEIGHT" from the PNG's header.
png_size() {
  local w h
  w=$(od -An -tu1 -j16 -N4 "$1" | awk '{print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4}')
  h=$(od -An -tu1 -j20 -N4 "$1" | awk '{print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4}')
  echo "$w $h"
}

# keep PICTURE NAME: the picture must be the screen's size ($w x $h); with ZG_SCREENSHOTS set it
# is kept as $ZG_SCREENSHOTS/sizes/NAME.png, shrunk to at most 640 pixels along the longer side.
keep() {
  expect_png "$1" "$2"
  [ "$(png_size "$1")" = "$w $h" ] || fail "$2: the picture is $(png_size "$1"), not $w x $h"
  if [ -n "${ZG_SCREENSHOTS:-}" ]; then
    mkdir -p "$ZG_SCREENSHOTS/sizes"
    "$(dirname "$exe")/tools/shrink_png" "$1" "$ZG_SCREENSHOTS/sizes/$2.png" 640 ||
      fail "$2: could not shrink the picture"
  fi
}
