// The shipped shader files compile under the graphics driver, and every variant takes every
// parameter the game sets: SFML reports a parameter a shader does not declare (or that its
// compiler dropped as unused) on its error stream, at every set.

#include "support/TestWorld.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/System/Err.hpp>
#include <SFML/Window/Context.hpp>
#include <gtest/gtest.h>

#include <sstream>

using testing_support::CountLines;
using testing_support::TestWorld;

namespace {

// Catches what SFML writes on its error stream while it lives.
class ErrorStream {
public:
    ErrorStream() : m_old(sf::err().rdbuf(m_text.rdbuf())) {}
    ~ErrorStream() { sf::err().rdbuf(m_old); }
    std::string Text() const { return m_text.str(); }

private:
    std::ostringstream m_text;
    std::streambuf* m_old;
};

} // namespace

TEST(ShaderFiles, EveryVariantTakesEveryParameter)
{
    sf::Context context;
    TestWorld world(TestWorld::MapStart(64, 32));
    world.dir.LinkRuntime("shaders");
    world.ClearLog();
    ErrorStream errors;
    ShaderM& shaders = world.Shaders();
    shaders.Load(true);
    ASSERT_NE(shaders.GetLightShader(), nullptr) << errors.Text();
    ASSERT_NE(shaders.GetWaterShader(), nullptr) << errors.Text();
    ASSERT_NE(shaders.GetRayShader(), nullptr) << errors.Text();

    sf::RenderTexture target;
    ASSERT_TRUE(target.create(1280, 720));
    // No light, then one more in view each frame up to all eight; by night, dusk and day.
    for (int lights = 0; lights <= ShaderM::kLightCount; ++lights) {
        if (lights > 0)
            world.Map().AddLight(2 * lights, 3);
        for (float dayFraction : {0.75f, 0.55f, 0.25f}) {
            shaders.SetUniforms(target, dayFraction);
            EXPECT_NE(shaders.GetLightShader(), nullptr);
            EXPECT_NE(shaders.GetWaterShader(), nullptr);
        }
    }
    EXPECT_EQ(errors.Text(), "");
    EXPECT_EQ(world.Log(), "");
}

TEST(ShaderFiles, MissingFilesLeaveTheMapUnlit)
{
    sf::Context context;
    TestWorld world(TestWorld::MapStart(64, 32)); // no shaders folder
    world.ClearLog();
    ErrorStream errors;
    ShaderM& shaders = world.Shaders();
    shaders.Load(true);
    EXPECT_EQ(shaders.GetLightShader(), nullptr);
    EXPECT_EQ(shaders.GetWaterShader(), nullptr);
    EXPECT_EQ(shaders.GetRayShader(), nullptr);
    const std::string log = world.Log();
    EXPECT_EQ(CountLines(log, "ALERT could not load shader: shaders/light.frag"), 1) << log;
    EXPECT_EQ(CountLines(log, "ALERT could not load shader: shaders/wave.vert"), 1) << log;
    EXPECT_EQ(CountLines(log, "WARNING: Shader intropage not loaded"), 1) << log;

    // The frame goes on without them.
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(320, 200));
    world.Map().AddLight(2, 2);
    shaders.SetUniforms(target, 0.75f);
    EXPECT_EQ(shaders.GetFrameLightShader(), nullptr);
}
