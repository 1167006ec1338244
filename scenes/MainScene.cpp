// The main (knocking) scene: what the editor would have authored, built top to bottom, one
// section per file under scenes/main/:
//
//   1. Cameras: the world camera looking down at the table, and the UI camera.
//   2. UI root: the screen canvas, the in-game UI, the coin counter, the text-entry dialog.
//   3. The table the character kneels on and the coins land on.
//   4. The knocker: the character and its two shadow copies (jointed figures from content),
//      the name card over them, the knocker with its authored set-up and every listener.
//   5. Knock controls: the knock button, the idle button with the button that returns to
//      knocking, the knock progress bar, the haptics switch.
//   6. Coins: the spawner, the tap collector, the coin field's upkeep, the feature cubes.
//   7. Player data, start-up panels and screens: the player object, the shop and inventory,
//      the own-word entries, the safety policy, the player-data manager.
//   8. Online services: login, the leaderboard button and screen, the text censor.
//   9. The way into the coin pusher.
//  10. Ads: the ad component, the reward-ad prompt, the ad-gated button, the banner space.
//
// Sections share what they need through MainSceneParts (scenes/main/MainSceneParts.h); each
// section only adds objects, so the order below is the order the objects are created in.
#include "scenes/MainScene.h"

#include "Common/GameFeature/GameFeatureList.h"
#include "Objects/Coin/CoinSetup.h"
#include "Objects/Items/EconomyContent.h"
#include "Objects/Knocker/CharacterFigure.h"
#include "Objects/Knocker/KnockerSetup.h"
#include "engine/animation/AnimationClip.h"
#include "engine/audio/AudioContent.h"
#include "engine/render/RenderContent.h"
#include "scenes/CoinPusherScene.h"
#include "scenes/main/MainSections.h"

namespace scenes {

void BuildMainScene(engine::Scene& scene) {
  using namespace main;
  MainSceneParts parts{scene};
  BuildCameras(parts);
  BuildUIRoot(parts);
  BuildTable(parts);
  BuildKnocker(parts);
  BuildKnockControls(parts);
  BuildCoins(parts);
  BuildPlayerSection(parts);
  BuildOnlineServices(parts);
  BuildCoinPusherEntry(parts);
  BuildAds(parts);

  // The own-word entries judge texts as the name dialog does (player area).
  for (GetUserTextInputDialog* dialog : parts.ownWordDialogs) dialog->textValidator = parts.nameDialog->textValidator;
}

void RegisterScenes(engine::Engine& engine) {
  engine::AnimationClip::RegisterLoader();
  engine::AudioContent::RegisterLoaders();
  engine::RenderContent::RegisterLoaders();
  CharacterFigure::RegisterLoader();
  KnockerSetup::RegisterLoader();
  Objects::Coin::CoinSetup::RegisterLoader();
  Common::GameFeature::GameFeatureList::RegisterLoader();
  Objects::Items::EconomyContent::RegisterLoaders();
  engine.RegisterScene(kMainScene, BuildMainScene);
  engine.RegisterScene(kCoinPusherScene, BuildCoinPusherScene);
}

}  // namespace scenes
