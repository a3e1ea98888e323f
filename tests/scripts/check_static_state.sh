#!/usr/bin/env bash
# scripts/check-static-state names each kind of mutable static outside the process's edge, and
# nothing else: constants, declarations of static functions, class members, the edge's folders
# and the exceptions it allows. Runs the script on small trees of one file each.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/scripts"
cp "$source_dir/scripts/check-static-state" "$work/scripts/"

failed=0
# check FILE NAMED CODE: the script fails and names the file exactly when NAMED is "named".
check() {
    local file=$1 named=$2 code=$3
    rm -rf "$work/src"
    mkdir -p "$work/src/$(dirname "$file")"
    printf '%b\n' "$code" >"$work/src/$file"
    local status=0
    "$work/scripts/check-static-state" "$work" >"$work/log" 2>&1 || status=$?
    if [ "$named" = named ]; then
        if [ "$status" -eq 0 ] || ! grep -qE "^src/$file[:|]" "$work/log"; then
            echo "FAILED: not named in src/$file: $code" >&2
            sed 's/^/  | /' "$work/log" >&2
            failed=1
        fi
    elif [ "$status" -ne 0 ]; then
        echo "FAILED: named in src/$file: $code" >&2
        sed 's/^/  | /' "$work/log" >&2
        failed=1
    fi
}

# Mutable state, in each of its forms.
check game/a.cpp named 'int& Count() {\n    static int count = 0;\n    return count;\n}'
check game/a.cpp named 'Store& Instance() {\n    static Store store;\n    return store;\n}'
check game/a.h named 'struct Sounds {\n    static inline Effect moveAudio = nullptr;\n};'
check game/a.h named 'struct Hub {\n    static std::optional<Reference> reference;\n};'
check game/a.cpp named 'namespace {\nstd::atomic<bool> pending{false};\n}'
check game/a.cpp named 'namespace {\nstd::mutex hookMutex;\n}'
check game/a.cpp named 'int calls = 0;'
check game/a.h named 'struct Sounds {\n    static inline const Prefs* prefs = nullptr;\n};'
check game/a.cpp named 'RandomEngine& Engine() {\n    thread_local RandomEngine engine;\n    return engine;\n}'
check engine/db/a.cpp named 'static Backend* backend = nullptr;'
# A second static in a file with an allowed one is still named.
check engine/nats/nats_library.cpp named 'void Open() {\n    static std::mutex mutex;\n    static int opened = 0;\n}'

# Not state: constants, functions, members, declarations.
check game/a.cpp clean 'constexpr int kMoves = 12;\nconst std::string kPrefix = "a.";'
check game/a.cpp clean 'const char* Name() {\n    static const char* const kName = "a";\n    return kName;\n}'
check game/a.h clean 'struct Keys {\n    static const std::string gameTypeStorageKey;\n    static constexpr int kNoAdsGames = 2;\n};'
check game/a.h clean 'struct Utils {\n    static void SetButtonText(const std::string& text, Element& e);\n    static Sounds Make();\n};'
check game/a.cpp clean 'int Twice(int x) {\n    static constexpr int kTimes = 2;\n    return x * kTimes;\n}'
check game/a.h clean 'class Element;\nstruct SDL_Window;\nunion SDL_Event;\nenum class Seat { top, bottom };\nusing Cards = std::vector<Card>;'
check game/a.h clean 'class Game {\n    int moves_ = 0;\n    // static int notCode;\n};'
# An allowed static that is gone is named, so that the list only shrinks.
check engine/nats/nats_library.cpp named 'namespace {\nint users = 0;\n}'
# The process's edge keeps its own; an allowed exception passes.
check app/main.cpp clean 'static Options options;'
check engine/platform/log.cpp clean 'namespace {\nSink sink;\n}'
check engine/nats/nats_library.cpp clean 'namespace {\nstd::mutex& Mutex() {\n    static std::mutex mutex;\n    return mutex;\n}\nint users = 0;\n}'

exit $failed
