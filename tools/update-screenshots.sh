#!/usr/bin/env bash
# Copies the README's gallery from the walk's latest screenshots (run the walk first:
# ctest --test-dir build -R tst_walk). Portrait pictures go to docs/screenshots/, landscape ones
# to docs/screenshots/landscape/.
#   tools/update-screenshots.sh [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
shots=${1:-build}/walk-screenshots

# <name in docs> <name the walk gives the screen>
gallery=(
  "menu menu" "statistics statistics" "add-profile-instructions add-profile-instructions"
  "csgo-summary csgo-summary" "csgo-lifetime lifetimestats" "csgo-last-match lastmatchview"
  "csgo-weapon-stats weaponstatsview" "csgo-maps mapstatsview" "csgo-achievements achievementsview"
  "inventory inventory" "inventory-item-popup inventory-item" "css-summary css-summary"
  "item-schema item-schema" "item-schema-search item-schema-search" "item-details item-details"
  "news-list news" "add-feed-instructions add-feed-refused" "steam-news steam-news"
  "news-article news-article" "blog blog" "groups-list groups-list" "groups groups"
  "group-events group-events" "media-hub media-playlists" "media-player player"
  "media-channel-uploads channel" "media-search-results search"
)
landscape=(menu csgo-summary item-details inventory steam-news media-player media-hub csgo-weapon-stats)

copy() { # <layout folder> <destination folder> <docs name> <walk name>
  local found
  found=$(ls "$shots/$1"/[0-9][0-9]-"$4".png 2>/dev/null | head -1)
  if [ -z "$found" ]; then echo "missing: $1/$4" >&2; return 1; fi
  cp "$found" "$2/$3.png"
}
mkdir -p docs/screenshots/landscape
for pair in "${gallery[@]}"; do
  read -r doc walk <<< "$pair"
  copy portrait-160 docs/screenshots "$doc" "$walk"
  for name in "${landscape[@]}"; do
    if [ "$name" = "$doc" ]; then copy landscape-160 docs/screenshots/landscape "$doc" "$walk"; fi
  done
done
echo "gallery updated from $shots"
