/*
 * Each voice class owns one SFML object and passes every call straight to it, translating only the
 * status. Callers start from the factory function at the end and hold nothing but interface
 * pointers, so no SFML object reaches them.
 */
#include "shell/SoundVoice.h"

#include <SFML/Audio/Music.hpp>
#include <SFML/Audio/Sound.hpp>
#include <SFML/Audio/SoundBuffer.hpp>

namespace {

// Any status other than playing or paused falls to the default and counts as stopped, so there is
// a result for every input.
SoundVoice::Status ToStatus(sf::SoundSource::Status s)
{
    switch (s) {
    case sf::SoundSource::Playing:
        return SoundVoice::Status::ePlaying;
    case sf::SoundSource::Paused:
        return SoundVoice::Status::ePaused;
    default:
        return SoundVoice::Status::eStopped;
    }
}

class EffectVoice : public SoundVoice {
public:
    // sf::Sound refers to the buffer's samples instead of copying them, which is why the buffer
    // has to outlive the voice.
    explicit EffectVoice(const sf::SoundBuffer& buffer) : m_sound(buffer) {}
    void Play() override { m_sound.play(); }
    void Stop() override { m_sound.stop(); }
    Status GetStatus() const override { return ToStatus(m_sound.getStatus()); }
    float GetVolume() const override { return m_sound.getVolume(); }
    void SetVolume(float volume) override { m_sound.setVolume(volume); }
    void SetLoop(bool loop) override { m_sound.setLoop(loop); }

private:
    sf::Sound m_sound;
};

class MusicVoice : public SoundVoice {
public:
    // A file that cannot be opened leaves the stream empty: playing it gives silence.
    explicit MusicVoice(const std::string& path) { m_music.openFromFile(path); }
    void Play() override { m_music.play(); }
    void Stop() override { m_music.stop(); }
    Status GetStatus() const override { return ToStatus(m_music.getStatus()); }
    float GetVolume() const override { return m_music.getVolume(); }
    void SetVolume(float volume) override { m_music.setVolume(volume); }
    void SetLoop(bool loop) override { m_music.setLoop(loop); }

private:
    // sf::Music decodes from the file while it plays, so the file is still needed after the
    // constructor returns.
    sf::Music m_music;
};

class SfmlVoiceFactory : public VoiceFactory {
public:
    std::unique_ptr<SoundVoice> MakeEffect(const sf::SoundBuffer& buffer) override
    {
        return std::make_unique<EffectVoice>(buffer);
    }
    std::unique_ptr<SoundVoice> MakeMusic(const std::string& path) override
    {
        return std::make_unique<MusicVoice>(path);
    }
};

} // namespace

std::unique_ptr<VoiceFactory> MakeSfmlVoiceFactory()
{
    return std::make_unique<SfmlVoiceFactory>();
}
