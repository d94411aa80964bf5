#!/usr/bin/env bash
# make-sounds.sh: writes every sound of the game into assets/sounds/ as OGG, named after its key
# in lower case. Run once after changing a sound; the results are committed, so neither the build
# nor the game needs any of the tools used here. Installs its tools when they are missing.
#
#   voice lines   espeak-ng's Vietnamese voice, trimmed, with a little room, normalised
#   effects       synthesised with sox
#   music         a MIDI file from sounds/make_music.py, rendered with fluidsynth and the
#                 General MIDI soundfont, folded into a loop without a seam
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
OUT="$ROOT/assets/sounds"
SOUNDFONT=/usr/share/sounds/sf2/FluidR3_GM.sf2
RATE=44100
VOICE=vi
# Repeatable noise and stream numbers: running the script again rewrites the same files.
export SOX_OPTS="-R"

TOOLS=(espeak-ng sox libsox-fmt-all fluidsynth fluid-soundfont-gm python3)
missing=()
for pkg in "${TOOLS[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done
if ((${#missing[@]} > 0)); then
  echo "make-sounds: installing ${missing[*]}" >&2
  SUDO=""
  [[ $(id -u) -ne 0 ]] && SUDO="sudo"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi

WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$OUT"

# Effects and voices are mono and small; OGG quality 4 keeps their attacks clean.
encode() { sox "$1" -C "${3:-4}" "$OUT/$2.ogg"; }

# --- Voice lines -------------------------------------------------------------------------------
# Trim the silence espeak leaves at both ends, give the voice a small room so it sits with the
# music, and leave a few milliseconds before the first word so the attack is not cut.
voice() {
  local key="$1" text="$2"
  espeak-ng -v "$VOICE" -s 140 -p 48 -a 180 -w "$WORK/$key-raw.wav" "$text"
  sox "$WORK/$key-raw.wav" -r "$RATE" "$WORK/$key.wav" \
    gain -8 highpass 90 \
    silence 1 0.02 0.5% reverse silence 1 0.02 0.5% reverse \
    reverb 18 60 30 100 0 -4 \
    silence 1 0.01 0.2% reverse silence 1 0.01 0.2% reverse \
    norm -1 pad 0.02 0.05
  encode "$WORK/$key.wav" "$key"
}
voice bo_qua "Bỏ qua"
voice play "Đánh này"
voice chay_di_dau "Chạy đi đâu"
voice chay_dang_troi "Chạy đằng trời"

# --- Effects -----------------------------------------------------------------------------------
synth() { sox -n -r "$RATE" -b 16 -c 1 "$@"; }

# CLICK: a short dry tick, a burst of filtered noise on top of a quickly fading tone.
synth "$WORK/click-tone.wav" synth 0.04 sine 1800 fade l 0 0.04 0.038 gain -8
synth "$WORK/click-noise.wav" synth 0.012 whitenoise gain -4 highpass 2000 fade h 0.0005 0.012 0.011
sox -m -v 0.5 "$WORK/click-tone.wav" -v 0.5 "$WORK/click-noise.wav" "$WORK/click.wav" norm -3
encode "$WORK/click.wav" click

# DEAL: a card flicked onto the felt: a quick swish of band-passed noise that dies away, then
# the soft slap of the card landing. Two linear fades in a row give a decay that falls fast, then
# lingers, as a real swish does.
synth "$WORK/deal-swish.wav" synth 0.12 pinknoise gain -6 band -n 3200 2400 highpass 600 \
  lowpass 7000 fade h 0.012 fade t 0 0.12 0.108 fade t 0 0.12 0.108
synth "$WORK/deal-slap.wav" synth 0.04 brownnoise gain -3 lowpass 1400 highpass 150 \
  fade h 0.001 0.04 0.036 pad 0.075
sox -m -v 0.5 "$WORK/deal-swish.wav" -v 0.4 "$WORK/deal-slap.wav" "$WORK/deal.wav" norm -4
encode "$WORK/deal.wav" deal

# TURN: a soft two-note chime (E6 then B6, a fifth apart), each note a sine with a fainter
# octave, struck gently and dying away like a small bell, under a little reverb.
chime() {
  local out="$1" note="$2" octave="$3" delay="$4"
  sox -n -r "$RATE" -b 16 -c 2 "$WORK/$out-2ch.wav" synth 0.9 sine "$note" sine "$octave" \
    fade h 0.006 fade t 0 0.9 0.9 fade t 0 0.9 0.9 fade t 0 0.9 0.9
  sox "$WORK/$out-2ch.wav" "$WORK/$out.wav" remix 1v0.8,2v0.2 pad "$delay"
}
chime turn-a E6 E7 0
chime turn-b B6 B7 0.12
sox -m -v 0.5 "$WORK/turn-a.wav" -v 0.4 "$WORK/turn-b.wav" "$WORK/turn-dry.wav"
# 1.02 s of notes and 0.15 s for the reverb to ring out. (The fade's end is given: after
# reverb, sox misjudges the length a fade reads as "the end".)
sox "$WORK/turn-dry.wav" "$WORK/turn.wav" lowpass 5000 pad 0 0.15 reverb 35 50 40 100 0 -6 \
  fade t 0 1.17 0.1 norm -4
encode "$WORK/turn.wav" turn

# SELLECT: a light, round pop as a card rises or drops: a short sine falling in pitch.
synth "$WORK/sellect.wav" synth 0.07 sine 1300:650 fade h 0.002 0.07 0.06 lowpass 4000 norm -11
encode "$WORK/sellect.wav" sellect

# --- Music -------------------------------------------------------------------------------------
# The MIDI runs a few seconds past the loop so the render keeps the reverb tail; that tail is
# then mixed onto the start, so the end flows into the beginning with no seam.
seconds="$(python3 "$ROOT/scripts/sounds/make_music.py" "$WORK/bg.mid")"
fluidsynth -ni -q -g 0.8 -r "$RATE" -F "$WORK/bg-render.wav" "$SOUNDFONT" "$WORK/bg.mid" >/dev/null
loop_samples="$(python3 -c "print(round($seconds * $RATE))")"
sox "$WORK/bg-render.wav" "$WORK/bg-head.wav" trim 0 "${loop_samples}s"
sox "$WORK/bg-render.wav" "$WORK/bg-tail.wav" trim "${loop_samples}s"
sox -m -v 0.5 "$WORK/bg-head.wav" -v 0.5 "$WORK/bg-tail.wav" "$WORK/bg.wav" norm -3
# A modest quality keeps the loop small; it plays under the effects.
encode "$WORK/bg.wav" bg 1

# --- What came out -----------------------------------------------------------------------------
printf '%-20s %9s %9s %9s %8s\n' file seconds "peak dB" "RMS dB" KiB
for file in "$OUT"/*.ogg; do
  sox "$file" -n stats 2>&1 | awk -v name="$(basename "$file")" -v bytes="$(stat -c %s "$file")" '
    /^Length s/ { length_s = $3 }
    /^Pk lev dB/ { peak = $4 }
    /^RMS lev dB/ { rms = $4 }
    END { printf "%-20s %9.3f %9.1f %9.1f %8.1f\n", name, length_s, peak, rms, bytes / 1024 }'
done
du -sh "$OUT"
