#pragma once

#include <memory>
#include <string>

namespace sf {
class SoundBuffer;
}

// One playing effect or music stream, as Audio drives it. Audio reaches the sound library only
// through this and VoiceFactory, so its level rules can be checked without a sound device.
class SoundVoice {
public:
    enum class Status { eStopped, ePaused, ePlaying };

    virtual ~SoundVoice() = default;
    virtual void Play() = 0; // from the start when stopped
    virtual void Stop() = 0;
    virtual Status GetStatus() const = 0;
    virtual float GetVolume() const = 0; // 0 to 100
    virtual void SetVolume(float volume) = 0;
    virtual void SetLoop(bool loop) = 0;
};

class VoiceFactory {
public:
    virtual ~VoiceFactory() = default;
    // A voice on a loaded effect; the buffer outlives the voice.
    virtual std::unique_ptr<SoundVoice> MakeEffect(const sf::SoundBuffer& buffer) = 0;
    // A stream of the file. One that cannot be opened gives a voice that stays silent.
    virtual std::unique_ptr<SoundVoice> MakeMusic(const std::string& path) = 0;
};

// Voices of the sound library itself (sf::Sound and sf::Music).
std::unique_ptr<VoiceFactory> MakeSfmlVoiceFactory();
