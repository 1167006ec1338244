// Sky refresh: one sky-only capture at the first frame, made the scene's custom reflection.
#include <gtest/gtest.h>

#include "Common/Utils/UpdateSky.h"
#include "engine/core/Engine.h"
#include "engine/render/Cubemap.h"
#include "engine/render/DynamicGI.h"
#include "engine/render/RenderSettings.h"

TEST(UpdateSkyTest, CapturesTheSkyOnceAndUsesItAsTheCustomReflection) {
  engine::Engine e;
  auto* sky = e.ActiveScene().CreateGameObject("Sky")->AddComponent<Common::Utils::UpdateSky>();
  EXPECT_EQ(engine::RenderSettings::defaultReflectionMode(), engine::DefaultReflectionMode::Skybox);
  e.Step(1.0f / 60.0f);

  ASSERT_TRUE(sky->baker);
  const engine::ReflectionProbe& probe = *sky->baker;
  EXPECT_EQ(probe.gameObject(), sky->gameObject());
  EXPECT_EQ(probe.cullingMask, 0);
  EXPECT_EQ(probe.mode, engine::ReflectionProbeMode::Realtime);
  EXPECT_EQ(probe.refreshMode, engine::ReflectionProbeRefreshMode::ViaScripting);
  EXPECT_EQ(probe.timeSlicingMode, engine::ReflectionProbeTimeSlicingMode::NoTimeSlicing);
  EXPECT_EQ(engine::RenderSettings::defaultReflectionMode(), engine::DefaultReflectionMode::Custom);
  EXPECT_EQ(engine::DynamicGI::environmentUpdateCount(), 1);
  // Set at the end of the first frame, to the probe's own cubemap.
  ASSERT_TRUE(engine::RenderSettings::customReflection());
  EXPECT_TRUE(engine::RenderSettings::customReflection() == probe.texture());
  EXPECT_TRUE(engine::RenderSettings::customReflection().As<engine::Cubemap>());

  e.RunFrames(30);  // once only
  EXPECT_EQ(sky->baker->renderCount(), 1);
  EXPECT_EQ(engine::DynamicGI::environmentUpdateCount(), 1);
}
