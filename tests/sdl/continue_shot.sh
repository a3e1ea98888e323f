#!/usr/bin/env bash
# Plays the first moves of a game on a data folder of its own, then draws the home screen that
# the next start shows, with the offer to continue the game:
# continue_shot.sh FOLDER SHOT LANG SIZE COMMAND... (COMMAND runs the game)
set -uo pipefail
folder=$1
shot=$2
lang=$3
size=$4
shift 4
rm -rf "$folder"
mkdir -p "$folder"
export XDG_DATA_HOME=$folder VORLIN_PREFS_FILE= VORLIN_DB_FILE=
"$@" --screenshot "$folder/played.png" --user-files --seed 1 --size 160x120 \
    --touch 3000:RegularGameButton --autoplay --after-ms 40000 >/dev/null || exit 1
if [ ! -f "$folder/vorlin/saved_game.json" ]; then
    echo "continue_shot.sh: the game played was not saved" >&2
    exit 1
fi
"$@" --screenshot "$shot" --user-files --lang "$lang" --size "$size" --when-shown ContinueButton \
    --after-ms 5000
