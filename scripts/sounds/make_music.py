#!/usr/bin/env python3
"""Writes the table's background music as a General MIDI file.

A calm piece in C major pentatonic at 80 beats a minute: 24 bars (72 s) in three sections, a koto
melody, a flute answer in the middle and the koto again, over a warm pad, a nylon guitar picking
the chords and a soft bass. The last bar sits on G so that the loop falls back onto the opening C.

After the last bar the file runs on for a few silent seconds so that the renderer keeps the
reverb tail; make-sounds.sh folds that tail back onto the start of the loop.

usage: make_music.py OUT.mid   (prints the loop's length in seconds)
"""

import struct
import sys

TICKS_PER_BEAT = 480
BEATS_PER_MINUTE = 80
BEATS_PER_BAR = 4
EIGHTH = TICKS_PER_BEAT // 2
BAR = TICKS_PER_BEAT * BEATS_PER_BAR
TAIL_BEATS = 6  # silence after the loop, long enough for the reverb to die away

NOTE_NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}

# Chords by name: a root in the bass octave and whether the third is minor.
CHORDS = {
    "C": (36, False),
    "Dm": (38, True),
    "Em": (40, True),
    "F": (41, False),
    "G": (43, False),
    "Am": (45, True),
}

# One chord a bar.
PROGRESSION = [
    "C", "Am", "F", "G", "C", "Am", "F", "G",
    "F", "G", "Em", "Am", "F", "G", "Am", "G",
    "C", "Am", "F", "G", "C", "Am", "F", "G",
]  # fmt: skip

# The melody, bar by bar: (note, length in eighths); "-" is a rest. Every bar adds up to 8.
THEME = [
    [("E5", 2), ("G5", 2), ("A5", 1), ("G5", 1), ("E5", 2)],
    [("C5", 3), ("D5", 1), ("E5", 4)],
    [("A4", 2), ("C5", 2), ("D5", 2), ("C5", 1), ("A4", 1)],
    [("D5", 2), ("E5", 1), ("D5", 1), ("G4", 4)],
    [("E5", 2), ("G5", 2), ("C6", 2), ("A5", 2)],
    [("G5", 1), ("A5", 1), ("G5", 2), ("E5", 4)],
    [("A5", 2), ("G5", 2), ("E5", 2), ("D5", 2)],
    [("D5", 6), ("-", 2)],
]
ANSWER = [
    [("C6", 4), ("A5", 2), ("G5", 2)],
    [("G5", 3), ("A5", 1), ("G5", 2), ("D5", 2)],
    [("E5", 4), ("G5", 2), ("E5", 2)],
    [("A5", 6), ("-", 2)],
    [("C6", 2), ("D6", 2), ("C6", 2), ("A5", 2)],
    [("G5", 2), ("A5", 1), ("G5", 1), ("D5", 4)],
    [("E5", 2), ("G5", 2), ("A5", 2), ("C6", 2)],
    [("D6", 6), ("-", 2)],
]
RETURN = THEME[:4] + [
    [("G5", 2), ("E5", 2), ("D5", 2), ("C5", 2)],
    [("E5", 3), ("D5", 1), ("C5", 2), ("A4", 2)],
    [("C5", 4), ("D5", 2), ("E5", 2)],
    [("D5", 4), ("-", 4)],
]

# Channels and General MIDI programs (numbered from 0).
KOTO, FLUTE, PAD, GUITAR, BASS = 0, 1, 2, 3, 4
PROGRAMS = {KOTO: 107, FLUTE: 73, PAD: 89, GUITAR: 24, BASS: 32}
CHANNEL_VOLUME = {KOTO: 100, FLUTE: 78, PAD: 62, GUITAR: 72, BASS: 80}
REVERB_SEND = 70


def note_number(name):
    """'C5' -> 72 (middle C is C4 = 60)."""
    return 12 * (int(name[1:]) + 1) + NOTE_NAMES[name[0]]


def variable_length(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(out))


class Track:
    def __init__(self):
        self.events = []  # (tick, order, bytes): note-offs before note-ons at the same tick

    def control(self, tick, channel, controller, value):
        self.events.append((tick, 0, bytes([0xB0 | channel, controller, value])))

    def program(self, tick, channel, program):
        self.events.append((tick, 0, bytes([0xC0 | channel, program])))

    def note(self, start, length, channel, key, velocity):
        self.events.append((start, 2, bytes([0x90 | channel, key, velocity])))
        self.events.append((start + length, 1, bytes([0x80 | channel, key, 0])))

    def encode(self, end_tick):
        data = bytearray()
        micros_per_beat = 60_000_000 // BEATS_PER_MINUTE
        data += b"\x00\xff\x51\x03" + micros_per_beat.to_bytes(3, "big")
        data += b"\x00\xff\x58\x04\x04\x02\x18\x08"  # 4/4
        now = 0
        for tick, _, message in sorted(self.events, key=lambda e: (e[0], e[1])):
            data += variable_length(tick - now) + message
            now = tick
        data += variable_length(end_tick - now) + b"\xff\x2f\x00"
        return b"MTrk" + struct.pack(">I", len(data)) + bytes(data)


def gentle(velocity, index):
    """A small, fixed unevenness so repeated notes do not sound stamped out."""
    return max(1, min(127, velocity + (-4, 2, -1, 3, 0, -3, 1)[index % 7]))


def add_melody(track, bars, first_bar, channel, velocity, legato):
    count = 0
    for bar_index, bar in enumerate(bars):
        assert sum(length for _, length in bar) == 8, f"bar {first_bar + bar_index + 1}"
        tick = (first_bar + bar_index) * BAR
        for name, length in bar:
            ticks = length * EIGHTH
            if name != "-":
                # The first beat of a bar leans a little.
                accent = 6 if tick % BAR == 0 else 0
                track.note(tick, int(ticks * legato), channel, note_number(name),
                           gentle(velocity + accent, count))
                count += 1
            tick += ticks


def chord_tones(chord):
    root, minor = CHORDS[chord]
    third = 3 if minor else 4
    return root, third


def add_accompaniment(track):
    for bar, chord in enumerate(PROGRESSION):
        start = bar * BAR
        root, third = chord_tones(chord)
        # Pad: the triad around middle C, held for the bar.
        for offset in (12, 12 + third, 19):
            key = root + 12 + offset
            while key > 69:
                key -= 12
            track.note(start, BAR - 20, PAD, key, 44)
        # Guitar: up and down the chord in eighths.
        for step, offset in enumerate((0, 7, 12, 12 + third, 19, 12 + third, 12, 7)):
            # Each note rings into the next, but not past the bar (nor the loop's end).
            length = min(EIGHTH * 2, BAR - step * EIGHTH)
            track.note(start + step * EIGHTH, length, GUITAR, root + 12 + offset,
                       gentle(50 if step % 2 == 0 else 42, bar + step))
        # Bass: the root for three beats, the fifth on the fourth.
        track.note(start, 3 * TICKS_PER_BEAT - 30, BASS, root, 62)
        track.note(start + 3 * TICKS_PER_BEAT, TICKS_PER_BEAT - 30, BASS, root + 7, 54)


def build():
    track = Track()
    for channel, program in PROGRAMS.items():
        track.program(0, channel, program)
        track.control(0, channel, 7, CHANNEL_VOLUME[channel])
        track.control(0, channel, 91, REVERB_SEND)
        track.control(0, channel, 10, {KOTO: 56, FLUTE: 72, PAD: 64, GUITAR: 80, BASS: 64}[channel])
    add_melody(track, THEME, 0, KOTO, 84, 0.95)
    add_melody(track, ANSWER, 8, FLUTE, 70, 0.92)
    add_melody(track, RETURN, 16, KOTO, 84, 0.95)
    add_accompaniment(track)
    loop_end = len(PROGRESSION) * BAR
    # Notes are all over by the loop's end: the loop stays exact and only reverb rings on.
    assert max(tick for tick, _, _ in track.events) <= loop_end
    return track.encode(loop_end + TAIL_BEATS * TICKS_PER_BEAT), loop_end


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__.strip().splitlines()[-1])
    body, loop_end = build()
    header = b"MThd" + struct.pack(">IHHH", 6, 0, 1, TICKS_PER_BEAT)
    with open(sys.argv[1], "wb") as out:
        out.write(header + body)
    seconds = loop_end / TICKS_PER_BEAT * 60 / BEATS_PER_MINUTE
    print(f"{seconds:g}")


if __name__ == "__main__":
    main()
