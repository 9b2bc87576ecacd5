/*
 * Keeps lists of live voices and decides for each request whether to start one, restart it or
 * nudge its volume. SetVolumes comes first, since it fills the buffer map through LoadEffects.
 * World and loop requests become a level for PlaySound, so a live voice rises only as often as
 * callers ask, while Update and FadeOutSound pull it down. The mutex is not recursive: locking
 * methods must not call each other, and the private PlaySound and LoadEffects expect it held.
 */
#include "shell/Audio.h"

#include "core/Log.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char* const kEffectsFolder = "sound/effects";

bool IsEffectFile(const std::string& file)
{
    // Keeps size() - 3 here and size() - 4 in LoadEffects from wrapping around on a shorter name.
    if (file.size() < 4)
        return false;
    const std::string ending = file.substr(file.size() - 3);
    return ending == "wav" || ending == "ogg" || ending == "mp3";
}

} // namespace

Audio::Audio() : Audio(MakeSfmlVoiceFactory())
{
}

Audio::Audio(std::unique_ptr<VoiceFactory> voices) : m_voices(std::move(voices))
{
}

Audio::~Audio()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Log("Delete Audio Start");
    if (m_music)
        m_music->Stop();
    for (LiveSound& s : m_worldSounds)
        s.voice->Stop();
    for (LiveSound& s : m_loopSounds)
        s.voice->Stop();
    Log("Delete Audio End");
}

// Live voices keep their present volume, the music included; the new factors count when a level is
// next worked out.
void Audio::SetVolumes(float ambient, float ui, float music)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_ambientMultiplier = ambient;
    m_uiMultiplier = ui;
    m_musicMultiplier = music;
    m_zoomMultiplier = 1.f;
    LoadEffects();
}

void Audio::LoadEffects()
{
    // A missing folder must not stop the game: it simply has no effects.
    std::error_code ec;
    if (!fs::is_directory(kEffectsFolder, ec)) {
        Log("ERROR: Sound effects folder not found", std::string(kEffectsFolder));
        return;
    }
    // The listing is sorted so that of two files with one name ("a.ogg", "a.wav") the same one
    // wins on every machine.
    std::vector<std::string> files;
    // The constructor and increment report through ec instead of throwing. A failure ends the
    // loop, and the names gathered so far are still loaded.
    for (fs::directory_iterator it(kEffectsFolder, ec), end; !ec && it != end; it.increment(ec)) {
        // Its own error code, so that one unreadable entry does not end the listing.
        std::error_code statusError;
        if (it->is_regular_file(statusError))
            files.push_back(it->path().filename().string());
    }
    if (ec)
        Log("ERROR: Cannot list the sound effects folder", ec.message());
    std::sort(files.begin(), files.end());

    for (const std::string& file : files) {
        if (!IsEffectFile(file))
            continue;
        const std::string name = file.substr(0, file.size() - 4);
        // A buffer already loaded stays, as live voices may be using it when SetVolumes runs
        // again. A file that failed to load left no entry, so the next of that name gets its turn.
        if (m_effects.count(name))
            continue;
        sf::SoundBuffer buffer;
        // SFML cannot decode MP3 and reports it (and any damaged file) on the error stream.
        if (buffer.loadFromFile(std::string(kEffectsFolder) + "/" + file))
            m_effects.emplace(name, std::move(buffer));
    }
}

void Audio::PlayUISound(const std::string& name)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_recording)
        m_recordedUI.push_back(name);
    // Stopped voices met on the way are cleared out, whatever their name. A live one of this name
    // restarts at the volume it was made with, and the walk ends there.
    for (auto it = m_uiSounds.begin(); it != m_uiSounds.end();) {
        const SoundVoice::Status status = it->voice->GetStatus();
        if (it->name == name && status != SoundVoice::Status::eStopped) {
            it->voice->Stop();
            it->voice->Play();
            return;
        }
        if (status == SoundVoice::Status::eStopped)
            it = m_uiSounds.erase(it);
        else
            ++it;
    }
    // An unknown name enters an empty buffer and so plays nothing, without a log line.
    std::unique_ptr<SoundVoice> voice = m_voices->MakeEffect(m_effects[name]);
    voice->SetVolume(100.f * m_uiMultiplier);
    voice->Play();
    m_uiSounds.push_back({name, std::move(voice)});
}

void Audio::PlayWorldSound(const std::string& name, int volume, bool loop, bool fadeIn)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_recording)
        m_recorded.push_back({"sound", name, volume});
    // Volume 80 with factors 0.5 and 0.8 gives level 32.
    const float level = float(std::min(volume, 100)) * m_ambientMultiplier * m_zoomMultiplier;
    PlaySound(m_worldSounds, name, level, loop, fadeIn);
}

void Audio::PlayWorldLoop(const std::string& name, int volume)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_recording)
        m_recorded.push_back({"loop", name, volume});
    const float level = float(std::min(volume, 100)) * m_ambientMultiplier * m_zoomMultiplier;
    PlaySound(m_loopSounds, name, level, true, true);
}

void Audio::PlaySound(SoundList& list, const std::string& name, float level, bool loop, bool fadeIn)
{
    // A sound that is already live moves towards the new level by at most 3 per request
    // instead of starting a second copy.
    bool live = false;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->name != name)
            continue;
        float cur = it->voice->GetVolume();
        // With the level at 50, a voice at 20 goes to 23, one at 52 stays and one at 60 drops to
        // 57.
        const float d = cur - level;
        if (d < -3.f)
            cur += 3.f;
        if (d > 3.f)
            cur -= 3.f;
        // Takes a negative level: the volume must be under 3 and yet more than 3 above the level.
        if (cur < 0.f) {
            it->voice->SetVolume(0.f);
            it->voice->Stop();
            list.erase(it);
            return;
        }
        it->voice->SetVolume(cur);
        if (cur <= 1.f) {
            it->voice->Stop();
            list.erase(it);
            return;
        }
        // A voice that has played to its end is only removed by this request; the next one starts
        // a fresh copy.
        if (it->voice->GetStatus() == SoundVoice::Status::eStopped) {
            list.erase(it);
            return;
        }
        live = true;
    }
    // The same threshold as above: a voice started at 1 or less would be dropped by its next
    // request.
    if (live || level <= 1.f)
        return;

    auto effect = m_effects.find(name);
    if (effect == m_effects.end()) {
        // Asked for on every ambient pass while its cause lasts.
        if (LogDue("ERROR: Sound not found: " + name))
            Log("ERROR: Sound not found", name);
        return;
    }
    std::unique_ptr<SoundVoice> voice = m_voices->MakeEffect(effect->second);
    // A level of 60 fades in from 6, then 9, 12, 15 with the following requests.
    voice->SetVolume(fadeIn ? 0.1f * level : level);
    voice->SetLoop(loop);
    voice->Play();
    list.push_back({name, std::move(voice)});
}

void Audio::FadeOutSound(const std::string& name)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_recording)
        m_recorded.push_back({"fade", name, 0});
    // Each call takes off a tenth, so a voice at 100 needs nearly ninety calls to fall under 0.01
    // and be removed. Loop sounds are not searched; Update fades those.
    for (auto it = m_worldSounds.begin(); it != m_worldSounds.end(); ++it) {
        if (it->name != name)
            continue;
        const float v = it->voice->GetVolume();
        it->voice->SetVolume(v * 0.9f);
        if (v < 0.01f) {
            m_worldSounds.erase(it);
            return;
        }
    }
}

void Audio::RecordWorldCalls(bool on)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Switching either way drops the world requests gathered so far, so take them first.
    m_recording = on;
    m_recorded.clear();
}

std::vector<Audio::WorldCall> Audio::TakeWorldCalls()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<WorldCall> calls;
    calls.swap(m_recorded);
    return calls;
}

std::vector<std::string> Audio::TakeUISounds()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<std::string> taken;
    taken.swap(m_recordedUI);
    return taken;
}

void Audio::Update()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto it = m_loopSounds.begin(); it != m_loopSounds.end();) {
        float v = it->voice->GetVolume();
        // A request adds up to 3 and a pass takes 1: asked for once per pass, a new loop of level
        // 50 goes 5, 4, 7, 6, 9. Left alone at 20, it is gone after 19 passes.
        if (v > 1.f) {
            v -= 1.f;
            it->voice->SetVolume(v);
        }
        if (v <= 1.f)
            it = m_loopSounds.erase(it);
        else
            ++it;
    }
}

void Audio::PlayMusic(const std::string& track)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Asking again for the running track must not restart it.
    if (track == m_currentTrack)
        return;
    if (m_music)
        m_music->Stop();
    m_music = m_voices->MakeMusic(BuildMusicPath(track));
    m_music->SetVolume(100.f * m_musicMultiplier);
    m_music->Play();
    m_music->SetLoop(true);
    m_currentTrack = track;
}

void Audio::StopMusic()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The running game asks every tick: stopping a stream seeks its file back to the start, so
    // a stopped one is let go.
    if (m_music) {
        m_music->Stop();
        m_music.reset();
    }
    // Otherwise PlayMusic would take the same track for still running and return without starting
    // it.
    m_currentTrack.clear();
}

float Audio::GetMusicVolume() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_musicMultiplier;
}

void Audio::SetMusicVolume(float factor)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_musicMultiplier = factor;
    if (m_music)
        m_music->SetVolume(100.f * factor);
}

std::string Audio::BuildMusicPath(const std::string& track)
{
    return "sound/music/" + track + ".ogg";
}

std::string Audio::GetCurrentTrack() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_currentTrack;
}
