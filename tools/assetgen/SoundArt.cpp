/*
 * Computes the samples for one manifest entry from its style and parameters. A style function
 * fills a float buffer at any level it likes, one-shot effects get their ends faded, and Finish
 * scales the peak and converts to 16 bits. Effects last as long as the entry says, at 44100
 * samples a second; music runs at half that rate through Score, which rounds the length to whole
 * bars. All randomness comes from one Rng per sound, so the order and number of draws shape the
 * result: an extra draw changes everything after it.
 */
#include "SoundArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

const float kPi = 3.14159265358979f;
const unsigned kEffectRate = 44100;
const unsigned kMusicRate = 22050;

// A small generator of our own, so that the output does not depend on a library's
// distribution code.
class Rng {
public:
    // A state of 0 would stay 0 through all the shifts; the added constant keeps seed 0 away from
    // it.
    explicit Rng(std::uint32_t seed) : m_state(seed * 2654435761u + 0x6d2b79f5u) {}
    // Uniform in [0, 1).
    float Next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        // The upper 24 bits fit a float exactly, so the largest result is 16777215/16777216 and
        // never rounds up to 1.
        return (m_state >> 8) / 16777216.f;
    }
    float Signed() { return Next() * 2.f - 1.f; }
    // Gives 0 to n - 1; n must be at least 1.
    int Below(int n) { return std::min(n - 1, int(Next() * n)); }

private:
    std::uint32_t m_state;
};

// Note 69 is 440 Hz and twelve notes double the frequency, so 57 gives 220 and 81 gives 880.
float MidiToHz(float note)
{
    return 440.f * std::pow(2.f, (note - 69.f) / 12.f);
}

// Band-limited waveforms at phase p (cycles): a few harmonics below the Nyquist frequency.
float Wave(const std::string& kind, float p, float freq, unsigned rate)
{
    if (kind == "sine")
        return std::sin(2 * kPi * p);
    // Harmonics above half the sample rate would fold back as false tones. At 44100, a 440 Hz wave
    // gets the full 15 and a 5000 Hz wave only 4; the fundamental is always kept.
    const int maxHarmonic = std::max(1, std::min(15, int(rate / 2 / std::max(freq, 1.f))));
    float sum = 0.f;
    for (int k = 1; k <= maxHarmonic; ++k) {
        if (kind == "square" && k % 2 == 0)
            continue;
        // A triangle takes odd harmonics with falling squares and alternating signs: 1, -1/9,
        // 1/25. The others use 1/k, and the square has already skipped its even ones.
        float amp = kind == "triangle" ? (k % 2 ? 1.f / (k * k) * ((k / 2) % 2 ? -1.f : 1.f) : 0.f)
                                       : 1.f / k;
        sum += amp * std::sin(2 * kPi * p * k);
    }
    return kind == "square" ? sum * 0.9f : sum * 0.6f;
}

// Wave treats any name it does not know as a saw, so a misspelt one has to be stopped here.
std::string WaveParam(const ManifestEntry& e, const std::string& fallback)
{
    std::string w = Param(e, "wave", fallback);
    if (w != "sine" && w != "square" && w != "saw" && w != "triangle")
        throw ManifestError(e.Where(), "wave is sine, square, saw or triangle, not " + w);
    return w;
}

// Short ramps at both ends keep one-shot effects from clicking.
void EdgeFades(std::vector<float>& s, unsigned rate)
{
    // At 44100 this is 88 samples, about 2 ms. Half the length is the limit so that the ramps
    // never overlap, and a single sample gets no ramp, hence no division by zero.
    const std::size_t n = std::min<std::size_t>(s.size() / 2, rate / 500);
    for (std::size_t i = 0; i < n; ++i) {
        float k = float(i) / n;
        s[i] *= k;
        s[s.size() - 1 - i] *= k;
    }
}

SoundData Finish(std::vector<float>& s, unsigned rate, float gain)
{
    // Starting just above 0 avoids dividing by zero when the sound is silent.
    float peak = 1e-6f;
    for (float v : s)
        peak = std::max(peak, std::fabs(v));
    // Brings the loudest sample to 0.85 of full scale times the gain, so levels inside a style
    // matter only relative to each other.
    const float k = 0.85f * gain / peak;
    SoundData out;
    out.sampleRate = rate;
    out.samples.reserve(s.size());
    for (float v : s)
        out.samples.push_back(sf::Int16(std::lround(std::clamp(v * k, -1.f, 1.f) * 32767.f)));
    return out;
}

std::vector<float> Click(const ManifestEntry& e, std::size_t n)
{
    const float freq = ParamFloat(e, "freq", 2000.f);
    Rng rng(ParamInt(e, "seed", 1));
    std::vector<float> s(n);
    // The level falls by a factor e six times over the sound, ending near 0.0025.
    const float decay = e.seconds / 6.f;
    for (std::size_t i = 0; i < n; ++i) {
        float t = float(i) / kEffectRate;
        s[i] = (0.7f * std::sin(2 * kPi * freq * t) + 0.3f * rng.Signed()) * std::exp(-t / decay);
    }
    return s;
}

std::vector<float> Tone(const ManifestEntry& e, std::size_t n)
{
    const float freq = ParamFloat(e, "freq", 440.f);
    const std::string wave = WaveParam(e, "sine");
    std::vector<float> s(n);
    for (std::size_t i = 0; i < n; ++i) {
        float t = float(i) / kEffectRate;
        // Rises over 10 ms and falls over the last 30 percent: a one-second tone starts to fade at
        // 0.7 s.
        float env = std::min(1.f, t / 0.01f) * std::min(1.f, (e.seconds - t) / (0.3f * e.seconds));
        s[i] = Wave(wave, freq * t, freq, kEffectRate) * env;
    }
    return s;
}

// A bell: inharmonic partials, the higher ones dying faster.
void AddBell(std::vector<float>& s, std::size_t start, float freq, float length, unsigned rate)
{
    const float ratios[] = {1.f, 2.f, 2.76f, 5.4f};
    const float amps[] = {1.f, 0.5f, 0.35f, 0.18f};
    // The bell rings on to the end of the buffer; length only sets how fast it dies. At t = length
    // the lowest partial is down to exp(-3), about 0.05, and the highest to exp(-18).
    for (std::size_t i = start; i < s.size(); ++i) {
        float t = float(i - start) / rate;
        float v = 0.f;
        for (int k = 0; k < 4; ++k)
            v += amps[k] * std::sin(2 * kPi * freq * ratios[k] * t) *
                 std::exp(-t * (1.5f + 2.5f * k) * 2.f / length);
        s[i] += v * std::min(1.f, t / 0.003f);
    }
}

std::vector<float> Chime(const ManifestEntry& e, std::size_t n)
{
    const std::vector<float> notes = ParamFloatList(e, "notes", {880.f});
    const float gap = ParamFloat(e, "gap", 0.12f);
    std::vector<float> s(n);
    for (std::size_t k = 0; k < notes.size(); ++k) {
        std::size_t start = std::size_t(k * gap * kEffectRate);
        // A bell that would start past the end is left out. The others get the time remaining as
        // their length, so later bells die away faster.
        if (start < n)
            AddBell(s, start, notes[k], e.seconds - k * gap, kEffectRate);
    }
    return s;
}

std::vector<float> Sweep(const ManifestEntry& e, std::size_t n)
{
    const float from = ParamFloat(e, "from", 300.f), to = ParamFloat(e, "to", 900.f);
    // The ratio and its power below make sense only for positive frequencies.
    if (from <= 0.f || to <= 0.f)
        throw ManifestError(e.Where(), "sweep frequencies must be above 0");
    const std::string wave = WaveParam(e, "sine");
    std::vector<float> s(n);
    double phase = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        float t = float(i) / kEffectRate;
        // Equal times give equal ratios, so 300 to 900 passes about 520 Hz halfway, not 600.
        float freq = from * std::pow(to / from, t / e.seconds);
        // The phase is summed step by step because the frequency changes; freq * t would run
        // through the wrong pitches.
        phase += double(freq) / kEffectRate;
        float env = std::min(1.f, t / 0.01f) * std::min(1.f, (e.seconds - t) / (0.2f * e.seconds));
        s[i] = Wave(wave, float(phase - std::floor(phase)), freq, kEffectRate) * env;
    }
    return s;
}

// Running water: band-passed noise with small rising bubbles. Made a little longer than asked
// and cross-faded, so the end flows into the start without a seam when the sound loops.
std::vector<float> NoiseLoop(const ManifestEntry& e, std::size_t n)
{
    Rng rng(ParamInt(e, "seed", 1));
    const std::size_t fade = std::min<std::size_t>(n / 4, kEffectRate / 4);
    std::vector<float> x(n + fade);
    float lo1 = 0.f, lo2 = 0.f;
    for (float& v : x) {
        float w = rng.Signed();
        // Two low-pass filters follow the same noise, one fast and one slow; their difference
        // keeps the band between them.
        lo1 += 0.25f * (w - lo1);
        lo2 += 0.03f * (w - lo2);
        v = (lo1 - lo2) * 1.5f;
    }
    const int bubbles = int(e.seconds * 6.f);
    for (int b = 0; b < bubbles; ++b) {
        std::size_t start = std::size_t(rng.Next() * (x.size() - 1));
        float f0 = 400.f + rng.Next() * 800.f;
        float len = 0.02f + rng.Next() * 0.03f;
        float amp = 0.05f + rng.Next() * 0.1f;
        for (std::size_t i = 0; i < std::size_t(len * kEffectRate); ++i) {
            float t = float(i) / kEffectRate;
            // The index wraps, so a bubble begun near the end of x carries on at its start. The
            // half sine brings each bubble in and out at zero.
            x[(start + i) % x.size()] +=
                amp * std::sin(2 * kPi * f0 * (1.f + 3.f * t) * t) * std::sin(kPi * t / len);
        }
    }
    std::vector<float> s(x.begin(), x.begin() + n);
    // The first output sample is x[n], which directly follows x[n - 1], the last one, so the loop
    // point is continuous. Over the fade the mix moves back to x[i].
    for (std::size_t i = 0; i < fade; ++i) {
        float k = float(i) / fade;
        s[i] = x[i] * k + x[n + i] * (1.f - k);
    }
    return s;
}

// A crack of bright noise, then a low rumble that swells a few times and dies away.
std::vector<float> Thunder(const ManifestEntry& e, std::size_t n)
{
    Rng rng(ParamInt(e, "seed", 1));
    std::vector<float> s(n);
    float brown = 0.f, low = 0.f, prev = 0.f;
    float swellAt[4], swellAmp[4];
    // Four swells start within roughly the first two fifths of the sound, each with its own
    // strength.
    for (int k = 0; k < 4; ++k) {
        swellAt[k] = 0.05f + rng.Next() * e.seconds * 0.4f;
        swellAmp[k] = 0.5f + rng.Next() * 0.5f;
    }
    for (std::size_t i = 0; i < n; ++i) {
        float t = float(i) / kEffectRate;
        float w = rng.Signed();
        // The difference between neighbouring noise samples favours high frequencies, which makes
        // the crack bright; it is down to about 0.08 after 0.1 s.
        float crack = (w - prev) * std::exp(-t * 25.f);
        prev = w;
        // A running sum of noise gives the deep rumble, and the factor 0.998 keeps it from
        // drifting away. The second filter leaves it very quiet, hence the 12 below.
        brown = (brown + 0.02f * w) * 0.998f;
        low += 0.02f * (brown - low);
        float env = 0.f;
        for (int k = 0; k < 4; ++k)
            if (t >= swellAt[k])
                env += swellAmp[k] * std::min(1.f, (t - swellAt[k]) / 0.08f) *
                       std::exp(-(t - swellAt[k]) * 2.5f / e.seconds * 2.f);
        s[i] = 0.8f * crack + 12.f * low * env;
    }
    return s;
}

// Music is rendered into a whole number of bars, and notes that run past the end wrap round to
// the start, so the track loops without a seam.
class Score {
public:
    // At tempo 72 a bar lasts 3.33 s, so 60 s gives 18 bars, while 10 s would give 3 and is raised
    // to 4, about 13.3 s. The track can therefore be longer or shorter than the entry asks.
    Score(float seconds, float tempo)
        : m_beat(60.f / tempo), m_bars(std::max(4, int(std::lround(seconds / (4 * m_beat))))),
          m_s(std::size_t(m_bars * 4 * m_beat * kMusicRate))
    {
    }
    int Bars() const { return m_bars; }
    float Beat() const { return m_beat; }
    std::vector<float>& Samples() { return m_s; }

    // Positions and lengths are in beats, attack in seconds. The attack must be above 0, or the
    // first sample would divide 0 by 0.
    void Note(float beat, float beats, float midi, float amp, const std::string& wave, float attack,
              float decayPerSecond)
    {
        const float freq = MidiToHz(midi), len = beats * m_beat;
        const std::size_t start = std::size_t(beat * m_beat * kMusicRate);
        // The extra 0.3 s is a release tail, in which the level falls in a straight line to zero
        // after the note's length.
        const std::size_t count = std::size_t((len + 0.3f) * kMusicRate);
        for (std::size_t i = 0; i < count; ++i) {
            float t = float(i) / kMusicRate;
            float env = std::min(1.f, t / attack) * std::exp(-t * decayPerSecond);
            if (t > len)
                env *= std::max(0.f, 1.f - (t - len) / 0.3f);
            float p = freq * t;
            m_s[(start + i) % m_s.size()] +=
                amp * env * Wave(wave, p - std::floor(p), freq, kMusicRate);
        }
    }

    void Drum(float beat, float amp, float startHz, float endHz, float noise, float length,
              Rng& rng)
    {
        const std::size_t start = std::size_t(beat * m_beat * kMusicRate);
        double phase = 0.0;
        for (std::size_t i = 0; i < std::size_t(length * kMusicRate); ++i) {
            float t = float(i) / kMusicRate;
            // The pitch drops quickly from startHz to endHz: a 150 to 50 Hz drum is near 55 Hz
            // after 0.1 s.
            float f = endHz + (startHz - endHz) * std::exp(-t * 30.f);
            phase += double(f) / kMusicRate;
            float env = std::exp(-t * 5.f / length);
            // A random number is drawn for every sample whatever the noise share, so changing a
            // drum's length also changes later random choices.
            m_s[(start + i) % m_s.size()] +=
                amp * env *
                ((1.f - noise) * std::sin(2 * kPi * float(phase)) + noise * rng.Signed());
        }
    }

private:
    // The constructor computes m_bars from m_beat and m_s from both, and members are initialised
    // in the order declared here, so this order must stay.
    float m_beat;
    int m_bars;
    std::vector<float> m_s;
};

// Slow pad chords, a soft bass and a bell melody wandering over the minor pentatonic scale.
std::vector<float> Calm(const ManifestEntry& e)
{
    Rng rng(ParamInt(e, "seed", 1));
    Score score(e.seconds, ParamFloat(e, "tempo", 72.f));
    // MIDI notes for A minor, F, C and G major, one chord a bar.
    const int chords[4][3] = {{57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62}};
    const int scale[] = {69, 72, 74, 76, 79, 81, 84, 86, 88};
    // Kept across bars, so the melody moves on from where the last bar left it.
    int step = 2;
    for (int bar = 0; bar < score.Bars(); ++bar) {
        const int* chord = chords[bar % 4];
        for (int k = 0; k < 3; ++k)
            score.Note(bar * 4.f, 4.f, float(chord[k]), 0.10f, "triangle", 0.6f, 0.1f);
        score.Note(bar * 4.f, 2.f, float(chord[0] - 24), 0.22f, "sine", 0.02f, 0.4f);
        score.Note(bar * 4.f + 2.f, 2.f, float(chord[0] - 12 - 12), 0.16f, "sine", 0.02f, 0.4f);
        float beat = 0.f;
        while (beat < 4.f) {
            float len = rng.Next() < 0.6f ? 1.f : 2.f;
            // Cuts a two-beat note on the last beat to one, so the melody starts afresh with each
            // bar.
            len = std::min(len, 4.f - beat);
            // About one time in five this is a rest; the beat still moves on below.
            if (rng.Next() > 0.2f) {
                // Moves at most two places up or down; the upper bound 8 is the last index of
                // scale and must follow its length.
                step = std::clamp(step + rng.Below(5) - 2, 0, 8);
                score.Note(bar * 4.f + beat, len, float(scale[step]), 0.22f, "sine", 0.005f, 1.2f);
            }
            beat += len;
        }
    }
    return score.Samples();
}

// Driving drums, an eighth-note bass and short chord stabs.
std::vector<float> Battle(const ManifestEntry& e)
{
    Rng rng(ParamInt(e, "seed", 1));
    Score score(e.seconds, ParamFloat(e, "tempo", 140.f));
    const int roots[4] = {40, 36, 38, 35};
    for (int bar = 0; bar < score.Bars(); ++bar) {
        const float b0 = bar * 4.f;
        const int root = roots[bar % 4];
        for (int beat = 0; beat < 4; ++beat) {
            if (beat % 2 == 0)
                score.Drum(b0 + beat, 0.9f, 150.f, 50.f, 0.05f, 0.25f, rng);
            else
                score.Drum(b0 + beat, 0.5f, 220.f, 180.f, 0.7f, 0.15f, rng);
        }
        // About half of the bars get an extra low drum between the third and fourth beats.
        if (rng.Next() < 0.5f)
            score.Drum(b0 + 2.5f, 0.7f, 150.f, 50.f, 0.05f, 0.2f, rng);
        for (int eighth = 0; eighth < 8; ++eighth) {
            score.Drum(b0 + eighth * 0.5f, 0.12f, 8000.f, 8000.f, 1.f, 0.04f, rng);
            // The last eighth of each half bar jumps up an octave.
            float note = float(root + ((eighth % 4 == 3) ? 12 : 0));
            score.Note(b0 + eighth * 0.5f, 0.45f, note, 0.3f, "saw", 0.005f, 3.f);
        }
        // The stab is a minor chord an octave above the root, except in every fourth bar, where
        // the third is major.
        const int third = (bar % 4 == 3) ? 4 : 3;
        for (int k : {12, 12 + third, 19})
            score.Note(b0, 0.5f, float(root + k), 0.12f, "square", 0.005f, 4.f);
        // Every fourth bar ends in a fill of four quick hits, starting at 200, 170, 140 and 110
        // Hz.
        if (bar % 4 == 3)
            for (int k = 0; k < 4; ++k)
                score.Drum(b0 + 3.f + k * 0.25f, 0.5f, 200.f - k * 30.f, 90.f, 0.2f, 0.2f, rng);
    }
    return score.Samples();
}

} // namespace

SoundData MakeSound(const ManifestEntry& e)
{
    if (e.kind == "music") {
        // Every music style but "calm" ends up as Battle; ReadManifest lets only these two
        // through.
        std::vector<float> s = e.style == "calm" ? Calm(e) : Battle(e);
        return Finish(s, kMusicRate, 1.f);
    }
    // At least one sample, so that a tiny length never gives an empty buffer.
    const std::size_t n = std::max<std::size_t>(1, std::size_t(e.seconds * kEffectRate));
    std::vector<float> s;
    if (e.style == "click")
        s = Click(e, n);
    else if (e.style == "tone")
        s = Tone(e, n);
    else if (e.style == "chime")
        s = Chime(e, n);
    else if (e.style == "sweep")
        s = Sweep(e, n);
    else if (e.style == "noiseloop")
        s = NoiseLoop(e, n);
    else if (e.style == "thunder")
        s = Thunder(e, n);
    else
        throw ManifestError(e.Where(), "no sound for style " + e.style);
    // The loop already joins end to start, and fading its edges would put a dip at every repeat.
    if (e.style != "noiseloop")
        EdgeFades(s, kEffectRate);
    const float gain = ParamFloat(e, "gain", 1.f);
    if (gain <= 0.f || gain > 1.f)
        throw ManifestError(e.Where(), "gain lies above 0 and at most 1");
    return Finish(s, kEffectRate, gain);
}
