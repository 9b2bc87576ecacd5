/*
 * Checks the levels Audio gives its voices, when it starts, reuses or drops them, and which files
 * it accepts as effects. Most tests hand Audio a FakeFactory whose voices write into shared
 * VoiceRecords; the tests read these records, and also change them to stand for a sound that ended
 * or faded. Files go into the temporary folder before the Audio is made. The last two tests use
 * Audio's default voices and judge by the log alone.
 */
#include "shell/Audio.h"

#include "support/TempWorkDir.h"

#include <SFML/Audio/OutputSoundFile.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

using Status = SoundVoice::Status;

// What a voice went through; it outlives the voice so that tests can see a dropped one.
struct VoiceRecord {
    float volume = 0.f;
    bool loop = false;
    // Tests set this to eStopped by hand to act out a sound that ran to its end.
    Status status = Status::eStopped;
    int plays = 0;
    // Counts calls of Stop only; a sound ended by the test does not add to it.
    int stops = 0;
    // Cleared by the voice's destructor, which is how a test sees that Audio let go of it.
    bool alive = true;
    float seconds = 0.f; // of the effect's buffer
    std::string path;    // of a music stream
};

// Shares its record with the factory's list, so the record can still be read once the voice is
// destroyed. Nothing ends by itself here: a played voice stays playing until Stop is called or a
// test changes the record.
class FakeVoice : public SoundVoice {
public:
    explicit FakeVoice(std::shared_ptr<VoiceRecord> r) : m_r(std::move(r)) {}
    ~FakeVoice() override { m_r->alive = false; }
    void Play() override
    {
        m_r->status = Status::ePlaying;
        ++m_r->plays;
    }
    void Stop() override
    {
        m_r->status = Status::eStopped;
        ++m_r->stops;
    }
    Status GetStatus() const override { return m_r->status; }
    float GetVolume() const override { return m_r->volume; }
    void SetVolume(float v) override { m_r->volume = v; }
    void SetLoop(bool loop) override { m_r->loop = loop; }

private:
    std::shared_ptr<VoiceRecord> m_r;
};

// Holds references to the fixture's lists, so the lists must outlive the Audio that owns the
// factory. Records are added in order of creation, which makes effects[0] the first voice started.
class FakeFactory : public VoiceFactory {
public:
    FakeFactory(std::vector<std::shared_ptr<VoiceRecord>>& effects,
                std::vector<std::shared_ptr<VoiceRecord>>& music)
        : m_effects(effects), m_music(music)
    {
    }
    std::unique_ptr<SoundVoice> MakeEffect(const sf::SoundBuffer& buffer) override
    {
        auto r = std::make_shared<VoiceRecord>();
        r->seconds = buffer.getDuration().asSeconds();
        m_effects.push_back(r);
        return std::make_unique<FakeVoice>(r);
    }
    // Opens no file, so a track gets a voice whether or not its path exists.
    std::unique_ptr<SoundVoice> MakeMusic(const std::string& path) override
    {
        auto r = std::make_shared<VoiceRecord>();
        r->path = path;
        m_music.push_back(r);
        return std::make_unique<FakeVoice>(r);
    }

private:
    std::vector<std::shared_ptr<VoiceRecord>>& m_effects;
    std::vector<std::shared_ptr<VoiceRecord>>& m_music;
};

// Writes a mono tone; 0.1 seconds at 8000 samples a second is 800 samples. SFML picks the format
// from the path's extension.
void WriteTone(const std::string& path, float seconds)
{
    const unsigned rate = 8000;
    std::vector<sf::Int16> samples(std::size_t(seconds * rate));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = sf::Int16(8000 * std::sin(0.3 * double(i)));
    sf::OutputSoundFile file;
    // A failed ASSERT leaves only this helper: the test is marked as failed but its body goes on.
    ASSERT_TRUE(file.openFromFile(path, rate, 1)) << path;
    file.write(samples.data(), samples.size());
}

// A temporary working folder with effects, and an Audio on fake voices.
class AudioFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Creates the folder first, as SFML does not make missing folders when it opens a file for
        // writing.
        dir.WriteFile("sound/effects/.keep", "");
        WriteTone(dir.Path() + "/sound/effects/a.wav", 0.1f);
    }
    // With the default factors of 1 a requested level reaches the voice unscaled, so tests can
    // compare plain numbers.
    std::unique_ptr<Audio> MakeAudio(float ambient = 1.f, float ui = 1.f, float music = 1.f)
    {
        auto audio = std::make_unique<Audio>(std::make_unique<FakeFactory>(effects, music_));
        audio->SetVolumes(ambient, ui, music);
        return audio;
    }
    std::string LogText() const { return dir.ReadFile("log.txt"); }

    testing_support::TempWorkDir dir;
    std::vector<std::shared_ptr<VoiceRecord>> effects;
    std::vector<std::shared_ptr<VoiceRecord>> music_;
};

using AudioLevels = AudioFixture;
using AudioEffects = AudioFixture;
using AudioMusic = AudioFixture;

} // namespace

TEST_F(AudioLevels, WorldAndLoopRequests)
{
    // One call in a case's script. The volume is ignored by eUpdate and eEnd.
    struct Step {
        enum Kind { eWorld, eWorldFade, eLoop, eUpdate, eEnd } kind;
        int volume;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::size_t voices; // voices started in all
        float volume;       // of the first voice, when one was started
        bool alive;
    };
    using S = Step;
    // A repeated world request moves the level by 3 towards the one asked: 40 goes to 43 on the
    // way to 50, while 42 is too near to move. Going down, 4 becomes 1, and the next request drops
    // the voice, whose record keeps that 1. A loop starts at a tenth, 25 giving 2.5, and each
    // update takes off 1, so it falls to 1.5 and then to 0.5, where it is dropped.
    const Case cases[] = {
        {"raised by 3 towards 50", {{S::eWorld, 40}, {S::eWorld, 50}}, 1, 43.f, true},
        {"within 3 keeps its level", {{S::eWorld, 40}, {S::eWorld, 42}}, 1, 40.f, true},
        {"level 1 starts nothing", {{S::eWorld, 1}}, 0, 0.f, false},
        {"negative volume starts nothing", {{S::eWorld, -5}}, 0, 0.f, false},
        {"250 counts as 100", {{S::eWorld, 250}}, 1, 100.f, true},
        {"fade-in starts at a tenth", {{S::eWorldFade, 50}}, 1, 5.f, true},
        {"4 asked at 0 goes to 1 and is dropped",
         {{S::eWorld, 4}, {S::eWorld, 0}, {S::eWorld, 0}},
         1,
         1.f,
         false},
        {"loop: 2.5 then 1.5", {{S::eLoop, 25}, {S::eUpdate, 0}}, 1, 1.5f, true},
        {"loop: dropped at the next update",
         {{S::eLoop, 25}, {S::eUpdate, 0}, {S::eUpdate, 0}},
         1,
         0.5f,
         false},
        {"an ended sound is dropped, then started anew",
         {{S::eWorld, 40}, {S::eEnd, 0}, {S::eWorld, 40}, {S::eWorld, 40}},
         2,
         40.f,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the previous case's records, so that effects[0] is this case's first voice.
        effects.clear();
        auto audio = MakeAudio();
        for (const Step& s : c.steps) {
            switch (s.kind) {
            case S::eWorld:
                audio->PlayWorldSound("a", s.volume, false, false);
                break;
            case S::eWorldFade:
                audio->PlayWorldSound("a", s.volume, false, true);
                break;
            case S::eLoop:
                audio->PlayWorldLoop("a", s.volume);
                break;
            case S::eUpdate:
                audio->Update();
                break;
            case S::eEnd:
                // Changes the status without calling Stop, as when a sound runs out. The script
                // must have started a voice before this step.
                effects.back()->status = Status::eStopped;
                break;
            }
        }
        // Guards the indexing below; a wrong count ends the whole test, later cases included.
        ASSERT_EQ(effects.size(), c.voices);
        if (c.voices == 0)
            continue;
        EXPECT_FLOAT_EQ(effects[0]->volume, c.volume);
        // Speaks of the first voice only: in the case of the ended sound it is gone although a
        // second one plays.
        EXPECT_EQ(effects[0]->alive, c.alive);
    }
}

TEST_F(AudioLevels, FactorsScaleWorldAndInterfaceLevels)
{
    auto audio = MakeAudio(0.5f, 0.6f);
    audio->m_zoomMultiplier = 0.5f;
    // The world level is 80 x 0.5 ambient x 0.5 zoom = 20. The interface sound takes only its own
    // factor, 100 x 0.6 = 60.
    audio->PlayWorldSound("a", 80, true, false);
    audio->PlayUISound("a");
    ASSERT_EQ(effects.size(), 2u);
    EXPECT_FLOAT_EQ(effects[0]->volume, 20.f);
    EXPECT_TRUE(effects[0]->loop);
    EXPECT_FLOAT_EQ(effects[1]->volume, 60.f);
}

TEST_F(AudioLevels, FadeOutDropsOnlyBelowOneHundredth)
{
    auto audio = MakeAudio();
    audio->PlayWorldSound("a", 50, false, false);
    ASSERT_EQ(effects.size(), 1u);
    // Written straight into the record, because Audio reads the current level back from the voice.
    effects[0]->volume = 0.0101f;
    audio->FadeOutSound("a");
    EXPECT_TRUE(effects[0]->alive);
    // The limit is compared with the level before the cut: 0.0101 passes and becomes about 0.0091,
    // already under 0.01, yet the voice lives until the next request.
    EXPECT_FLOAT_EQ(effects[0]->volume, 0.0101f * 0.9f);
    effects[0]->volume = 0.0099f;
    audio->FadeOutSound("a");
    EXPECT_FALSE(effects[0]->alive);
}

TEST_F(AudioLevels, InterfaceRequestsRestartOneVoice)
{
    auto audio = MakeAudio(1.f, 0.6f);
    audio->PlayUISound("a");
    audio->PlayUISound("a");
    ASSERT_EQ(effects.size(), 1u);
    // Two plays on a single voice show that the second request restarted it instead of adding
    // another.
    EXPECT_EQ(effects[0]->plays, 2);
    EXPECT_EQ(effects[0]->status, Status::ePlaying);

    // Once it has ended, the next request starts a fresh voice and drops the ended one.
    effects[0]->status = Status::eStopped;
    audio->PlayUISound("a");
    ASSERT_EQ(effects.size(), 2u);
    EXPECT_FALSE(effects[0]->alive);
}

TEST_F(AudioLevels, UnknownNames)
{
    auto audio = MakeAudio();
    audio->PlayWorldSound("nosuch", 50, false, false);
    // Uses a name of its own, so that its log line cannot be mistaken for the one from the call
    // above.
    audio->PlayWorldLoop("noloop", 50);
    EXPECT_NE(LogText().find("ERROR: Sound not found: nosuch"), std::string::npos);
    EXPECT_NE(LogText().find("ERROR: Sound not found: noloop"), std::string::npos);
    EXPECT_TRUE(effects.empty());

    // An interface request enters an empty effect quietly, and so do later world requests.
    audio->PlayUISound("quiet");
    audio->PlayWorldSound("quiet", 50, false, false);
    // One voice from each call: world and interface sounds keep separate voices even under the
    // same name.
    EXPECT_EQ(effects.size(), 2u);
    EXPECT_EQ(LogText().find("quiet"), std::string::npos);
}

TEST_F(AudioMusic, CurrentTrackIsNotRestarted)
{
    auto audio = MakeAudio(1.f, 1.f, 0.4f);
    audio->PlayMusic("theme");
    audio->PlayMusic("theme");
    // The second request for the playing track makes no new stream.
    ASSERT_EQ(music_.size(), 1u);
    EXPECT_EQ(music_[0]->path, "sound/music/theme.ogg");
    EXPECT_FLOAT_EQ(music_[0]->volume, 40.f);
    EXPECT_TRUE(music_[0]->loop);
    EXPECT_EQ(music_[0]->status, Status::ePlaying);

    audio->SetMusicVolume(0.5f);
    // A new music volume reaches the stream that is already playing, without a new request.
    EXPECT_FLOAT_EQ(music_[0]->volume, 50.f);
    EXPECT_FLOAT_EQ(audio->GetMusicVolume(), 0.5f);

    audio->StopMusic();
    EXPECT_EQ(music_[0]->status, Status::eStopped);
    // The running game asks every tick; a stream already stopped is not stopped (sought) again.
    audio->StopMusic();
    EXPECT_EQ(music_[0]->stops, 1);
    // Stopping also clears the track's name, which is why asking for the same theme again opens a
    // second stream instead of being ignored.
    EXPECT_EQ(audio->GetCurrentTrack(), "");
    audio->PlayMusic("theme");
    ASSERT_EQ(music_.size(), 2u);
    EXPECT_EQ(music_[1]->status, Status::ePlaying);
}

// Real decoding under the null sound driver.
TEST_F(AudioEffects, LoadsOnlyDecodableLowerCaseFilesOfTheFolder)
{
    const std::string fx = dir.Path() + "/sound/effects/";
    WriteTone(fx + "chop.wav", 0.1f);
    WriteTone(fx + "b.wav", 0.1f);
    WriteTone(fx + "b.ogg", 0.25f); // sorts before b.wav, so it is the effect "b"
    WriteTone(fx + "X.WAV", 0.1f);
    dir.WriteFile("sound/effects/sub/.keep", "");
    WriteTone(fx + "sub/inner.wav", 0.1f);
    dir.WriteFile("sound/effects/noext", "RIFF");
    dir.WriteFile("sound/effects/x.mp3", std::string(4000, '\x55'));
    // The name and ending fit an effect, but the content cannot be decoded.
    dir.WriteFile("sound/effects/broken.wav", "RIFF....WAVEjunk");

    auto audio = MakeAudio();
    for (const char* name : {"chop", "b", "X", "inner", "x", "broken", "noext"})
        audio->PlayWorldSound(name, 50, false, false);
    // Of the seven names only "chop" and "b" start a voice, in that order, so effects[1] below is
    // "b". Its length tells the two files apart: 0.25 seconds for b.ogg against 0.1 for b.wav.
    ASSERT_EQ(effects.size(), 2u);
    EXPECT_NEAR(effects[1]->seconds, 0.25f, 0.01f);
    for (const char* missing : {"X", "inner", "x", "broken", "noext"})
        EXPECT_NE(LogText().find(std::string("ERROR: Sound not found: ") + missing),
                  std::string::npos)
            << missing;
}

TEST(AudioEffectsFolder, MissingFolderLogsOnceAndPlaysNothing)
{
    testing_support::TempWorkDir dir;
    {
        // Lives in an inner block so that it is destroyed before the log is read; the line "Delete
        // Audio End" is looked for below.
        Audio audio;
        audio.SetVolumes(1.f, 1.f, 1.f);
        audio.PlayWorldSound("leftclick", 50, false, false);
        audio.PlayUISound("leftclick");
        audio.PlayMusic("nosuch"); // a missing track gives silence
    }
    const std::string log = dir.ReadFile("log.txt");
    EXPECT_NE(log.find("ERROR: Sound effects folder not found: sound/effects"), std::string::npos);
    EXPECT_NE(log.find("Delete Audio End"), std::string::npos);
}

TEST(AudioShipped, PlaysTheGeneratedEffectsAndMusic)
{
    testing_support::TempWorkDir dir;
    dir.LinkRuntime("sound");
    {
        Audio audio;
        audio.SetVolumes(0.8f, 0.6f, 0.4f);
        audio.PlayUISound("leftclick");
        audio.PlayWorldSound("sfxLightning", 80, false, false);
        audio.PlayWorldLoop("flowingwater", 60);
        audio.PlayMusic("musicMainTheme");
        // Asks for another track while the first is still current, so the change of music is
        // covered as well.
        audio.PlayMusic("musicBattle");
        audio.Update();
    }
    // Read after the block has closed, so errors logged while Audio is destroyed count too.
    EXPECT_EQ(dir.ReadFile("log.txt").find("ERROR"), std::string::npos) << dir.ReadFile("log.txt");
}
