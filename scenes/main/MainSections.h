#pragma once
// The sections of the main scene, in the order the builder calls them. Each adds its objects to
// the scene and fills in the parts later sections hook into.
#include "scenes/main/MainSceneParts.h"

namespace scenes::main {

// The world camera looking down at the table, and the UI camera (Cameras.cpp).
void BuildCameras(MainSceneParts& parts);
// The screen canvas, the in-game UI, the coin counter, the name dialog, the toasts and the UI
// control (UIRoot.cpp).
void BuildUIRoot(MainSceneParts& parts);
// The table the character kneels on and the coins land on (Table.cpp).
void BuildTable(MainSceneParts& parts);
// The character, its shadow copies, the name card, the knocker and its manager (Knocker.cpp).
void BuildKnocker(MainSceneParts& parts);
// The knock and idle buttons, the knock progress bar, the haptics switch (KnockControls.cpp).
void BuildKnockControls(MainSceneParts& parts);
// The coin spawner, the tap collector, the coin field with its drain, the game features
// (Coins.cpp).
void BuildCoins(MainSceneParts& parts);
// The player object, the shop and inventory screens, the own-word entries, the safety-policy
// panel and the player-data manager (PlayerSection.cpp).
void BuildPlayerSection(MainSceneParts& parts);
// The user and rankings managers, the leaderboard screen and button, the text censor
// (OnlineServices.cpp).
void BuildOnlineServices(MainSceneParts& parts);
// The button that loads the coin pusher (CoinPusherEntry.cpp).
void BuildCoinPusherEntry(MainSceneParts& parts);
// The ad component, the reward-ad prompt, the banner space and the ad-gated button (Ads.cpp).
void BuildAds(MainSceneParts& parts);

// A text-entry dialog under canvas, hidden: an input panel and a message panel, its accepted
// text going to the knocker's name (UIRoot.cpp; the own-word entries make theirs with it too).
GetUserTextInputDialog* BuildTextEntryDialog(MainSceneParts& parts, engine::Transform* canvas);

}  // namespace scenes::main
