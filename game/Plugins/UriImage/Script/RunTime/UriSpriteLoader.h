#pragma once
// UriSpriteLoader: the process-wide picture loader behind UriImage. It downloads a picture
// (services::ImageFetcher, on a worker), makes the texture on the main thread, caches the sprite
// by the exact address for the rest of the process, keeps at most one download per image and
// shows the configured error picture on failures when the settings enable it.
//
// Addresses from DisplayFromRemote must be http or https (any case); everything else (a
// "file://" address from a leaderboard row included) takes the error path. Local files are read
// only through DisplayFromFilePath, cached under "file://" + path. Pictures are bounded by the
// fetcher (2 MiB, 1024x1024, time-outs, redirects only to http/https).
//
// A download's outcome comes back on the main thread (services::ImageFetcher delivers it through
// the engine's dispatcher). Each image waits for it in a routine of its own, so the wait stops
// when the image is deactivated or destroyed; a recorded request whose routine has stopped counts
// as ended, so the image can load another address later. Images asking for an address whose
// download is in flight share that download (one request per address); the transfer stops when
// the last of them lets go. Main thread only.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Plugins/UriImage/Script/RunTime/UriImage.h"
#include "Plugins/UriImage/Script/RunTime/Util/Singleton.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TaskSource.h"
#include "engine/render/Sprite.h"
#include "services/Http.h"
#include "services/ImageFetcher.h"

namespace Quenbrook::UriImage {

class UriSpriteLoader : public Util::Singleton<UriSpriteLoader> {
 public:
  // A download shared by every image waiting for its address; its fetch stops when the last one
  // lets go (the download holds the fetch's handle, so its completion never outlives it).
  struct Download {
    std::shared_ptr<services::ImageFetcher::Handle> fetch;
    std::optional<services::ImageFetcher::Outcome> outcome;  // set when the fetch has ended
    engine::TaskSource<void> ended;                           // completes when outcome is set
  };
  struct Request {
    std::shared_ptr<Download> download;
    std::shared_ptr<bool> running;  // false once the routine has stopped
    std::string imageText;          // the image's text form, for the log after it is gone
  };

  engine::Ref<engine::Sprite> m_DefaultErrorSprite;
  std::map<std::string, std::shared_ptr<engine::Sprite>> m_CacheSprites;
  std::vector<std::pair<engine::Ref<UriImage>, Request>> m_LoadRequests;
  // Downloads in flight by address: a second image asking for the same address joins it.
  std::map<std::string, std::weak_ptr<Download>> m_InFlight;
  // Transfer limits of every download.
  services::HttpLimits limits;

  void DisplayFromRemote(UriImage* image, const std::string& uri, UriImageParam param);
  void DisplayFromFilePath(UriImage* image, const std::string& path, UriImageParam param);
  bool IsRequesting(UriImage* image);
  void EndRequest(UriImage* image);
  void BeginRequest(UriImage* image, Request request);
  void CheckDestroyedImages();
  engine::Ref<engine::Sprite> CacheTexture(const std::string& uri, std::shared_ptr<engine::Texture2D> texture);
  void RefreshSprite(UriImage* image, engine::Ref<engine::Sprite> sprite, UriImageParam param, bool isError);
  void DisplayErrorImage(UriImage* image, UriImageParam param);
  void ClearAllCacheSprites();

 private:
  void Display(UriImage* image, const std::string& address, UriImageParam param, std::optional<std::string> localFile);
  engine::Routine DownloadRoutine(std::string address, engine::Ref<UriImage> image, UriImageParam param,
                                  std::optional<std::string> localFile);
  std::vector<std::pair<engine::Ref<UriImage>, Request>>::iterator Find(const UriImage* image);
};

}  // namespace Quenbrook::UriImage
