list(APPEND SERVICES_TESTS
  services/AdSdkTest.cpp
  services/HttpTest.cpp
  services/ImageFetcherTest.cpp
  services/LocalPlatformSdkTest.cpp
  services/OnlineAnswersTest.cpp
  services/PlovinarServerTest.cpp
  services/SettingsTest.cpp
)
