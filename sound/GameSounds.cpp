/*
 * Makes the game's sounds from code: one function builds each clip, and a table pairs the
 * functions with their names for Register to hand to the shared clip library. A function opens a
 * ClipSynth of a fixed length in seconds, adds tones and noise bursts at chosen start times, and
 * finishes the clip under its name. Fields left out of a tone or burst keep their struct's
 * defaults, and those given must follow the struct's declaration order, as C++ demands of
 * designated initializers. The functions share only the helpers Pitch, AddStrike and AddChime, so
 * a change to a helper alters several sounds at once.
 */
#include "sound/GameSounds.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>

#include "runtime/audio/ClipLibrary.h"
#include "runtime/audio/ClipSynth.h"

namespace {

using Clip = std::shared_ptr<const rt::AudioClip>;

// Equal-tempered pitch of a MIDI note number (69 = A4 = 440 Hz).
float Pitch(int note) {
    // Twelve semitones double the frequency: note 81 gives 440 * 2^(12/12) = 880 Hz, and note 60
    // about 261.6 Hz. The divisor must stay a float, or the steps between octaves would be lost.
    return 440.0f * std::exp2((note - 69) / 12.0f);
}

// One component of a struck sound. The ratio and level are relative to the strike's frequency and
// amplitude, while the decay is used as given.
struct Partial {
    float ratio;
    float level;
    float decay;
};

// A struck sound: partials at ratios of `frequency`, each dying away on its own.
void AddStrike(rt::ClipSynth& synth, double start, double length, float frequency, float amplitude,
               std::initializer_list<Partial> partials) {
    for (const Partial& partial : partials) {
        // For a strike of 440 Hz at amplitude 0.4, a partial with ratio 2 and level 0.35 becomes a
        // tone of 880 Hz at 0.14. All partials start together, so their amplitudes add up at the
        // onset.
        synth.Add(rt::Tone{.start = start,
                           .length = length,
                           .frequency = frequency * partial.ratio,
                           .amplitude = amplitude * partial.level,
                           .attack = 0.002f,
                           .decay = partial.decay,
                           .release = 0.05f});
    }
}

// A chime: near-harmonic partials, the upper ones fading faster.
void AddChime(rt::ClipSynth& synth, double start, double length, float frequency, float amplitude,
              float decay) {
    // A decay of 0.15 gives the three partials 0.15, 0.075 and 0.045. The ratio 3.01 puts the last
    // one slightly above a true harmonic.
    AddStrike(synth, start, length, frequency, amplitude,
              {{1.0f, 1.0f, decay}, {2.0f, 0.35f, decay * 0.5f}, {3.01f, 0.15f, decay * 0.3f}});
}

Clip ButtonClick() {
    rt::ClipSynth synth(0.06);
    // The tone slides down from 1500 to 1100 Hz, while the noise burst below covers only its first
    // 0.01 seconds and sharpens the onset.
    synth.Add(rt::Tone{.length = 0.05,
                       .frequency = 1500,
                       .endFrequency = 1100,
                       .amplitude = 0.6f,
                       .attack = 0.001f,
                       .decay = 0.012f,
                       .release = 0.01f});
    synth.Add(rt::NoiseBurst{
        .length = 0.01, .amplitude = 0.2f, .lowCut = 2000, .highCut = 6000, .release = 0.006f});
    return synth.Finish(std::string(GameSounds::kButtonClick), 0.6f);
}

Clip PlayButton() {
    rt::ClipSynth synth(0.32);
    synth.Add(rt::Tone{.length = 0.12, .frequency = Pitch(79), .wave = rt::Wave::Triangle, .decay = 0.05f});
    // Five semitones higher, and started at 0.07 while the first note lasts until 0.12, so the two
    // join without a gap. It ends at 0.31, just inside the clip.
    synth.Add(rt::Tone{.start = 0.07,
                       .length = 0.24,
                       .frequency = Pitch(84),
                       .wave = rt::Wave::Triangle,
                       .decay = 0.08f,
                       .release = 0.05f});
    return synth.Finish(std::string(GameSounds::kPlayButton), 0.6f);
}

Clip LevelSelect() {
    rt::ClipSynth synth(0.36);
    const std::array notes{76, 79, 83};
    for (std::size_t i = 0; i < notes.size(); ++i) {
        // The notes start at 0, 0.06 and 0.12 and overlap, the last ending at 0.32. A fourth would
        // end at 0.38, past the 0.36 seconds of the clip.
        synth.Add(rt::Tone{.start = 0.06 * i,
                           .length = 0.2,
                           .frequency = Pitch(notes[i]),
                           .wave = rt::Wave::SoftSquare,
                           .amplitude = 0.3f,
                           .decay = 0.07f,
                           .release = 0.05f});
    }
    return synth.Finish(std::string(GameSounds::kLevelSelect), 0.55f);
}

Clip LevelComplete() {
    rt::ClipSynth synth(1.7);
    const std::array rising{72, 76, 79};
    for (std::size_t i = 0; i < rising.size(); ++i) {
        synth.Add(rt::Tone{.start = 0.12 * i,
                           .length = 0.3,
                           .frequency = Pitch(rising[i]),
                           .wave = rt::Wave::SoftSquare,
                           .amplitude = 0.25f,
                           .decay = 0.15f,
                           .release = 0.08f});
    }
    // The held chord enters at 0.4, under the last rising note, which lasts from 0.24 to 0.54. It
    // repeats the three rising notes, adds the first an octave up, and ends at 1.68 of the clip's
    // 1.7 seconds.
    for (int note : {72, 76, 79, 84}) {
        synth.Add(rt::Tone{.start = 0.4,
                           .length = 1.28,
                           .frequency = Pitch(note),
                           .wave = rt::Wave::Triangle,
                           .amplitude = 0.2f,
                           .attack = 0.01f,
                           .decay = 0.5f,
                           .release = 0.3f});
    }
    return synth.Finish(std::string(GameSounds::kLevelComplete), 0.7f);
}

Clip LevelFailed() {
    rt::ClipSynth synth(1.55);
    const std::array falling{67, 66, 65};
    for (std::size_t i = 0; i < falling.size(); ++i) {
        // Each note is a semitone below the one before. A length of 0.28 in steps of 0.3 leaves a
        // gap of 0.02 seconds, so they are heard as separate notes.
        synth.Add(rt::Tone{.start = 0.3 * i,
                           .length = 0.28,
                           .frequency = Pitch(falling[i]),
                           .wave = rt::Wave::SoftSquare,
                           .amplitude = 0.3f,
                           .attack = 0.02f,
                           .release = 0.06f});
    }
    // The next semitone down, at 3 * 0.3 = 0.9, held with vibrato until 1.52. Another falling note
    // would collide with it unless this start and the clip's length move too.
    synth.Add(rt::Tone{.start = 0.9,
                       .length = 0.62,
                       .frequency = Pitch(64),
                       .wave = rt::Wave::SoftSquare,
                       .amplitude = 0.3f,
                       .attack = 0.02f,
                       .decay = 0.6f,
                       .release = 0.2f,
                       .vibratoDepth = 0.012f,
                       .vibratoRate = 6.0f});
    return synth.Finish(std::string(GameSounds::kLevelFailed), 0.5f);
}

Clip Collect() {
    rt::ClipSynth synth(0.3);
    synth.Add(rt::Tone{.length = 0.12, .frequency = Pitch(88), .decay = 0.06f});
    // Seven semitones above the first note. Its end, 0.07 + 0.23, is exactly the clip's 0.3
    // seconds, so a longer note needs a longer clip.
    synth.Add(
        rt::Tone{.start = 0.07, .length = 0.23, .frequency = Pitch(95), .decay = 0.1f, .release = 0.05f});
    return synth.Finish(std::string(GameSounds::kCollect), 0.55f);
}

Clip Pick() {
    rt::ClipSynth synth(0.12);
    // The pitch slides up from 320 to 720 Hz, the opposite direction to the tone in Drop.
    synth.Add(
        rt::Tone{.length = 0.12, .frequency = 320, .endFrequency = 720, .attack = 0.004f, .release = 0.04f});
    synth.Add(
        rt::NoiseBurst{.length = 0.05, .amplitude = 0.08f, .lowCut = 800, .highCut = 3000, .release = 0.03f});
    return synth.Finish(std::string(GameSounds::kPick), 0.5f);
}

Clip Drop() {
    rt::ClipSynth synth(0.25);
    // The upper cut-off sinks from 3000 to 800 Hz, so the noise grows duller as it fades and not
    // merely quieter.
    synth.Add(rt::NoiseBurst{.length = 0.25,
                             .amplitude = 0.5f,
                             .lowCut = 400,
                             .highCut = 3000,
                             .endHighCut = 800,
                             .attack = 0.03f,
                             .release = 0.12f});
    synth.Add(rt::Tone{.length = 0.2,
                       .frequency = 500,
                       .endFrequency = 180,
                       .amplitude = 0.2f,
                       .attack = 0.01f,
                       .release = 0.08f});
    return synth.Finish(std::string(GameSounds::kDrop), 0.5f);
}

Clip ItemPlacement() {
    rt::ClipSynth synth(0.15);
    // Three layers start together: this falling low thump, a quiet tap at 880 Hz and a very short
    // burst of noise. The tap and the noise end within 0.05 seconds, leaving the thump alone for
    // the rest.
    synth.Add(rt::Tone{.length = 0.15,
                       .frequency = 220,
                       .endFrequency = 140,
                       .attack = 0.001f,
                       .decay = 0.03f,
                       .release = 0.03f});
    synth.Add(rt::Tone{.length = 0.05,
                       .frequency = 880,
                       .wave = rt::Wave::Triangle,
                       .amplitude = 0.15f,
                       .attack = 0.001f,
                       .decay = 0.01f});
    synth.Add(rt::NoiseBurst{.length = 0.008, .amplitude = 0.15f, .highCut = 5000, .release = 0.005f});
    return synth.Finish(std::string(GameSounds::kItemPlacement), 0.6f);
}

Clip Scanner() {
    rt::ClipSynth synth(0.16);
    // Note 93 is two octaves above note 69, so this is a beep at 1760 Hz, lasting the whole clip.
    synth.Add(rt::Tone{.length = 0.16,
                       .frequency = Pitch(93),
                       .wave = rt::Wave::SoftSquare,
                       .amplitude = 0.3f,
                       .attack = 0.003f,
                       .release = 0.015f});
    return synth.Finish(std::string(GameSounds::kScanner), 0.45f);
}

Clip CardMachineKey() {
    rt::ClipSynth synth(0.07);
    synth.Add(rt::Tone{.length = 0.07, .frequency = 1320, .attack = 0.002f, .release = 0.02f});
    // An octave above the first tone and much quieter, so it colours the beep more than it adds a
    // second note.
    synth.Add(
        rt::Tone{.length = 0.07, .frequency = 2640, .amplitude = 0.15f, .attack = 0.002f, .release = 0.02f});
    return synth.Finish(std::string(GameSounds::kCardMachineKey), 0.45f);
}

Clip OnlineStoreOpen() {
    rt::ClipSynth synth(0.5);
    AddChime(synth, 0.0, 0.3, Pitch(84), 0.4f, 0.15f);
    // Overlaps the first chime, which lasts until 0.3, and ends at 0.5 with the clip.
    AddChime(synth, 0.1, 0.4, Pitch(91), 0.4f, 0.15f);
    return synth.Finish(std::string(GameSounds::kOnlineStoreOpen), 0.5f);
}

Clip OnlineStoreBuy() {
    rt::ClipSynth synth(0.9);
    synth.Add(
        rt::NoiseBurst{.length = 0.04, .amplitude = 0.4f, .lowCut = 1500, .highCut = 6000, .release = 0.02f});
    // The ratios 2.76 and 4.1 are not whole multiples, which gives a metallic ring. The values
    // live as long as this local list, so both strikes can read them; returning the list from a
    // function would leave it dangling.
    const std::initializer_list<Partial> bell{
        {1.0f, 1.0f, 0.35f}, {2.0f, 0.5f, 0.25f}, {2.76f, 0.35f, 0.18f}, {4.1f, 0.2f, 0.12f}};
    AddStrike(synth, 0.05, 0.85, Pitch(91), 0.3f, bell);
    // Both strikes end together at 0.9, the clip's length: 0.05 + 0.85 and 0.12 + 0.78.
    AddStrike(synth, 0.12, 0.78, Pitch(96), 0.25f, bell);
    return synth.Finish(std::string(GameSounds::kOnlineStoreBuy), 0.55f);
}

Clip OnlineStoreClear() {
    rt::ClipSynth synth(0.22);
    // Noise and tone sink together: the cut-off falls from 5000 to 600 Hz while the tone below
    // slides from 900 to 300 Hz.
    synth.Add(rt::NoiseBurst{.length = 0.22,
                             .amplitude = 0.4f,
                             .lowCut = 300,
                             .highCut = 5000,
                             .endHighCut = 600,
                             .attack = 0.02f,
                             .release = 0.1f});
    synth.Add(rt::Tone{.length = 0.2,
                       .frequency = 900,
                       .endFrequency = 300,
                       .amplitude = 0.15f,
                       .attack = 0.01f,
                       .release = 0.08f});
    return synth.Finish(std::string(GameSounds::kOnlineStoreClear), 0.45f);
}

Clip OnlineStorePlusMinus() {
    rt::ClipSynth synth(0.05);
    synth.Add(rt::Tone{.length = 0.05,
                       .frequency = 1000,
                       .wave = rt::Wave::Triangle,
                       .attack = 0.001f,
                       .decay = 0.01f,
                       .release = 0.01f});
    return synth.Finish(std::string(GameSounds::kOnlineStorePlusMinus), 0.45f);
}

Clip OnlineStoreAddToCart() {
    rt::ClipSynth synth(0.25);
    synth.Add(rt::Tone{.length = 0.05,
                       .frequency = 400,
                       .endFrequency = 900,
                       .amplitude = 0.4f,
                       .attack = 0.002f,
                       .release = 0.02f});
    // Note 81 is 880 Hz, close to the 900 Hz where the slide arrives. It starts 0.01 seconds
    // before the slide ends, so the rise seems to settle on it.
    synth.Add(
        rt::Tone{.start = 0.04, .length = 0.21, .frequency = Pitch(81), .decay = 0.07f, .release = 0.05f});
    return synth.Finish(std::string(GameSounds::kOnlineStoreAddToCart), 0.5f);
}

Clip Door() {
    rt::ClipSynth synth(1.4);
    AddChime(synth, 0.0, 0.9, Pitch(76), 0.5f, 0.5f);
    // Four semitones lower, struck while the first chime is still sounding; 0.45 + 0.95 fills the
    // clip's 1.4 seconds.
    AddChime(synth, 0.45, 0.95, Pitch(72), 0.5f, 0.5f);
    return synth.Finish(std::string(GameSounds::kDoor), 0.5f);
}

Clip Cent() {
    rt::ClipSynth synth(0.35);
    AddStrike(synth, 0.0, 0.25, 3150, 0.4f, {{1.0f, 1.0f, 0.08f}, {1.5f, 0.6f, 0.06f}, {1.97f, 0.4f, 0.05f}});
    // A second strike about five percent higher and a little softer, 0.06 seconds after the first,
    // so the pair rings as two touches of metal.
    AddStrike(synth, 0.06, 0.29, 3320, 0.3f,
              {{1.0f, 1.0f, 0.08f}, {1.5f, 0.6f, 0.06f}, {1.97f, 0.4f, 0.05f}});
    return synth.Finish(std::string(GameSounds::kCent), 0.45f);
}

Clip Dollar() {
    rt::ClipSynth synth(0.3);
    // The steps between the bursts are 0.07 and 0.08 seconds, slightly uneven. Each burst lasts
    // 0.06, so a short silence separates them.
    for (double start : {0.0, 0.07, 0.15}) {
        synth.Add(rt::NoiseBurst{.start = start,
                                 .length = 0.06,
                                 .amplitude = 0.4f,
                                 .lowCut = 1200,
                                 .highCut = 7000,
                                 .attack = 0.003f,
                                 .decay = 0.02f,
                                 .release = 0.03f});
    }
    return synth.Finish(std::string(GameSounds::kDollar), 0.4f);
}

// Two low, dull buzzes, the second lower: "no".
Clip Refusal() {
    rt::ClipSynth synth(0.32);
    // Notes 50 and 46 are about 147 and 117 Hz. The second starts at 0.14, before the first ends
    // at 0.16, and is over by 0.30.
    for (const auto& [start, note] : {std::pair{0.0, 50}, std::pair{0.14, 46}}) {
        synth.Add(rt::Tone{.start = start,
                           .length = 0.16,
                           .frequency = Pitch(note),
                           .wave = rt::Wave::SoftSquare,
                           .amplitude = 0.35f,
                           .attack = 0.005f,
                           .decay = 0.12f,
                           .release = 0.04f});
    }
    synth.Add(
        rt::NoiseBurst{.length = 0.03, .amplitude = 0.12f, .lowCut = 200, .highCut = 1200, .release = 0.02f});
    return synth.Finish(std::string(GameSounds::kRefusal), 0.5f);
}

// Four bars at 105 beats a minute (a beat is exactly 25,200 samples): C, A minor, F, G with a soft pad, a
// bass line, a plucked arpeggio and a light shaker on the off-beats. Tails wrap round to the start.
Clip Music() {
    // A beat lasts about 0.571 seconds and a bar 2.286, so the loop runs about 9.14 seconds. All
    // start times derive from these two values and follow a change of tempo; the note lengths
    // given in plain seconds do not.
    constexpr double kBeat = 60.0 / 105.0;
    constexpr double kBar = 4 * kBeat;
    const std::array<std::array<int, 3>, 4> chords{{{60, 64, 67}, {57, 60, 64}, {57, 60, 65}, {55, 59, 62}}};
    // One bass root for each chord, in the same order, so both tables must stay equally long. The
    // roots cannot be taken from the chords' lowest notes: the third chord, F, has A (57) at the
    // bottom, while its root here is 41.
    const std::array roots{48, 45, 41, 43};
    rt::ClipSynth synth(4 * kBar, true);
    for (std::size_t bar = 0; bar < chords.size(); ++bar) {
        const double start = bar * kBar;
        for (int note : chords[bar]) {
            // Each pad note lasts 0.1 seconds beyond its bar, so neighbouring chords blend. In the
            // last bar this runs past the clip's end and relies on the wrapping to cover the seam
            // of the loop.
            synth.Add(rt::Tone{.start = start,
                               .length = kBar + 0.1,
                               .frequency = Pitch(note),
                               .wave = rt::Wave::Triangle,
                               .amplitude = 0.08f,
                               .attack = 0.15f,
                               .release = 0.3f});
        }
        // Pairs of a beat within the bar and semitones above the root. In the first bar, beat 2
        // plays 48 + 7 = 55, the fifth of the chord.
        const std::array<std::pair<double, int>, 4> bass{{{0.0, 0}, {1.5, 0}, {2.0, 7}, {3.0, 0}}};
        for (const auto& [beat, interval] : bass) {
            synth.Add(rt::Tone{.start = start + beat * kBeat,
                               .length = 0.45,
                               .frequency = Pitch(roots[bar] + interval),
                               .wave = rt::Wave::Triangle,
                               .amplitude = 0.18f,
                               .attack = 0.005f,
                               .decay = 0.25f,
                               .release = 0.06f});
        }
        const std::array pattern{0, 1, 2, 3, 2, 1, 2, 1};
        for (std::size_t step = 0; step < pattern.size(); ++step) {
            // Steps 0 to 2 pick a chord note an octave up, and 3 means the lowest note two octaves
            // up. The first bar therefore plays 72, 76, 79, 84, 79, 76, 79, 76.
            const int note = pattern[step] == 3 ? chords[bar][0] + 24 : chords[bar][pattern[step]] + 12;
            // Eight half-beat steps fill the four beats. The product is a double before it is
            // halved, so odd steps keep their half: step 3 starts at beat 1.5.
            synth.Add(rt::Tone{.start = start + step * kBeat / 2,
                               .length = 0.35,
                               .frequency = Pitch(note),
                               .amplitude = 0.09f,
                               .attack = 0.003f,
                               .decay = 0.18f,
                               .release = 0.05f});
        }
        for (int beat = 0; beat < 4; ++beat) {
            // The added half puts the bursts at beats 0.5, 1.5, 2.5 and 3.5, between the bass
            // notes on whole beats.
            synth.Add(rt::NoiseBurst{.start = start + (beat + 0.5) * kBeat,
                                     .length = 0.05,
                                     .amplitude = 0.05f,
                                     .lowCut = 5000,
                                     .highCut = 9000,
                                     .decay = 0.015f,
                                     .release = 0.02f});
        }
    }
    return synth.Finish(std::string(GameSounds::kMusic), 0.35f);
}

// Pairs a clip's name with the function that builds it. A plain function pointer is enough because
// the builders take no arguments and capture nothing.
struct Recipe {
    std::string_view name;
    Clip (*make)();
};

// A sound becomes known to the library only through a row here, so a new one needs its name, its
// function and a row. The name in the row should match the one its function passes to Finish.
constexpr Recipe kRecipes[] = {
    {GameSounds::kButtonClick, ButtonClick},
    {GameSounds::kPlayButton, PlayButton},
    {GameSounds::kLevelSelect, LevelSelect},
    {GameSounds::kLevelComplete, LevelComplete},
    {GameSounds::kLevelFailed, LevelFailed},
    {GameSounds::kCollect, Collect},
    {GameSounds::kPick, Pick},
    {GameSounds::kDrop, Drop},
    {GameSounds::kItemPlacement, ItemPlacement},
    {GameSounds::kScanner, Scanner},
    {GameSounds::kCardMachineKey, CardMachineKey},
    {GameSounds::kOnlineStoreOpen, OnlineStoreOpen},
    {GameSounds::kOnlineStoreBuy, OnlineStoreBuy},
    {GameSounds::kOnlineStoreClear, OnlineStoreClear},
    {GameSounds::kOnlineStorePlusMinus, OnlineStorePlusMinus},
    {GameSounds::kOnlineStoreAddToCart, OnlineStoreAddToCart},
    {GameSounds::kDoor, Door},
    {GameSounds::kCent, Cent},
    {GameSounds::kDollar, Dollar},
    {GameSounds::kRefusal, Refusal},
    {GameSounds::kMusic, Music},
};

}  // namespace

void GameSounds::Register() {
    // The initialiser of a local static runs once, even if several threads arrive together, and
    // later calls skip the loop. The variable's value is never read, hence the attribute.
    [[maybe_unused]] static const bool registered = [] {
        for (const Recipe& recipe : kRecipes) {
            // Only the function's address is passed, so this loop itself builds no clip.
            rt::ClipLibrary::Shared().Register(std::string(recipe.name), recipe.make);
        }
        return true;
    }();
}
