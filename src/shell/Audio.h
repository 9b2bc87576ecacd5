#pragma once

#include "shell/SoundVoice.h"

#include <SFML/Audio/SoundBuffer.hpp>

#include <atomic>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// Plays every sound of the game. Effects are loaded once from "sound/effects" and played by name
// in three families, each with at most one live voice per name: interface sounds at a fixed
// level, world sounds at the caller's level times two factors, and loop sounds, which fade out
// unless they are asked for again. Music is one looping stream from "sound/music".
//
// Both threads call it (the logic thread for world sounds, fades and battle music). One mutex is
// taken by every public operation and nothing but the log's fileMutex is taken under it: it is
// a leaf of the global lock order.
class Audio {
public:
    Audio();
    // For tests: voices that are not the sound library's.
    explicit Audio(std::unique_ptr<VoiceFactory> voices);
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Stores the three factors, resets the zoom factor to 1 and loads the effects.
    void SetVolumes(float ambient, float ui, float music);

    void PlayUISound(const std::string& name);
    // volume 0 to 100 (more counts as 100; negative starts nothing).
    void PlayWorldSound(const std::string& name, int volume, bool loop, bool fadeIn);
    // Must be asked for again and again; Update fades it out otherwise.
    void PlayWorldLoop(const std::string& name, int volume);
    void FadeOutSound(const std::string& name);
    // One fade step of every loop sound; the running game calls it every 0.25 s.
    void Update();

    // The world-sound requests as asked (before any level rule), for a run without speakers to
    // be checked: "sound", "loop" or "fade", the name and the volume asked for (0 for a fade).
    struct WorldCall {
        std::string kind;
        std::string name;
        int volume = 0;
        bool operator==(const WorldCall& o) const
        {
            return kind == o.kind && name == o.name && volume == o.volume;
        }
    };
    void RecordWorldCalls(bool on);
    // The requests recorded since the last call, oldest first.
    std::vector<WorldCall> TakeWorldCalls();
    // The interface sounds asked for while recording, by name, oldest first.
    std::vector<std::string> TakeUISounds();

    void PlayMusic(const std::string& track);
    void StopMusic();
    float GetMusicVolume() const;
    void SetMusicVolume(float factor);
    // The track last started; empty before the first and after StopMusic.
    std::string GetCurrentTrack() const;

    // The camera, the options screen and the logic thread touch these at once.
    std::atomic<float> m_ambientMultiplier{1.f};
    std::atomic<float> m_zoomMultiplier{1.f};
    std::atomic<float> m_uiMultiplier{1.f};
    std::atomic<float> m_musicMultiplier{1.f};

private:
    struct LiveSound {
        std::string name;
        std::unique_ptr<SoundVoice> voice;
    };
    using SoundList = std::list<LiveSound>;

    void LoadEffects();
    void PlaySound(SoundList& list, const std::string& name, float level, bool loop, bool fadeIn);
    static std::string BuildMusicPath(const std::string& track);

    mutable std::mutex m_mutex;
    std::unique_ptr<VoiceFactory> m_voices;
    // Declared before the lists so that every voice is gone before its buffer.
    std::map<std::string, sf::SoundBuffer> m_effects;
    SoundList m_worldSounds;
    SoundList m_loopSounds;
    SoundList m_uiSounds;
    std::string m_currentTrack;
    std::unique_ptr<SoundVoice> m_music;
    bool m_recording = false;
    std::vector<WorldCall> m_recorded;
    std::vector<std::string> m_recordedUI;
};
