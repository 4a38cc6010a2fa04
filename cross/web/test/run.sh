#!/usr/bin/env bash
# The web edition's tests, after cross/web/build.sh (and the Linux build it needs):
#  1. the headless runner built for Node plays the autopilot run exactly as the Linux runner
#     does: every event and every frame's hash the same, so the same clear, score and frames,
#     and the same text although it draws with the page's cut fonts;
#  2. a run recorded by the Linux runner replays frame for frame in the wasm runner;
#  3. the page (test/page.mjs), then what players meet on it: saves and the one-copy lock
#     across tabs (saves.mjs), a message box in full screen (box.mjs), touch play on a
#     phone-sized screen (touch.mjs) and visits without network (offline.mjs), in each of the
#     engines players' browsers are built on: chromium, Firefox ESR and WebKitGTK (Safari's
#     engine; on a private Xvfb). What an engine's driver cannot do is skipped, saying why.
#     In chromium alone, as they need its DevTools protocol: phones of every size without the
#     full-screen API (phone.mjs), saves through what browsers do to storage (keeping.mjs) and
#     music without the page's workers (workers.mjs).
# KESTRAN_WEB_ENGINES picks engines (default: "chromium firefox webkit"). Screenshots of the
# page go to $KESTRAN_WEB_SHOTS/ENGINE when set.
set -euo pipefail
source "$(dirname "$0")/../env.sh"
cd "$WEB_DIR/../.."

LINUX_BUILD=${KESTRAN_BUILD_DIR:-build}
WEB_BUILD=${KESTRAN_WEB_BUILD_DIR:-build-web}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
failed=0

# A game folder of its own for each run: the runner saves into it.
game_copy() {
  mkdir -p "$1/save"
  cp -r "$LINUX_BUILD/kestran/pict" "$LINUX_BUILD/kestran/music" "$LINUX_BUILD/kestran/text" "$1/"
}

echo "web test: the autopilot run, Linux against wasm"
game_copy "$WORK/linux"
game_copy "$WORK/wasm"
# The wasm runner draws with the fonts the page ships (cut to the game's characters), the
# Linux runner with the whole fonts fontconfig finds: equal frames show the cut changed no glyph.
cp -r "$WEB_BUILD/data/fonts" "$WORK/wasm/"
# The two runs go side by side, one a core.
start=$(date +%s)
(nice "$LINUX_BUILD/kestran-sim" --data "$WORK/linux" --autopilot --log-frames --record "$WORK/run.replay" \
  --keep-attempts >"$WORK/linux.jsonl"; echo $(($(date +%s) - start)) >"$WORK/linux.s") &
linux=$!
(nice node "$WEB_BUILD/kestran-sim.js" --data "$WORK/wasm" --autopilot --log-frames --keep-attempts >"$WORK/wasm.jsonl"
  echo $(($(date +%s) - start)) >"$WORK/wasm.s") &
wasm=$!
wait "$linux" || true
wait "$wasm" || true
linux_s=$(cat "$WORK/linux.s" 2>/dev/null || echo "?")
wasm_s=$(cat "$WORK/wasm.s" 2>/dev/null || echo "?")
summary() { grep '"event":"autopilot"' "$1" | sed -e 's/.*"cleared":\([a-z]*\).*"score":\([0-9]*\).*/cleared \1, score \2/'; }
frames() { grep -c '"event":"frame"' "$1"; }
echo "  Linux: $(summary "$WORK/linux.jsonl"), $(frames "$WORK/linux.jsonl") frames, ${linux_s} s"
echo "  wasm:  $(summary "$WORK/wasm.jsonl"), $(frames "$WORK/wasm.jsonl") frames, ${wasm_s} s"
if cmp -s "$WORK/linux.jsonl" "$WORK/wasm.jsonl"; then
  echo "ok: the wasm runner's run is the Linux runner's, event for event and frame for frame"
else
  echo "FAILED: the runs part; first difference:"
  diff "$WORK/linux.jsonl" "$WORK/wasm.jsonl" | head -n 6 || true  # head leaves early: no verdict from the pipe
  failed=1
fi
if grep -q '"cleared":true.*"score":1806000' "$WORK/wasm.jsonl"; then
  echo "ok: the wasm runner clears stage 1 with 1806000"
else
  echo "FAILED: the wasm runner's autopilot: $(summary "$WORK/wasm.jsonl")"
  failed=1
fi
if cmp -s "$WORK/linux/save/sys" "$WORK/wasm/save/sys" && cmp -s "$WORK/linux/save/clear" "$WORK/wasm/save/clear"; then
  echo "ok: both runs booked the clear alike (save/sys, save/clear)"
else
  echo "FAILED: the save files differ"
  failed=1
fi

echo "web test: a Linux recording replayed by the wasm runner"
game_copy "$WORK/replay"
if node "$WEB_BUILD/kestran-sim.js" --data "$WORK/replay" --replay "$WORK/run.replay" >"$WORK/replay.jsonl"; then
  echo "ok: the recording replays frame for frame ($(grep -c . "$WORK/run.replay") lines)"
else
  echo "FAILED: the replay parts from the recording:"
  tail -n 3 "$WORK/replay.jsonl"
  failed=1
fi

echo "web test: the stage attempt each runner kept, proved by the other"
kept=save/replays/best-stage1.kestran-replay
if cmp -s "$WORK/linux/$kept" "$WORK/wasm/$kept"; then
  echo "ok: both kept the attempt as the same bytes ($(stat -c %s "$WORK/linux/$kept") bytes)"
else
  echo "FAILED: the kept attempts differ"
  failed=1
fi
if proof=$(node "$WEB_BUILD/kestran-sim.js" --data "$WORK/replay" --verify "$WORK/linux/$kept" 2>&1) &&
  linux_proof=$("$LINUX_BUILD/kestran-sim" --data "$WORK/replay" --verify "$WORK/wasm/$kept" 2>&1); then
  echo "ok: Linux's proved by the wasm runner ($(echo "$proof" | grep verified)) and the wasm runner's by Linux"
else
  echo "FAILED: a kept attempt does not play the same on the other side:"
  echo "$proof"; echo "${linux_proof:-}" | tail -n 3
  failed=1
fi

echo "web test: the title frame of the Linux runner, for the page tests"
game_copy "$WORK/title"
mkdir -p "$WORK/frames"
"$LINUX_BUILD/kestran-sim" --data "$WORK/title" --until 8 --frames "$WORK/frames" >/dev/null
title_frame=$(ls "$WORK/frames" | sort | tail -n 1)

# One page test in one engine; its lines are kept for the engine's summary. A browser that
# stops answering fails the test after ten minutes rather than holding up the run; a test
# that ends badly without a FAILED line of its own gets one.
page_test() {
  local engine=$1 script=$2 status
  shift 2
  timeout -k 10 600 node --experimental-websocket "cross/web/test/$script" --engine "$engine" "$WEB_BUILD/KESTRAN" "$@" \
    2>&1 | tee "$WORK/$engine.test.log" && status=0 || status=${PIPESTATUS[0]}
  if [ "$status" -ne 0 ] && ! grep -q '^FAILED:' "$WORK/$engine.test.log"; then
    echo "FAILED: $script in $engine ended with status $status" | tee -a "$WORK/$engine.test.log"
  fi
  cat "$WORK/$engine.test.log" >>"$WORK/$engine.log"
  return "$status"
}

# Every page test in one engine; its summary line goes to $WORK/ENGINE.summary, and the
# engine's verdict is its status.
engine_tests() {
  local engine=$1 started=$SECONDS verdict=0
  : >"$WORK/$engine.log"
  local shots=(${KESTRAN_WEB_SHOTS:+"$KESTRAN_WEB_SHOTS/$engine"})
  echo "web test: the page in $engine"
  page_test "$engine" page.mjs "$WORK/frames/$title_frame" "${shots[@]}" || verdict=1
  echo "web test ($engine): saves and the one-copy lock across tabs"
  page_test "$engine" saves.mjs "$WORK/linux/save" "${shots[@]}" || verdict=1
  echo "web test ($engine): a message box in full screen"
  page_test "$engine" box.mjs "${shots[@]}" || verdict=1
  echo "web test ($engine): touch play on a phone held sideways"
  page_test "$engine" touch.mjs "${shots[@]}" || verdict=1
  echo "web test ($engine): visits without network"
  page_test "$engine" offline.mjs || verdict=1
  if [ "$engine" = chromium ]; then
    echo "web test ($engine): phones upright and sideways, without the full-screen API"
    page_test "$engine" phone.mjs "${shots[@]}" || verdict=1
    echo "web test ($engine): saves kept through what browsers do to storage"
    page_test "$engine" keeping.mjs "${shots[@]}" || verdict=1
    echo "web test ($engine): music without the page's workers"
    page_test "$engine" workers.mjs || verdict=1
  fi
  local title_ms
  title_ms=$(sed -n 's/.*"clickToTitleMs":\([0-9]*\).*/\1/p' "$WORK/$engine.log")
  printf '%-8s %3d ok, %d FAILED, %d skipped; Start to title %s; %d s\n' "$engine" \
    "$(grep -c '^ok:' "$WORK/$engine.log")" "$(grep -c '^FAILED:' "$WORK/$engine.log")" \
    "$(grep -c '^skipped:' "$WORK/$engine.log")" "${title_ms:-?} ms" $((SECONDS - started)) >"$WORK/$engine.summary"
  return $verdict
}

# The engines side by side, Firefox and WebKit in the background (their lines shown once
# they are done), chromium's in front.
engines=(${KESTRAN_WEB_ENGINES:-chromium firefox webkit})
side=()
for engine in "${engines[@]}"; do [ "$engine" = chromium ] || side+=("$engine"); done
pids=()
for engine in "${side[@]}"; do
  engine_tests "$engine" >"$WORK/$engine.out" 2>&1 &
  pids+=($!)
done
for engine in "${engines[@]}"; do
  if [ "$engine" = chromium ]; then engine_tests chromium || failed=1; fi
done
for i in "${!side[@]}"; do
  wait "${pids[$i]}" || failed=1
  cat "$WORK/${side[$i]}.out"
done
echo "web test: the page, engine by engine"
for engine in "${engines[@]}"; do printf '  %s' "$(cat "$WORK/$engine.summary" 2>/dev/null || echo "$engine: no summary")"; echo; done

exit $failed
