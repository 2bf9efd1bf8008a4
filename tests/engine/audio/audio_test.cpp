/*
 * Checks what sources ask of the audio device by reading the list of playbacks it keeps for a
 * world, rather than by listening to output. The fixture puts a listener and a source on separate
 * objects; tests play, stop or switch them and then compare the records' kind, clip, volume and
 * heard flag. The last test covers the mixer's named volumes alone, without a world.
 */
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/headless_runner.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"

#include <gtest/gtest.h>

#include <memory>

namespace Engine
{
namespace
{

using Kind = AudioPlayback::Kind;

class AudioWorld : public ::testing::Test
{
protected:
    AudioWorld() : scene(world.sceneManager().CreateScene("Arena"))
    {
        listener = scene.CreateGameObject("Camera")->AddComponent<AudioListener>();
        source = scene.CreateGameObject("Unit")->AddComponent<AudioSource>();
    }

    // Returns the device's own list, so a reference to one of its elements should not be kept
    // across another play or stop, which may grow the vector.
    const std::vector<AudioPlayback>& Played() { return AudioDevice::Of(world).Played(); }

    World world;
    Scene& scene;
    AudioListener* listener = nullptr;
    AudioSource* source = nullptr;
    AudioClipPtr hit = std::make_shared<AudioClip>("sounds/hit", 0.3f);
    AudioClipPtr minigun = std::make_shared<AudioClip>("sounds/minigun_loop", 1.0f);
};

TEST_F(AudioWorld, OneShotsAreRecordedWithTheirSourceAndVolume)
{
    source->SetVolume(0.5f);
    source->SetMinDistance(2.0f);
    source->SetMaxDistance(30.0f);
    source->PlayOneShot(hit, 0.5f);
    // A null clip is ignored: the list still holds one entry afterwards.
    source->PlayOneShot(nullptr);

    ASSERT_EQ(Played().size(), 1u);
    const AudioPlayback& shot = Played()[0];
    EXPECT_EQ(shot.kind, Kind::OneShot);
    EXPECT_EQ(shot.clip, "sounds/hit");
    EXPECT_EQ(shot.source, "Unit");
    // The source's volume and the shot's own scale multiply: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(shot.volume, 0.25f);
    EXPECT_EQ(shot.minDistance, 2.0f);
    EXPECT_EQ(shot.maxDistance, 30.0f);
    EXPECT_TRUE(shot.heard);
    EXPECT_FALSE(source->isPlaying()) << "a one-shot is not the source's own clip";
}

TEST_F(AudioWorld, LoopPlaysUntilStoppedAndAClipOnceUntilItsEnd)
{
    HeadlessRunner runner(world, 0.25);
    source->SetClip(minigun);
    source->SetLoop(true);
    source->Play();
    // Eight frames of 0.25 s make 2 s, twice the clip's length, so only looping can keep it
    // playing.
    runner.RunFrames(8);
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    // Stopping a source that is already silent adds no record, which the count of three below
    // depends on.
    source->Stop();

    source->SetLoop(false);
    source->SetClip(hit);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    // Two frames make 0.5 s, past the 0.3 s clip. Running out by itself ends playback without a
    // Stop record, unlike the call to Stop above.
    runner.RunFrames(2);
    EXPECT_FALSE(source->isPlaying());

    ASSERT_EQ(Played().size(), 3u);
    EXPECT_EQ(Played()[0].kind, Kind::Play);
    EXPECT_TRUE(Played()[0].loop);
    EXPECT_EQ(Played()[1].kind, Kind::Stop);
    EXPECT_EQ(Played()[2].clip, "sounds/hit");
    EXPECT_FALSE(Played()[2].loop);
}

TEST_F(AudioWorld, NothingIsHeardWithTheListenerSwitchedOffOrTheSourceMuted)
{
    // Silence does not drop the record: a shot with the listener off or the source muted is still
    // listed, only with heard set to false. Each cause is undone before the next shot so that it
    // is tested alone.
    listener->SetEnabled(false);
    source->PlayOneShot(hit);
    listener->SetEnabled(true);
    source->SetMute(true);
    source->PlayOneShot(hit);
    source->SetMute(false);
    source->PlayOneShot(hit);

    ASSERT_EQ(Played().size(), 3u);
    EXPECT_FALSE(Played()[0].heard);
    EXPECT_FALSE(Played()[1].heard);
    EXPECT_TRUE(Played()[2].heard);
}

TEST_F(AudioWorld, InactiveSourcePlaysNothingAndDisablingStopsIt)
{
    source->SetClip(minigun);
    source->SetLoop(true);
    source->Play();
    source->gameObject().SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    // Deactivating the object has already recorded a Stop. This shot must add nothing, so the list
    // stays at Play and Stop.
    source->PlayOneShot(hit);
    EXPECT_EQ(Played().back().kind, Kind::Stop);
    EXPECT_EQ(Played().size(), 2u);
}

TEST(AudioMixer, ExposedVolumesInDecibels)
{
    auto mixer = std::make_shared<AudioMixer>("Master");
    // Starts away from zero so that the check below proves GetFloat wrote the 0 dB default.
    float value = 1.0f;
    ASSERT_TRUE(mixer->GetFloat(AudioMixer::Music, value));
    EXPECT_EQ(value, 0.0f);

    EXPECT_TRUE(mixer->SetFloat("Music", -80.0f));
    EXPECT_TRUE(mixer->SetFloat("Sound", 0.0f));
    mixer->GetFloat("Music", value);
    EXPECT_EQ(value, -80.0f);
    mixer->GetFloat("Sound", value);
    EXPECT_EQ(value, 0.0f);

    // Names the mixer does not expose are refused by both calls through their return value.
    EXPECT_FALSE(mixer->SetFloat("Voice", -10.0f));
    EXPECT_FALSE(mixer->GetFloat("Voice", value));
    // Clearing drops the -80 set above and returns the volume to its default of 0 dB.
    EXPECT_TRUE(mixer->ClearFloat("Music"));
    mixer->GetFloat("Music", value);
    EXPECT_EQ(value, 0.0f);

    auto group = mixer->Group("Sound");
    // Asking twice for a group gives the same object. The group refers back to its mixer weakly,
    // so holding a group does not keep the mixer alive.
    EXPECT_EQ(group, mixer->Group("Sound"));
    EXPECT_EQ(group->mixer.lock(), mixer);
}

}  // namespace
}  // namespace Engine
