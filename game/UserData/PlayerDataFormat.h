#pragma once
// The storage format of the record stores handed out by MyPlayerDataManagerInstance.
namespace UserData {

enum class PlayerDataFormat { PlayerPrefs = 0, JSON = 1 };

}  // namespace UserData
